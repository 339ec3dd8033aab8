#pragma once
#include "formats/picture_result.h"

#include <QByteArrayView>

// Reads a Truevision TGA file: true-colour (15, 16, 24 or 32 bits), greyscale (8 bits) and
// colour-mapped pictures, raw or run-length packed, with or without the version 2 footer.
// A TGA stores no resolution: it opens at the default one.
//
// Qt's own TGA plugin reads only raw true-colour files that end with the version 2 footer, and a
// TGA's content has no signature, so the reader is chosen by the file's extension.
namespace TgaReader {

PictureResult::Result decode(QByteArrayView data);

} // namespace TgaReader
