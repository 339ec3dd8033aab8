#pragma once
#include "platform/folders.h"
#include "shared/file_ref.h"

#include <QList>
#include <QString>
#include <QVariant>

// File and folder helpers, and colon paths: a file or folder kept across launches is written
// as "volume:folder:...:name" (a folder may end with ":") and found again on a mounted volume
// of that name. Within a name, ":" is written "/c", a line feed "/n" and a carriage return
// "/r" ("/" is in no file name), so that every name comes back exactly and a path is always
// one line. The routines whose names end in _f take the item first.
namespace Fncts {

// The item's colon path; with `folderMark` a folder gets a trailing ":".
QString AbsPath_f(const FileRef &item, bool folderMark);
// The item that a colon path names on the mounted volumes, or nil when no volume fits. The
// first same-named volume (case ignored) that holds the whole path wins, else the first that
// holds its folders (the result then names an item that does not exist yet). The last name is
// a symbolic link's own file with `leaveLastUnresolved`, its target without.
FileRef GetFitemAbsPath(const QString &colonPath, bool leaveLastUnresolved);
// The item is present, exists, and (with `checkAlias`) is not a link whose target is missing.
bool PasNil_Existe_Alias(const FileRef &item, bool checkAlias);
// A new file can be made in the folder now: it is tried, not read from the permissions, which
// say nothing of a read-only mount, a full folder or a user whom the permissions do not bind.
// A folder whose name is no UTF-8 text (it holds U+FFFD as text) takes nothing.
bool CanWriteIn_f(const FileRef &folder);
// The item with a symbolic link followed to its end; a link whose target is missing stays the
// link itself. Nil for nil.
FileRef GetTargetItem_f(const FileRef &item);
// A fresh reference to the same item, a link not followed. Nil for nil.
FileRef MemeItem(const FileRef &item);
// The root of the mounted volume that holds the item.
FileRef Volume_f(const FileRef &item);
// The extension with its dot ("Capt 1.png" -> ".png", "x." -> "."), or "" ("Notes", ".profile").
QString Extension_f(const FileRef &item);
// Linux has no bundles shown as one file: no folder is a package, not even one named "*.app".
bool IsPackage_f(const FileRef &item);
// Reads one resource value of an existing item into `value`. Keys: "NSURLIsPackageKey",
// "NSURLIsDirectoryKey", "NSURLIsSymbolicLinkKey", "NSURLNameKey", "NSURLFileSizeKey",
// "NSURLContentModificationDateKey". On failure (missing item, unknown key) returns false and
// puts an error text in `value`.
bool GetFileValue(const FileRef &item, const QString &keyName, QVariant &value);
// The item is an existing folder and not a package.
bool DossPasPack_f(const FileRef &item);
// A process runs exactly this application's executable (not merely a command line naming it).
bool IsAppRunning(const FileRef &application);
// Shows the item selected in the file manager; the root of a volume is opened instead.
void RevealEltFinder(const FileRef &item);

} // namespace Fncts

// The colon-path logic against a given list of volumes, so that it runs without real mounts.
namespace ColonPath {

// The volume that holds the path: the one mounted deepest above it (same-named volumes are told
// apart by where they are mounted). Nullptr when none does.
const platform::Volume *holdingVolume(const QString &nativePath, const QList<platform::Volume> &volumes);
QString format(const FileRef &item, bool folderMark, const QList<platform::Volume> &volumes);
FileRef find(const QString &colonPath, bool leaveLastUnresolved, const QList<platform::Volume> &volumes);
FileRef volumeRoot(const FileRef &item, const QList<platform::Volume> &volumes);

} // namespace ColonPath
