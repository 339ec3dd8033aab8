#include "shared/fncts_rotation.h"

#include "shared/fncts_flags.h"

#include <QColorSpace>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <cstdlib>
#include <sys/mman.h>
#endif

namespace {

using Pixel = std::uint32_t;

// Quarter turns copy square tiles this many pixels wide: a source tile and its turned copy
// (2 x 16 KiB) stay in the first-level cache, so neither side is walked with a cache miss per
// pixel. A band is a column of tiles, the unit of progress and of the stop request.
constexpr int BandWidth = 64;
constexpr int TileHeight = 64;

// Beyond this, more threads only queue for memory bandwidth.
constexpr unsigned MaxThreads = 8;

// Every routine below moves whole 4-byte pixels, so any 32-bit format is turned as it is.
QImage as32Bit(const QImage &source)
{
    if (source.depth() == 32)
        return source;
    const bool premultiplied = source.pixelFormat().premultiplied() == QPixelFormat::Premultiplied;
    return source.convertToFormat(premultiplied ? QImage::Format_ARGB32_Premultiplied
                                                : QImage::Format_ARGB32);
}

// Fresh pixel memory for a large picture costs more to fault in, 4 KiB at a time, than to fill;
// asking for 2 MiB pages where the kernel offers them (transparent huge pages) saves most of that.
// Up to 32 MiB (a 4K capture) the C library keeps freed blocks and hands them out again already
// mapped, which is faster still, so only larger pictures take this path.
QImage newPicture(int width, int height, QImage::Format format)
{
#if defined(__linux__)
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    constexpr std::size_t Worthwhile = std::size_t{32} << 20;
    const qsizetype stride = static_cast<qsizetype>(width) * 4;
    const auto bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (width > 0 && height > 0 && bytes > Worthwhile) {
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        if (void *memory = std::aligned_alloc(HugePage, rounded)) {
            madvise(memory, rounded, MADV_HUGEPAGE); // only a hint: ordinary pages otherwise
            QImage image(static_cast<uchar *>(memory), width, height, stride, format,
                         [](void *pixels) { std::free(pixels); }, memory);
            if (!image.isNull())
                return image;
            std::free(memory);
        }
    }
#endif
    return QImage(width, height, format);
}

// A picture for the result, null when it cannot be allocated. Its pixels are not initialised:
// each routine writes every one of them before the picture leaves this file.
QImage blankFor(const QImage &source, int width, int height, bool swapResolutions)
{
    QImage out = newPicture(width, height, source.format());
    if (out.isNull())
        return out;
    out.setDotsPerMeterX(swapResolutions ? source.dotsPerMeterY() : source.dotsPerMeterX());
    out.setDotsPerMeterY(swapResolutions ? source.dotsPerMeterX() : source.dotsPerMeterY());
    out.setColorSpace(source.colorSpace());
    return out;
}

// Row access by 64-bit offsets: an 8K picture is over 2^27 bytes and rows times stride must not
// pass through int.
class ConstRows {
public:
    explicit ConstRows(const QImage &image) : bits_(image.constBits()), stride_(image.bytesPerLine()) {}
    const Pixel *operator[](qsizetype y) const
    {
        return reinterpret_cast<const Pixel *>(bits_ + y * stride_);
    }

private:
    const uchar *bits_;
    qsizetype stride_;
};

class Rows {
public:
    explicit Rows(QImage &image) : bits_(image.bits()), stride_(image.bytesPerLine()) {}
    Pixel *operator[](qsizetype y) const { return reinterpret_cast<Pixel *>(bits_ + y * stride_); }

private:
    uchar *bits_;
    qsizetype stride_;
};

// to[count - 1 - i] = from[i]
void reverseCopy(const Pixel *from, Pixel *to, qsizetype count)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + count - 4 - i),
                         _mm_shuffle_epi32(a, _MM_SHUFFLE(0, 1, 2, 3)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + count - 8 - i),
                         _mm_shuffle_epi32(b, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    for (; i < count; ++i)
        to[count - 1 - i] = from[i];
}

