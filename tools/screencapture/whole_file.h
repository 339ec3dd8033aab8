#pragma once
#include "formats/reason.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace screencapture {

// Writes the file under a temporary name in its own folder and renames it into place once
// every byte is written: whoever looks for the file finds nothing or the whole picture, never
// part of it, even when this process is killed in the middle. A file already there keeps its
// permissions. False when anything fails, with its reason for the program in `why` and in the
// system's words for a person in `error`; the path is the file system's bytes, never turned into
// text and back. Nothing is left behind then, nor when a signal that
// ends the command (SIGTERM, SIGINT, SIGHUP) comes meanwhile, once takeEndingSignals has been
// called: the temporary file goes first.
//
// The data reaches the disk before the rename, and the folder's entry after it (WholeFile): when
// the program cannot show a capture, this file is the user's only copy of it.
bool writeWholeFile(const QByteArray &path, const std::function<bool(QIODevice &, QString &)> &write, Reason &why,
                    QString &error);

} // namespace screencapture
