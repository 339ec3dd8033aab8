#include "shared/fncts_paths.h"

#include "platform/services.h"
#include "shared/desktop_open.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace ColonPath {
namespace {

constexpr QChar separator = QLatin1Char(':');
const QString rootFolder = QStringLiteral("/");

bool holds(const QString &rootPath, const QString &nativePath)
{
    return rootPath == rootFolder || nativePath == rootPath || nativePath.startsWith(rootPath + QLatin1Char('/'));
}

// A field must name one item inside its folder: "..", "." or a "/" in it would lead the
// lookup elsewhere on the disk.
bool isItemName(const QString &field)
{
    return !field.isEmpty() && field != QStringLiteral(".") && field != QStringLiteral("..")
        && !field.contains(QLatin1Char('/')) && !field.contains(QChar(0));
}

// The folder at the end of the folder fields, each taken unresolved; nothing when one of them
// is empty or missing.
std::optional<FileRef> walkFolders(const FileRef &root, const QStringList &folderFields)
{
    FileRef at = root;
    for (const QString &field : folderFields) {
        if (!isItemName(field))
            return std::nullopt;
        at = at.child(field);
        if (!at.exists())
            return std::nullopt;
    }
    return at;
}

} // namespace

const platform::Volume *holdingVolume(const QString &nativePath, const QList<platform::Volume> &volumes)
{
    const platform::Volume *best = nullptr;
    for (const platform::Volume &volume : volumes) {
        if (holds(volume.rootPath, nativePath) && (!best || volume.rootPath.size() > best->rootPath.size()))
            best = &volume;
    }
    return best;
}

QString format(const FileRef &item, bool folderMark, const QList<platform::Volume> &volumes)
{
    if (item.isNull())
        return {};
    const platform::Volume *volume = holdingVolume(item.path(), volumes);
    const QString rootPath = volume ? volume->rootPath : rootFolder;
    QStringList fields{volume ? volume->name : rootFolder};
    if (item.path() != rootPath) {
        const QString below = item.path().mid(rootPath == rootFolder ? 1 : rootPath.size() + 1);
        fields += below.split(QLatin1Char('/'));
    }
    QString text = fields.join(separator);
    if (folderMark && item.isFolder())
        text += separator;
    return text;
}

FileRef find(const QString &colonPath, bool leaveLastUnresolved, const QList<platform::Volume> &volumes)
{
    QStringList fields = colonPath.split(separator);
    if (fields.first().isEmpty())
        return {};
    if (colonPath.endsWith(separator))
        fields.removeLast();
    const QString &volumeName = fields.first();
    const QStringList folderFields = fields.size() > 2 ? fields.mid(1, fields.size() - 2) : QStringList();
    const bool hasLastName = fields.size() > 1;

    std::optional<FileRef> answer;
    std::optional<FileRef> fallback;
    for (const platform::Volume &volume : volumes) {
        if (volume.name.compare(volumeName, Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<FileRef> folder = walkFolders(FileRef(volume.rootPath), folderFields);
        if (!folder)
            continue;
        if (!hasLastName) {
            answer = folder;
            break;
        }
        const QString &lastName = fields.last();
        if (!isItemName(lastName))
            continue;
        if (folder->child(lastName).exists()) {
            answer = folder;
            break;
        }
        if (!fallback)
            fallback = folder;
    }
    const std::optional<FileRef> chosen = answer ? answer : fallback;
    if (!chosen)
        return {};
    if (!hasLastName)
        return *chosen;
    const FileRef last = chosen->child(fields.last());
    return leaveLastUnresolved ? last : Fncts::GetTargetItem_f(last);
}

FileRef volumeRoot(const FileRef &item, const QList<platform::Volume> &volumes)
{
    const platform::Volume *volume = holdingVolume(item.path(), volumes);
    return FileRef(volume ? volume->rootPath : rootFolder);
}

} // namespace ColonPath

namespace Fncts {
namespace {

// Far more links in a row than any real chain holds; a loop ends here.
constexpr int maxLinkHops = 40;

bool isVolumeRoot(const FileRef &item)
{
    if (item.parent().isNull())
        return true;
    const QList<platform::Volume> volumes = platform::folders().volumes();
    return std::any_of(volumes.begin(), volumes.end(),
                       [&item](const platform::Volume &volume) { return FileRef(volume.rootPath) == item; });
}

} // namespace

QString AbsPath_f(const FileRef &item, bool folderMark)
{
    return ColonPath::format(item, folderMark, platform::folders().volumes());
}

FileRef GetFitemAbsPath(const QString &colonPath, bool leaveLastUnresolved)
{
    return ColonPath::find(colonPath, leaveLastUnresolved, platform::folders().volumes());
}

bool PasNil_Existe_Alias(const FileRef &item, bool checkAlias)
{
    if (!item.exists())
        return false;
    if (checkAlias && item.isAlias())
        return !GetTargetItem_f(item).isAlias();
    return true;
}

FileRef GetTargetItem_f(const FileRef &item)
{
    if (!item.isAlias())
        return MemeItem(item);
    QFileInfo at(item.path());
    for (int hop = 0; hop < maxLinkHops && at.isSymLink(); ++hop)
        at = QFileInfo(at.symLinkTarget());
    if (at.isSymLink() || !at.exists())
        return MemeItem(item);
    return FileRef(at.absoluteFilePath());
}

FileRef MemeItem(const FileRef &item) { return item.isNull() ? FileRef() : FileRef(item.path()); }

FileRef Volume_f(const FileRef &item) { return ColonPath::volumeRoot(item, platform::folders().volumes()); }

QString Extension_f(const FileRef &item)
{
    const QStringList fields = item.name().split(QLatin1Char('.'));
    if (fields.size() < 2 || (fields.size() == 2 && fields.first().isEmpty()))
        return {};
    return QLatin1Char('.') + fields.last();
}

bool IsPackage_f(const FileRef &item)
{
    QVariant value;
    return GetFileValue(item, QStringLiteral("NSURLIsPackageKey"), value) && value.toBool();
}

bool GetFileValue(const FileRef &item, const QString &keyName, QVariant &value)
{
    if (!item.exists()) {
        value = QStringLiteral("The item does not exist: %1").arg(item.path());
        return false;
    }
    const QFileInfo info(item.path());
    if (keyName == QLatin1String("NSURLIsPackageKey"))
        value = false;
    else if (keyName == QLatin1String("NSURLIsDirectoryKey"))
        value = info.isDir();
    else if (keyName == QLatin1String("NSURLIsSymbolicLinkKey"))
        value = info.isSymLink();
    else if (keyName == QLatin1String("NSURLNameKey"))
        value = item.name();
    else if (keyName == QLatin1String("NSURLFileSizeKey"))
        value = info.size();
    else if (keyName == QLatin1String("NSURLContentModificationDateKey"))
        value = info.lastModified();
    else {
        value = QStringLiteral("Unknown resource key: %1").arg(keyName);
        return false;
    }
    return true;
}

bool DossPasPack_f(const FileRef &item) { return item.isFolder() && !IsPackage_f(item); }

bool IsAppRunning(const FileRef &application)
{
    return !application.isNull() && platform::apps().isRunning(application.path());
}

void RevealEltFinder(const FileRef &item)
{
    if (item.isNull())
        return;
    if (!isVolumeRoot(item))
        RevealFile(item.path());
    else if (DossPasPack_f(item))
        OpenAddress(item.url());
}

} // namespace Fncts
