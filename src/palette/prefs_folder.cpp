/*
 * Picks and prepares the folder that holds the settings file. choose tries the configuration
 * folder, then the fallback, each through usable, which calls make to create a missing folder with
 * its parents. make climbs to the first existing ancestor and returns an errno-based reason on
 * failure. adoptOldFile copies a settings file from an older folder, and fallbackNotice builds the
 * user's message around the two paths.
 */
#include "palette/prefs_folder.h"

#include "shared/fncts_text.h"
#include "shared/localisation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>

namespace PrefsFolder {
namespace {

bool usable(const QString &folder)
{
    // A relative path would depend on the current directory, so it is refused outright.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    // The reason make gives is dropped here, because choose only needs yes or no.
    Reason why;
    if (!QFileInfo(folder).isDir() && !make(folder, why))
        return false;
    const QFileInfo made(folder);
    return made.isDir() && made.isWritable();
}

bool holdsReadableFile(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || fileName.isEmpty())
        return false;
    const QFileInfo file(QDir(folder).filePath(fileName));
    return file.isFile() && file.isReadable();
}

} // namespace

Choice choose(const QString &configFolder, const QString &fallbackFolder, const QString &fileName)
{
    if (usable(configFolder) || holdsReadableFile(configFolder, fileName))
        return {QDir::cleanPath(configFolder), false};
    if (usable(fallbackFolder))
        return {QDir::cleanPath(fallbackFolder), true};
    return {};
}

bool make(const QString &folder, Reason &why)
{
    const QString clean = QDir::cleanPath(folder);
    const QFileInfo info(clean);
    if (info.isDir())
        return true;
    // isSymLink also catches a dangling link, which exists reports as absent, so nothing is
    // created in its place.
    if (info.exists() || info.isSymLink()) {
        why = Reasons::ofSystem(ENOTDIR); // a file stands in the folder's place
        return false;
    }
    const QString parent = QFileInfo(clean).path();
    // The parents are made first; the inequality stops the recursion where a path is its own
    // parent.
    if (parent != clean && !make(parent, why))
        return false;
    // EEXIST with a folder now present means the folder appeared between the check and the call,
    // which counts as success.
    if (::mkdir(QFile::encodeName(clean).constData(), 0777) == 0 || (errno == EEXIST && QFileInfo(clean).isDir()))
        return true;
    why = Reasons::ofSystem(errno);
    return false;
}

bool adoptOldFile(const QString &folder, const QString &oldFolder, const QString &fileName)
{
    if (folder.isEmpty() || oldFolder.isEmpty())
        return false;
    const QString target = QDir(folder).filePath(fileName);
    const QString old = QDir(oldFolder).filePath(fileName);
    const QFileInfo oldInfo(old);
    // Nothing is copied over an existing file or link, from something that is not a file, or from
    // a folder onto itself.
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink() || !oldInfo.isFile()
        || QDir::cleanPath(folder) == QDir::cleanPath(oldFolder))
        return false;
    return QFile::copy(old, target);
}

QString fallbackNotice(const QString &configFolder, const QString &fallbackFolder)
{
    // An empty configuration path is shown to the user as ~/.config.
    const QString config = configFolder.isEmpty() ? QStringLiteral("~/.config") : QDir::toNativeSeparators(configFolder);
    const QString text = Localisation::Msg_PrefsFallback();
    // The localised message is cut by FracTexte into three pieces, with the two folder paths
    // placed between them.
    return Fncts::FracTexte(text, 1) + config + Fncts::FracTexte(text, 2) + QDir::toNativeSeparators(fallbackFolder)
           + Fncts::FracTexte(text, 3);
}

} // namespace PrefsFolder
