#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// Encodes a picture as a QuickDraw PICT file, version 2: the 512-byte file header (zeros), the
// picture header with the image's resolution, then the pixels as 32-bit direct pixels in
// DirectBitsRect opcodes, each scan line packed per colour component with PackBits.
//
// A QuickDraw row holds at most 0x3FFF bytes, so a picture wider than MaxBandWidth pixels is
// written as several side-by-side bands, one opcode each. Only red, green and blue are kept;
// the alpha channel is dropped (a PICT of this kind has none), so colours are written as stored,
// not blended over a background.
namespace PictWriter {

// The widest band that one opcode holds: 4 bytes a pixel within a 14-bit row length.
inline constexpr int MaxBandWidth = 4000;
// QuickDraw coordinates are 16-bit signed.
inline constexpr int MaxSide = 32767;

// The whole file; an empty array for a null picture or a side beyond MaxSide.
QByteArray encode(const QImage &image);

// Apple's PackBits run-length coding of one line of bytes.
QByteArray packBits(QByteArrayView bytes);

} // namespace PictWriter
