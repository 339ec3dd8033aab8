#include "shared/fncts_rotation_kernels.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VANTREL_X86 1
#endif

namespace Fncts::rotation {

namespace {

// A quarter turn walks its band of source columns in tiles this tall, left to right in each
// tile: each turned row of the tile then gets whole 64-byte cache lines, and the source tile is
// read as a few running streams. Measured best among 8 to 64 at 3840x2160 and 7680x4320.
constexpr int TileHeight = 16;

void turnPixels(const ConstRows &from, const Rows &to, const QuarterTurn &turn, int x0, int x1, int y0, int y1)
{
    for (int x = x0; x < x1; ++x) {
        Pixel *out = to[turn.row(x)];
        for (int y = y0; y < y1; ++y)
            out[turn.column(y)] = from[y][x];
    }
}

#if defined(VANTREL_X86) && defined(__SSE2__)
// Turns the 4 x 4 block whose top left source pixel is (x, y): a transpose in registers, with the
// rows taken bottom up for a clockwise turn, so that each turned row is one 16-byte store.
template <bool Clockwise>
inline __attribute__((always_inline)) void turnBlock4(const ConstRows &from, const Rows &to, const QuarterTurn &turn, int x,
                                                      int y)
{
    const auto load = [&](int dy) {
        const int row = Clockwise ? y + 3 - dy : y + dy;
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(from[row] + x));
    };
    const __m128i r0 = load(0), r1 = load(1), r2 = load(2), r3 = load(3);
    const __m128i lo01 = _mm_unpacklo_epi32(r0, r1), lo23 = _mm_unpacklo_epi32(r2, r3);
    const __m128i hi01 = _mm_unpackhi_epi32(r0, r1), hi23 = _mm_unpackhi_epi32(r2, r3);
    const __m128i columns[4] = {_mm_unpacklo_epi64(lo01, lo23), _mm_unpackhi_epi64(lo01, lo23),
                                _mm_unpacklo_epi64(hi01, hi23), _mm_unpackhi_epi64(hi01, hi23)};
    // The block's leftmost turned column: the bottom source row when clockwise.
    const std::ptrdiff_t left = Clockwise ? turn.height - 4 - y : y;
    for (int i = 0; i < 4; ++i) {
        const std::ptrdiff_t row = Clockwise ? x + i : turn.width - 1 - x - i;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to[row] + left), columns[i]);
    }
}

// The same with 8 x 8 blocks in 32-byte registers, on processors that have them.
template <bool Clockwise>
inline __attribute__((always_inline, target("avx2"))) void turnBlock8(const ConstRows &from, const Rows &to,
                                                                      const QuarterTurn &turn, int x, int y)
{
    __m256i r[8];
    for (int dy = 0; dy < 8; ++dy) {
        const int row = Clockwise ? y + 7 - dy : y + dy;
        r[dy] = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from[row] + x));
    }
    const __m256i t0 = _mm256_unpacklo_epi32(r[0], r[1]), t1 = _mm256_unpackhi_epi32(r[0], r[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(r[2], r[3]), t3 = _mm256_unpackhi_epi32(r[2], r[3]);
    const __m256i t4 = _mm256_unpacklo_epi32(r[4], r[5]), t5 = _mm256_unpackhi_epi32(r[4], r[5]);
    const __m256i t6 = _mm256_unpacklo_epi32(r[6], r[7]), t7 = _mm256_unpackhi_epi32(r[6], r[7]);
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
    const __m256i columns[8] = {_mm256_permute2x128_si256(u0, u4, 0x20), _mm256_permute2x128_si256(u1, u5, 0x20),
                                _mm256_permute2x128_si256(u2, u6, 0x20), _mm256_permute2x128_si256(u3, u7, 0x20),
                                _mm256_permute2x128_si256(u0, u4, 0x31), _mm256_permute2x128_si256(u1, u5, 0x31),
                                _mm256_permute2x128_si256(u2, u6, 0x31), _mm256_permute2x128_si256(u3, u7, 0x31)};
    const std::ptrdiff_t left = Clockwise ? turn.height - 8 - y : y;
    for (int i = 0; i < 8; ++i) {
        const std::ptrdiff_t row = Clockwise ? x + i : turn.width - 1 - x - i;
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(to[row] + left), columns[i]);
    }
}

