#pragma once
#include "capture/save_format.h"
#include "formats/reason.h"

#include <QImage>
#include <QString>

// Writes a picture to a file whole or not at all: through a `WholeFile` (a temporary file in the
// same folder, renamed over the target only once every byte is written), so that a failed write
// leaves any earlier file of that name as it was.
namespace SaveWriter {

// True once the file is in place. On failure `error` (when given) says why.
bool write(const QImage &image, const QString &path, SaveFormat::Writer writer, Reason *error = nullptr);

// An existing file of this name may be written over: it is not a folder and its folder lets us
// put a new file there.
bool canReplace(const QString &path);

} // namespace SaveWriter
