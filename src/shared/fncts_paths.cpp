#include "shared/fncts_paths.h"

#include "formats/link_resolver.h"
#include "platform/services.h"
#include "shared/desktop_open.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <iterator>
#include <optional>

#include <sys/stat.h>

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

// A name that holds ":" would split into two fields, and one that holds a line break would
// break the line of the preferences file that stores the path. Such characters are written as
// "/" and a letter: "/" is the one character that no file name holds, so a name field of a path
// written before this escaping existed never holds one and reads exactly as it always did.
struct Escape {
    QChar raw;
    QChar letter;
};
constexpr Escape escapes[] = {{QLatin1Char(':'), QLatin1Char('c')},
                              {QLatin1Char('\n'), QLatin1Char('n')},
                              {QLatin1Char('\r'), QLatin1Char('r')}};
constexpr QChar escapeMark = QLatin1Char('/');

QString escapeField(const QString &name)
{
    QString text;
    text.reserve(name.size());
    for (const QChar c : name) {
        const auto *escape =
            std::find_if(std::begin(escapes), std::end(escapes), [c](const Escape &e) { return e.raw == c; });
        if (escape != std::end(escapes)) {
            text += escapeMark;
            text += escape->letter;
        } else {
            text += c;
        }
    }
    return text;
}

// The name that a name field stands for. A "/" followed by anything but an escape letter is
// kept, so that such a field still names no item.
QString unescapeField(const QString &field)
{
    if (!field.contains(escapeMark))
        return field;
    QString name;
    name.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == escapeMark && i + 1 < field.size()) {
            const QChar letter = field[i + 1];
            const auto *escape = std::find_if(std::begin(escapes), std::end(escapes),
                                              [letter](const Escape &e) { return e.letter == letter; });
            if (escape != std::end(escapes)) {
                name += escape->raw;
                ++i;
                continue;
            }
        }
        name += field[i];
    }
    return name;
}

// A volume's field is its name as the writer escapes it. A volume without a label is named by
// where it is mounted, and that name may hold "/" itself: the field is therefore compared with
// the escaped name rather than unescaped.
bool namesVolume(const QString &field, const platform::Volume &volume)
{
    return escapeField(volume.name).compare(field, Qt::CaseInsensitive) == 0;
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
    QStringList fields{escapeField(volume ? volume->name : rootFolder)};
    if (item.path() != rootPath) {
        const QString below = item.path().mid(rootPath == rootFolder ? 1 : rootPath.size() + 1);
        for (const QString &name : below.split(QLatin1Char('/')))
            fields += escapeField(name);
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
    const QString volumeField = fields.first();
    for (qsizetype i = 1; i < fields.size(); ++i)
        fields[i] = unescapeField(fields[i]);
    const QStringList folderFields = fields.size() > 2 ? fields.mid(1, fields.size() - 2) : QStringList();
    const bool hasLastName = fields.size() > 1;

    std::optional<FileRef> answer;
    std::optional<FileRef> fallback;
    for (const platform::Volume &volume : volumes) {
        if (!namesVolume(volumeField, volume))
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

bool CanWriteIn_f(const FileRef &folder)
{
    if (folder.isNull())
        return false;
    // A folder named with bytes that are no UTF-8 (a home named in Latin-1) has no path as text:
    // each such byte became U+FFFD, and the path's bytes again name another folder, perhaps one
    // that is there. Nothing is put into it, rather than into that other folder.
    if (folder.path().contains(QChar::ReplacementCharacter))
        return false;
    // Judged by the rule that every write follows: a folder reached through a link that a write
    // would not follow (another user's, in a shared folder) takes nothing, whatever the probe
    // could make there.
    const LinkResolver::End end = LinkResolver::endOf(QFile::encodeName(folder.path()));
    if (end.refused)
        return false;
    QTemporaryFile probe(QDir(QFile::decodeName(end.path)).filePath(QStringLiteral(".vantrel-write-XXXXXX")));
    return probe.open(); // removed again as it goes
}

FileRef GetTargetItem_f(const FileRef &item)
{
    if (!item.isAlias())
        return MemeItem(item);
    // Where the system itself goes: a target's ".." is taken from the folder that the link's
    // folders really lead to, not struck out of its letters. A link that a write would not follow
    // stays the link, as one that leads nowhere does.
    const LinkResolver::End end = LinkResolver::endOf(QFile::encodeName(item.path()));
    struct stat there {};
    if (end.refused || ::lstat(end.path.constData(), &there) != 0 || S_ISLNK(there.st_mode))
        return MemeItem(item);
    return FileRef(QFile::decodeName(end.path));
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