// The tile loops are written out once for each block size: a block routine built for AVX2 can
// only be inlined into a caller built for AVX2, and a call per block costs as much as the block.
template <bool Clockwise>
void turnRectSse2(const ConstRows &from, const Rows &to, const QuarterTurn &turn, int x0, int x1, int y0, int y1)
{
    const int xBlocks = x0 + ((x1 - x0) & ~3);
    for (int top = y0; top < y1; top += TileHeight) {
        const int bottom = std::min(y1, top + TileHeight);
        const int yBlocks = top + ((bottom - top) & ~3);
        for (int y = top; y < yBlocks; y += 4)
            for (int x = x0; x < xBlocks; x += 4)
                turnBlock4<Clockwise>(from, to, turn, x, y);
        turnPixels(from, to, turn, xBlocks, x1, top, bottom);
        turnPixels(from, to, turn, x0, xBlocks, yBlocks, bottom);
    }
}

template <bool Clockwise>
__attribute__((target("avx2"))) void turnRectAvx2(const ConstRows &from, const Rows &to, const QuarterTurn &turn, int x0,
                                                  int x1, int y0, int y1)
{
    const int xBlocks = x0 + ((x1 - x0) & ~7);
    for (int top = y0; top < y1; top += TileHeight) {
        const int bottom = std::min(y1, top + TileHeight);
        const int yBlocks = top + ((bottom - top) & ~7);
        for (int y = top; y < yBlocks; y += 8)
            for (int x = x0; x < xBlocks; x += 8)
                turnBlock8<Clockwise>(from, to, turn, x, y);
        turnPixels(from, to, turn, xBlocks, x1, top, bottom);
        turnPixels(from, to, turn, x0, xBlocks, yBlocks, bottom);
    }
}

// Both read the source front to back: the processor fetches ahead of a rising stream of reads
// far better than of a falling one, which costs a reversed row nearly twice the time when it is
// read back to front instead.
__attribute__((target("avx2"))) void reverseCopyAvx2(const Pixel *from, Pixel *to, std::ptrdiff_t count)
{
    const __m256i backwards = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    std::ptrdiff_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(to + count - 8 - i),
                            _mm256_permutevar8x32_epi32(pixels, backwards));
    }
    for (; i < count; ++i)
        to[count - 1 - i] = from[i];
}

// Streamed stores go to memory without first reading the line they fill, which saves a third of
// the memory traffic when the result is too large to stay in the cache anyway. They need aligned
// addresses, so the pixels up to a 32-byte boundary are copied one by one.
__attribute__((target("avx2"))) void streamCopyAvx2(const Pixel *from, Pixel *to, std::ptrdiff_t count)
{
    std::ptrdiff_t i = 0;
    for (; i < count && (reinterpret_cast<std::uintptr_t>(to + i) & 31) != 0; ++i)
        to[i] = from[i];
    for (; i + 8 <= count; i += 8)
        _mm256_stream_si256(reinterpret_cast<__m256i *>(to + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + i)));
    for (; i < count; ++i)
        to[i] = from[i];
}

// Four registers from each row before any store, so that more loads of both rows are in flight
// at once: a few per cent faster, measured at UHD, than one register at a time.
__attribute__((target("avx2"))) void swapRowsAvx2(Pixel *a, Pixel *b, std::ptrdiff_t count)
{
    auto *left = reinterpret_cast<__m256i *>(a);
    auto *right = reinterpret_cast<__m256i *>(b);
    const std::ptrdiff_t vectors = count / 8;
    std::ptrdiff_t i = 0;
    for (; i + 4 <= vectors; i += 4) {
        const __m256i a0 = _mm256_loadu_si256(left + i), a1 = _mm256_loadu_si256(left + i + 1),
                      a2 = _mm256_loadu_si256(left + i + 2), a3 = _mm256_loadu_si256(left + i + 3);
        const __m256i b0 = _mm256_loadu_si256(right + i), b1 = _mm256_loadu_si256(right + i + 1),
                      b2 = _mm256_loadu_si256(right + i + 2), b3 = _mm256_loadu_si256(right + i + 3);
        _mm256_storeu_si256(left + i, b0);
        _mm256_storeu_si256(left + i + 1, b1);
        _mm256_storeu_si256(left + i + 2, b2);
        _mm256_storeu_si256(left + i + 3, b3);
        _mm256_storeu_si256(right + i, a0);
        _mm256_storeu_si256(right + i + 1, a1);
        _mm256_storeu_si256(right + i + 2, a2);
        _mm256_storeu_si256(right + i + 3, a3);
    }
    for (; i < vectors; ++i) {
        const __m256i x = _mm256_loadu_si256(left + i), y = _mm256_loadu_si256(right + i);
        _mm256_storeu_si256(left + i, y);
        _mm256_storeu_si256(right + i, x);
    }
    for (std::ptrdiff_t p = vectors * 8; p < count; ++p)
        std::swap(a[p], b[p]);
}