// Where source pixel (x, y) of a width x height picture lands after a quarter turn.
struct QuarterTurn {
    bool clockwise;
    int width;
    int height;

    qsizetype row(int x) const { return clockwise ? x : width - 1 - x; }
    qsizetype column(int y) const { return clockwise ? height - 1 - y : y; }
};

void turnPixels(const ConstRows &from, const Rows &to, const QuarterTurn &turn, int x0, int x1, int y0,
                int y1)
{
    for (int x = x0; x < x1; ++x) {
        Pixel *out = to[turn.row(x)];
        for (int y = y0; y < y1; ++y)
            out[turn.column(y)] = from[y][x];
    }
}

#if defined(__SSE2__)
// Turns the 4 x 4 block whose top left source pixel is (x, y): a transpose in registers, with the
// rows taken bottom up for a clockwise turn, so that each turned row is one 16-byte store.
void turnBlock(const ConstRows &from, const Rows &to, const QuarterTurn &turn, int x, int y)
{
    const auto load = [&](int dy) {
        const int row = turn.clockwise ? y + 3 - dy : y + dy;
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(from[row] + x));
    };
    const __m128i r0 = load(0), r1 = load(1), r2 = load(2), r3 = load(3);
    const __m128i lo01 = _mm_unpacklo_epi32(r0, r1), lo23 = _mm_unpacklo_epi32(r2, r3);
    const __m128i hi01 = _mm_unpackhi_epi32(r0, r1), hi23 = _mm_unpackhi_epi32(r2, r3);
    const __m128i columns[4] = {_mm_unpacklo_epi64(lo01, lo23), _mm_unpackhi_epi64(lo01, lo23),
                                _mm_unpacklo_epi64(hi01, hi23), _mm_unpackhi_epi64(hi01, hi23)};
    // The block's leftmost turned column: the bottom source row when clockwise.
    const qsizetype left = turn.column(turn.clockwise ? y + 3 : y);
    for (int i = 0; i < 4; ++i)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to[turn.row(x + i)] + left), columns[i]);
}
#endif

// Turns the source rectangle [x0, x1) x [y0, y1), every pixel of it.
void turnTile(const ConstRows &from, const Rows &to, const QuarterTurn &turn, int x0, int x1, int y0, int y1)
{
#if defined(__SSE2__)
    const int xBlocks = x0 + ((x1 - x0) & ~3);
    const int yBlocks = y0 + ((y1 - y0) & ~3);
    // Four source rows at a time, left to right: the tile is read as four running streams.
    for (int y = y0; y < yBlocks; y += 4)
        for (int x = x0; x < xBlocks; x += 4)
            turnBlock(from, to, turn, x, y);
    turnPixels(from, to, turn, xBlocks, x1, y0, y1);
    turnPixels(from, to, turn, x0, xBlocks, yBlocks, y1);
#else
    turnPixels(from, to, turn, x0, x1, y0, y1);
#endif
}

bool stopRequested(bool stoppable)
{
    return stoppable && Fncts::ArretUrg.load(std::memory_order_relaxed);
}

void addProgress(int steps)
{
    Fncts::FnctsPivImgNbre.fetch_add(steps, std::memory_order_relaxed);
}

// Threads for a picture of this many bytes. A fresh 8K result costs more in page faults than in
// copying, and the kernel serves faults on several cores at once; small pictures stay on the
// calling thread.
unsigned threadsFor(qsizetype bytes)
{
    constexpr qsizetype BytesPerThread = qsizetype{4} << 20;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto wanted = static_cast<unsigned>(std::min<qsizetype>(MaxThreads, bytes / BytesPerThread));
    return std::clamp(wanted, 1u, std::min(cores, MaxThreads));
}

