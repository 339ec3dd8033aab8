#pragma once
#include "formats/picture_result.h"

#include <QByteArrayView>

// Reads the merged picture of a Photoshop file (the composite kept after the layers): 8- or
// 16-bit RGB and greyscale, with the first extra channel as alpha, stored raw or packed with
// PackBits, at the resolution of its resolution resource. Layers are not read; other colour
// modes, depths and compressions, and large-document files, are refused by name.
namespace PsdReader {

bool looksLikePsd(QByteArrayView data);

PictureResult::Result decode(QByteArrayView data);

} // namespace PsdReader