// Eight pixels from each end at a time, each reversed and stored at the other end, until fewer
// than sixteen are left in the middle.
__attribute__((target("avx2"))) void reverseInPlaceAvx2(Pixel *row, std::ptrdiff_t count)
{
    const __m256i backwards = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    std::ptrdiff_t low = 0, high = count;
    for (; high - low >= 16; low += 8, high -= 8) {
        auto *front = reinterpret_cast<__m256i *>(row + low);
        auto *back = reinterpret_cast<__m256i *>(row + high - 8);
        const __m256i x = _mm256_loadu_si256(front), y = _mm256_loadu_si256(back);
        _mm256_storeu_si256(front, _mm256_permutevar8x32_epi32(y, backwards));
        _mm256_storeu_si256(back, _mm256_permutevar8x32_epi32(x, backwards));
    }
    std::reverse(row + low, row + high);
}

std::atomic<bool> &wideAllowed()
{
    static std::atomic<bool> allowed{true};
    return allowed;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has && wideAllowed().load(std::memory_order_relaxed);
}
#endif

} // namespace

void reverseCopy(const Pixel *from, Pixel *to, std::ptrdiff_t count)
{
    std::ptrdiff_t i = 0;
#if defined(VANTREL_X86) && defined(__SSE2__)
    if (hasAvx2()) {
        reverseCopyAvx2(from, to, count);
        return;
    }
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + count - 4 - i),
                         _mm_shuffle_epi32(pixels, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    for (; i < count; ++i)
        to[count - 1 - i] = from[i];
}

void swapRows(Pixel *a, Pixel *b, std::ptrdiff_t count)
{
    std::ptrdiff_t i = 0;
#if defined(VANTREL_X86) && defined(__SSE2__)
    if (hasAvx2()) {
        swapRowsAvx2(a, b, count);
        return;
    }
    for (; i + 4 <= count; i += 4) {
        auto *left = reinterpret_cast<__m128i *>(a + i);
        auto *right = reinterpret_cast<__m128i *>(b + i);
        const __m128i x = _mm_loadu_si128(left), y = _mm_loadu_si128(right);
        _mm_storeu_si128(left, y);
        _mm_storeu_si128(right, x);
    }
#endif
    for (; i < count; ++i)
        std::swap(a[i], b[i]);
}

void reverseInPlace(Pixel *row, std::ptrdiff_t count)
{
    std::ptrdiff_t low = 0, high = count;
#if defined(VANTREL_X86) && defined(__SSE2__)
    if (hasAvx2()) {
        reverseInPlaceAvx2(row, count);
        return;
    }
    for (; high - low >= 8; low += 4, high -= 4) {
        auto *front = reinterpret_cast<__m128i *>(row + low);
        auto *back = reinterpret_cast<__m128i *>(row + high - 4);
        const __m128i x = _mm_loadu_si128(front), y = _mm_loadu_si128(back);
        _mm_storeu_si128(front, _mm_shuffle_epi32(y, _MM_SHUFFLE(0, 1, 2, 3)));
        _mm_storeu_si128(back, _mm_shuffle_epi32(x, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    std::reverse(row + low, row + high);
}

void copyRow(const Pixel *from, Pixel *to, std::ptrdiff_t count, bool stream)
{
#if defined(VANTREL_X86) && defined(__SSE2__)
    if (stream && hasAvx2()) {
        streamCopyAvx2(from, to, count);
        return;
    }
#else
    (void)stream;
#endif
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(Pixel));
}

bool allowWideRegisters(bool allowed)
{
#if defined(VANTREL_X86) && defined(__SSE2__)
    return wideAllowed().exchange(allowed);
#else
    (void)allowed;
    return false;
#endif
}

void endStreaming()
{
#if defined(VANTREL_X86) && defined(__SSE2__)
    // Streamed stores are not ordered with the others: make them visible before the thread
    // reports its rows done.
    _mm_sfence();
#endif
}

void turnRect(const ConstRows &from, const Rows &to, const QuarterTurn &turn, int x0, int x1, int y0, int y1)
{
#if defined(VANTREL_X86) && defined(__SSE2__)
    if (hasAvx2())
        (turn.clockwise ? turnRectAvx2<true> : turnRectAvx2<false>)(from, to, turn, x0, x1, y0, y1);
    else
        (turn.clockwise ? turnRectSse2<true> : turnRectSse2<false>)(from, to, turn, x0, x1, y0, y1);
#else
    for (int top = y0; top < y1; top += TileHeight)
        turnPixels(from, to, turn, x0, x1, top, std::min(y1, top + TileHeight));
#endif
}

} // namespace Fncts::rotation
