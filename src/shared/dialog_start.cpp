/*
 * Picks a file dialog's start folder from an item's parents or from user folders.
 */
#include "shared/dialog_start.h"

#include "platform/services.h"

#include <QFileInfo>

namespace DialogStart {

FileRef nearestExistingFolder(const FileRef &item)
{
    FileRef folder = item;
    while (!folder.isNull() && !folder.isFolder())
        folder = folder.parent();
    return folder;
}

QString defaultFolder()
{
    const platform::Folders &folders = platform::folders();
    // Each candidate must be non-empty and an existing directory; the first to pass wins.
    for (const QString &candidate : {folders.documents(), folders.pictures(), folders.home()})
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return candidate;
    return {};
}

} // namespace DialogStart
