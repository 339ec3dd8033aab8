#include "palette/prefs_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PrefsFolder {
namespace {

bool usable(const QString &folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return false;
    const QFileInfo made(folder);
    return made.isDir() && made.isWritable();
}

} // namespace

Choice choose(const QString &configFolder, const QString &fallbackFolder)
{
    if (usable(configFolder))
        return {QDir::cleanPath(configFolder), false};
    if (usable(fallbackFolder))
        return {QDir::cleanPath(fallbackFolder), true};
    return {};
}

bool adoptOldFile(const QString &folder, const QString &oldFolder, const QString &fileName)
{
    if (folder.isEmpty() || oldFolder.isEmpty())
        return false;
    const QString target = QDir(folder).filePath(fileName);
    const QString old = QDir(oldFolder).filePath(fileName);
    const QFileInfo oldInfo(old);
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink() || !oldInfo.isFile()
        || QDir::cleanPath(folder) == QDir::cleanPath(oldFolder))
        return false;
    return QFile::copy(old, target);
}

QString fallbackNotice(const QString &configFolder, const QString &fallbackFolder)
{
    const QString config = configFolder.isEmpty() ? QStringLiteral("~/.config") : QDir::toNativeSeparators(configFolder);
    return QStringLiteral("The settings folder \u201C%1\u201D cannot be made or written.\n"
                          "Vantrel keeps its settings in \u201C%2\u201D instead.")
        .arg(config, QDir::toNativeSeparators(fallbackFolder));
}

} // namespace PrefsFolder
