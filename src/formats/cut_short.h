#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include "formats/reason.h"

// Whether a file that Qt decodes holds all the data that its own structure announces. Qt's
// decoders of these formats stop quietly where such a file ends: a BMP leaves the rows it never
// reached as whatever the memory held, a JPEG is filled out in grey, a GIF or a TIFF shows what
// came.
// Such a file is damaged, not a picture.
namespace CutShort {

// None when the file is whole, as far as these checks see; otherwise the reason. For "bmp" (the pixel rows, or the
// run-length data up to its end code), "jpeg" (the segments and scans up to the end-of-image marker) and "gif" (the blocks
// up to the end of the first picture's data), "tiff" (the strips or tiles of its first directory). Other formats are not
// checked here: Qt's PNG decoder refuses a file cut short itself.
Reason reason(QByteArrayView file, const QByteArray &format);

} // namespace CutShort
