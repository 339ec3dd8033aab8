#pragma once
#include "formats/picture_result.h"

#include <QByteArrayView>

// Reads a QuickDraw PICT file (version 1 or 2, with or without its 512-byte file header) into a
// picture, drawing its bitmap opcodes: 1- to 8-bit indexed pixels with their colour table and
// 1-bit bitmaps, packed or not (BitsRect, BitsRgn, PackBitsRect, PackBitsRgn), and 16- or 32-bit
// direct pixels, packed or not (DirectBitsRect, DirectBitsRgn), on a white page the size of the
// picture's frame, at the resolution of its extended header. Everything that the program's own
// writer produces is read back, its wide pictures in side-by-side bands included.
//
// Lines, shapes and text are stepped over without being drawn: a picture made of nothing else is
// refused as "vector only". An opcode that the reader does not know is refused with its number.
// Masks of the region opcodes and transfer modes are not applied; alpha is not read.
namespace PictReader {

// True when the data starts like a PICT (the version opcode after the picture's size and frame,
// behind a 512-byte file header or without one).
bool looksLikePict(QByteArrayView data);

PictureResult::Result decode(QByteArrayView data);

} // namespace PictReader
