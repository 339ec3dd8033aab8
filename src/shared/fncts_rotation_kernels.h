#pragma once
// The pixel-moving loops behind the turns and flips, on raw 32-bit rows. They know nothing of
// threads, progress or pictures, so each call covers only the rows or the rectangle it is given
// and may run beside other calls on other parts of the same result.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Fncts::rotation {

using Pixel = std::uint32_t;

// A picture's pixel memory: rows of 32-bit pixels, stride bytes apart (64-bit offsets, since an
// 8K picture is over 2^27 bytes).
template <typename Byte>
struct RowsOf {
    Byte *bits;
    std::ptrdiff_t stride;

    auto operator[](std::ptrdiff_t y) const
    {
        if constexpr (std::is_const_v<Byte>)
            return reinterpret_cast<const Pixel *>(bits + y * stride);
        else
            return reinterpret_cast<Pixel *>(bits + y * stride);
    }
};
using ConstRows = RowsOf<const unsigned char>;
using Rows = RowsOf<unsigned char>;

// Streaming stores fill memory without reading it into the cache first: worth it for a result
// too large to stay in the cache, and a loss for a small one that is read again soon.
inline constexpr std::size_t StreamFrom = std::size_t{8} << 20;

// to[count - 1 - i] = from[i]
void reverseCopy(const Pixel *from, Pixel *to, std::ptrdiff_t count);

// to[i] = from[i]; with stream, through streaming stores where the processor has them.
void copyRow(const Pixel *from, Pixel *to, std::ptrdiff_t count, bool stream);

// a[i] <-> b[i]: two rows exchanged in place. The rows must not overlap.
void swapRows(Pixel *a, Pixel *b, std::ptrdiff_t count);

// row[i] <-> row[count - 1 - i]: a row reversed in place.
void reverseInPlace(Pixel *row, std::ptrdiff_t count);

// Whether the 32-byte (AVX2) loops may be used where the processor has them; answers the previous
// setting. Off, the 16-byte loops that every x86-64 processor runs are used, which is how the
// tests check those on a processor that would never take them.
bool allowWideRegisters(bool allowed);

// To be called by each thread after its streamed stores, before it reports them done.
void endStreaming();

// A quarter turn of a width x height source: source pixel (x, y) goes to row x, column
// height - 1 - y when clockwise, and to row width - 1 - x, column y otherwise.
struct QuarterTurn {
    bool clockwise;
    int width;
    int height;

    std::ptrdiff_t row(int x) const { return clockwise ? x : width - 1 - x; }
    std::ptrdiff_t column(int y) const { return clockwise ? height - 1 - y : y; }
};

// Turns every pixel of the source rectangle [x0, x1) x [y0, y1) into the result.
void turnRect(const ConstRows &from, const Rows &to, const QuarterTurn &turn, int x0, int x1, int y0, int y1);

} // namespace Fncts::rotation
