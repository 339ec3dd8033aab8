#pragma once
#include "capture/save_format.h"
#include "formats/reason.h"
#include "formats/whole_file.h"

#include <QImage>
#include <QString>

#include <optional>

// Writes a picture to a file whole or not at all: through a `WholeFile` (a temporary file in the
// same folder, renamed over the target only once every byte is written), so that a failed write
// leaves any earlier file of that name as it was.
namespace SaveWriter {

// True once the file is in place. On failure `error` (when given) says why.
bool write(const QImage &image, const QString &path, SaveFormat::Writer writer, Reason *error = nullptr);
// The same into a file whose folder is already held (WholeFile::look), so that the file lands
// where it was looked at. A save not asked to replace commits with WholeFile::Replace::No.
bool write(const QImage &image, WholeFile &file, SaveFormat::Writer writer, Reason *error = nullptr,
           WholeFile::Replace replace = WholeFile::Replace::Yes);

// The name of a capture saved without asking, the number-th free one: the base and the extension,
// then "base 2", "base 3"... The base is shortened, by whole characters, so that the name fits in
// the file system's 255 bytes: a name field as long as the system takes would otherwise give no
// second name that it takes, and a capture saved at a logout would be lost for a number.
QString numberedName(const QString &base, int number, const QString &extension);

// An existing file of this name may be written over: what its links lead to is not a folder, and
// its folder lets us put a new file there.
bool canReplace(const QString &path);

// Why nothing may be written under this name when what stands there, through its links, is a
// named pipe, a device or a socket: writing would replace it, in whatever folder the links lead
// to; or when a link on the way is not followed (another user's in a shared folder, or too many).
// Nothing for a regular file, a folder (canReplace refuses it) or no file at all.
std::optional<Reason> specialFileInTheWay(const QString &path);

} // namespace SaveWriter
