#pragma once
#include "formats/picture_result.h"

#include <QByteArrayView>
#include <optional>

// BMP files of 16 bits a pixel, and of 32 bits with channel masks. Qt scales each channel of
// such a file by a power of two, so that a 5-bit white reads 248 and a 1-bit alpha 128; here
// every channel is stretched to the full 0 to 255 range, as the file means it.
namespace BmpBitfields {

// Nothing when the file is another kind of BMP (Qt reads those as they are); otherwise the
// picture, with the resolution that the header stores (72 dpi where it stores none), or why
// there is none.
std::optional<PictureResult::Result> decode(QByteArrayView file);

} // namespace BmpBitfields