// Runs band(i) once for every i in [0, count), in increasing order of start, spread over the
// calling thread and a few helpers. A band not yet begun when the stop request is seen is never
// run, and the answer is then false.
template <typename Band>
bool runBands(int count, qsizetype bytes, bool stoppable, const Band &band)
{
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    const auto work = [&] {
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
             i = next.fetch_add(1, std::memory_order_relaxed)) {
            if (stopRequested(stoppable)) {
                stopped.store(true, std::memory_order_relaxed);
                return;
            }
            band(i);
        }
    };
    {
        std::vector<std::jthread> helpers;
        const unsigned wanted = std::min(threadsFor(bytes), static_cast<unsigned>(count));
        try {
            while (helpers.size() + 1 < wanted)
                helpers.emplace_back(work);
        } catch (const std::system_error &) {
            // No more threads to be had: those already started and this one share the bands.
        }
        work();
    } // joins the helpers, whose writes are then visible here
    return !stopped.load(std::memory_order_relaxed);
}

qsizetype bytesOf(const QImage &image)
{
    return image.bytesPerLine() * image.height();
}

std::optional<QImage> turnQuarter(const QImage &source, bool clockwise, bool stoppable)
{
    const int width = source.width();
    const int height = source.height();
    QImage result = blankFor(source, height, width, true);
    if (result.isNull())
        return std::nullopt;
    const ConstRows from(source);
    const Rows to(result);
    const QuarterTurn turn{clockwise, width, height};
    // Bands of whole source columns: the progress is a count of columns, and a band is turned
    // tile by tile down its height.
    const int bands = (width + BandWidth - 1) / BandWidth;
    const bool whole = runBands(bands, bytesOf(source), stoppable, [&](int band) {
        const int x0 = band * BandWidth;
        const int x1 = std::min(width, x0 + BandWidth);
        for (int y0 = 0; y0 < height; y0 += TileHeight)
            turnTile(from, to, turn, x0, x1, y0, std::min(height, y0 + TileHeight));
        addProgress(x1 - x0);
    });
    if (!whole)
        return std::nullopt;
    return result;
}

std::optional<QImage> turnHalf(const QImage &source, bool stoppable)
{
    const int width = source.width();
    const int height = source.height();
    QImage result = blankFor(source, width, height, false);
    if (result.isNull())
        return std::nullopt;
    const ConstRows from(source);
    const Rows to(result);
    const bool whole = runBands(height, bytesOf(source), stoppable, [&](int y) {
        reverseCopy(from[y], to[height - 1 - y], width);
        addProgress(1);
    });
    if (!whole)
        return std::nullopt;
    return result;
}

} // namespace

namespace Fncts {

QImage FlipImg(const QImage &image, bool upsideDown)
{
    if (image.isNull())
        return {};
    const QImage source = as32Bit(image);
    const int width = source.width();
    const int height = source.height();
    QImage result = blankFor(source, width, height, false);
    if (result.isNull())
        return {};
    const ConstRows from(source);
    const Rows to(result);
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(Pixel);
    runBands(height, bytesOf(source), false, [&](int y) {
        if (upsideDown)
            std::memcpy(to[height - 1 - y], from[y], rowBytes);
        else
            reverseCopy(from[y], to[y], width);
    });
    return result;
}

std::optional<QImage> PivotImg(const QImage &image, std::int8_t kind, bool stoppable)
{
    if (kind != PivotQuarterClockwise && kind != PivotHalf && kind != PivotQuarterCounterClockwise)
        return std::nullopt;
    if (image.isNull())
        return std::nullopt;
    const QImage source = as32Bit(image);
    if (source.isNull())
        return std::nullopt;
    FnctsPivImgNbre.store(0, std::memory_order_relaxed);
    if (kind == PivotHalf)
        return turnHalf(source, stoppable);
    return turnQuarter(source, kind == PivotQuarterClockwise, stoppable);
}

} // namespace Fncts
