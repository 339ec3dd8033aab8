#pragma once
#include <QImage>

#include <cstdint>
#include <optional>

// Turned and mirrored pictures for the capture window. FlipImg and PivotImg leave their source
// alone and return a new picture; FlipImgInPlace flips the picture it is given.
//
// Pictures come back with 32 bits per pixel: a source that already has 32 bits a pixel keeps its
// format (the routines only move whole pixels), any other is converted first, to
// Format_ARGB32_Premultiplied when its alpha is premultiplied and to Format_ARGB32 otherwise.
// The resolution (dots per metre) and colour space come along; a quarter turn swaps the
// horizontal and vertical resolutions. Every pixel of a returned picture is written: no
// uninitialised memory ever reaches a caller.
//
// Both routines touch no widget and no application state, so they may run on any thread. A large
// picture is shared with a few long-lived helper threads, never more than the cores the caller
// may run on, and all of them are done with it before the routine returns; a small one is moved
// by the calling thread alone.
namespace Fncts {

// The kinds of turn that PivotImg takes.
inline constexpr std::int8_t PivotQuarterClockwise = 1;
inline constexpr std::int8_t PivotHalf = 2;
inline constexpr std::int8_t PivotQuarterCounterClockwise = 3;

// Upside down (rows in reverse order) when upsideDown, else mirrored left to right. A null
// source, or a picture too large to allocate, gives a null QImage.
QImage FlipImg(const QImage &source, bool upsideDown);

// The picture itself turned upside down or mirrored, as FlipImg would give it, for a caller that
// has no more use for the picture as it was. A 32-bit picture that nobody else shares is flipped
// within its own pixels, with no new memory; any other gets a new picture as from FlipImg. False,
// with the picture left as it was, for a null picture and when there is no memory for a new one.
bool FlipImgInPlace(QImage &picture, bool upsideDown);

// The source turned by the given kind. std::nullopt (no picture) for any other kind and for a null
// source (the progress counter is then left alone), for a result too large to allocate, and when
// stoppable is true and Fncts::ArretUrg is found set; a stopped rotation drops its partial result.
//
// Progress goes to Fncts::FnctsPivImgNbre: 0 when the copying starts, then the count of source
// columns (quarter turns) or rows (half turn) copied so far, and after a whole rotation the source
// width or height. It only grows; quarter turns copy columns in bands of 128, so it moves by a
// band at a time. The stop flag is read before each band or row; a stop leaves the counter at the
// columns or rows already copied.
//
// With mayEmptySource, a large picture's memory is given back to the system band by band as a
// quarter turn goes, so that it and the turned picture never both fill memory. The source must
// then be the caller's own writable pixels (any picture made by Qt or by these routines), which
// read as zeros where they have been given back: after a turned picture is returned the source
// is to be dropped unread. Whoever shows the source meanwhile may show those zeros. Without a
// result (a stop, no memory) the source is whole again.
std::optional<QImage> PivotImg(const QImage &source, std::int8_t kind, bool stoppable, bool mayEmptySource = false);

} // namespace Fncts
