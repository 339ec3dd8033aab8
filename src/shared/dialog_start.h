#pragma once
#include "shared/file_ref.h"

#include <QString>

// Where a file dialog opens. A dialog handed a folder that does not exist opens wherever the
// platform likes (the working folder), so the folders given to it always exist.
namespace DialogStart {

// The item when it is an existing folder, else its nearest existing enclosing folder; nil when
// the item is nil.
FileRef nearestExistingFolder(const FileRef &item);

// The first of the user's Documents, Pictures and home folders that exists; empty when none does
// (the platform then chooses).
QString defaultFolder();

} // namespace DialogStart
