#pragma once
#include <QString>

#include <functional>

class QIODevice;

namespace screencapture {

// Writes the file under a temporary name in its own folder and renames it into place once
// every byte is written: whoever looks for the file finds nothing or the whole picture, never
// part of it, even when this process is killed in the middle. A file already there keeps its
// permissions. False with `error` set when anything fails; nothing is left behind then.
//
// The data is not forced to the disk before the rename, as scrot and maim do not: the caller
// reads the capture at once and usually deletes it, and waiting for the disk cost more than
// the rest of a capture. The file systems that matter order a rename that replaces a file after
// the new file's data.
bool writeWholeFile(const QString &path, const std::function<bool(QIODevice &, QString &)> &write, QString &error);

} // namespace screencapture
