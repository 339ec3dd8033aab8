#include "shared/fncts_rotation.h"

#include "shared/fncts_flags.h"
#include "shared/fncts_rotation_kernels.h"
#include "shared/fncts_rotation_threads.h"

#include <QColorSpace>

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using Fncts::rotation::ConstRows;
using Fncts::rotation::Pixel;
using Fncts::rotation::QuarterTurn;
using Fncts::rotation::Rows;
namespace rotation = Fncts::rotation;

// Every routine below moves whole 4-byte pixels, so any 32-bit format is turned as it is.
QImage as32Bit(const QImage &source)
{
    if (source.depth() == 32)
        return source;
    const bool premultiplied = source.pixelFormat().premultiplied() == QPixelFormat::Premultiplied;
    return source.convertToFormat(premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
}

// Fresh pixel memory for a large picture costs more to fault in, 4 KiB at a time, than to fill;
// asking for 2 MiB pages where the kernel offers them (transparent huge pages) saves most of that.
// Up to 32 MiB (a 4K capture) the C library keeps freed blocks and hands them out again already
// mapped, which is faster still, so only larger pictures take this path.
//
// A picture that is filled a strip of columns at a time asks for small pages instead
// (hugePages false): a first write anywhere in a large page brings in the whole of it, so the
// first strip would bring in nearly the whole picture at once.
QImage newPicture(int width, int height, QImage::Format format, bool hugePages = true)
{
#if defined(__linux__)
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    constexpr std::size_t Worthwhile = std::size_t{32} << 20;
    const qsizetype stride = static_cast<qsizetype>(width) * 4;
    const auto bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (width > 0 && height > 0 && bytes > Worthwhile) {
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        if (void *memory = std::aligned_alloc(HugePage, rounded)) {
            // Only hints: the kernel's default otherwise.
            madvise(memory, rounded, hugePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
            QImage image(
                static_cast<uchar *>(memory), width, height, stride, format, [](void *pixels) { std::free(pixels); },
                memory);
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
QImage blankFor(const QImage &source, int width, int height, bool swapResolutions, bool hugePages = true)
{
    QImage out = newPicture(width, height, source.format(), hugePages);
    if (out.isNull())
        return out;
    out.setDotsPerMeterX(swapResolutions ? source.dotsPerMeterY() : source.dotsPerMeterX());
    out.setDotsPerMeterY(swapResolutions ? source.dotsPerMeterX() : source.dotsPerMeterY());
    out.setColorSpace(source.colorSpace());
    return out;
}

bool stopRequested(bool stoppable) { return stoppable && Fncts::ArretUrg.load(std::memory_order_relaxed); }

void addProgress(int steps) { Fncts::FnctsPivImgNbre.fetch_add(steps, std::memory_order_relaxed); }

ConstRows rowsOf(const QImage &image) { return {image.constBits(), static_cast<std::ptrdiff_t>(image.bytesPerLine())}; }

Rows rowsOf(QImage &image) { return {image.bits(), static_cast<std::ptrdiff_t>(image.bytesPerLine())}; }

bool streams(const QImage &result) { return static_cast<std::size_t>(result.sizeInBytes()) >= rotation::StreamFrom; }

qsizetype bytesOf(const QImage &picture) { return picture.bytesPerLine() * picture.height(); }

// Runs band(i) once for every i in [0, count), in increasing order of start, on the calling thread
// and on as many helpers as moving a picture of this many bytes and the cores allowed warrant. A
// band not yet begun when the stop request is seen is never run, and the answer is then false.
template <typename Band>
bool runBands(int count, qsizetype bytes, bool transposed, bool stoppable, const Band &band)
{
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    const std::function<void()> work = [&] {
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
             i = next.fetch_add(1, std::memory_order_relaxed)) {
            if (stopRequested(stoppable)) {
                stopped.store(true, std::memory_order_relaxed);
                return;
            }
            band(i);
        }
    };
    const unsigned threads = std::min(rotation::threadsFor(bytes, transposed, rotation::allowedCores()),
                                      static_cast<unsigned>(std::max(count, 1)));
    rotation::runShared(threads - 1, work);
    return !stopped.load(std::memory_order_relaxed);
}

// Rows are handed out this many at a time, so that threads do not queue on the counter for rows
// of a few microseconds each.
constexpr int RowsPerBand = 16;

// Bands of RowsPerBand rows out of count; row(y) runs for each of them in order.
template <typename Row>
bool runRows(int count, qsizetype bytes, bool stoppable, const Row &row)
{
    const int bands = (count + RowsPerBand - 1) / RowsPerBand;
    std::atomic<bool> stopped{false};
    const bool whole = runBands(bands, bytes, false, false, [&](int band) {
        const int end = std::min(count, (band + 1) * RowsPerBand);
        for (int y = band * RowsPerBand; y < end; ++y) {
            if (stopRequested(stoppable)) {
                stopped.store(true, std::memory_order_relaxed);
                return;
            }
            row(y);
        }
        rotation::endStreaming();
    });
    return whole && !stopped.load(std::memory_order_relaxed);
}

// A quarter turn moves bands of this many source columns: the unit of progress and of the stop
// request, and what one thread takes at a time.
constexpr int BandWidth = 128;

std::optional<QImage> turnQuarter(const QImage &source, bool clockwise, bool stoppable)
{
    const int width = source.width();
    const int height = source.height();
    QImage result = blankFor(source, height, width, true);
    if (result.isNull())
        return std::nullopt;
    const ConstRows from = rowsOf(source);
    const Rows to = rowsOf(result);
    const QuarterTurn turn{clockwise, width, height};
    const int bands = (width + BandWidth - 1) / BandWidth;
    const bool whole = runBands(bands, bytesOf(source), true, stoppable, [&](int band) {
        const int x0 = band * BandWidth;
        const int x1 = std::min(width, x0 + BandWidth);
        rotation::turnRect(from, to, turn, x0, x1, 0, height);
        addProgress(x1 - x0);
    });
    if (!whole)
        return std::nullopt;
    return result;
}

// Above this size a quarter turn that may empty its source gives the source's memory back as it
// goes: the source and the turned picture then never both fill memory at once.
constexpr qsizetype GiveBackFrom = qsizetype{64} << 20;
// Source rows a band takes on that path; one band's rows go back to the system as one piece.
constexpr int GiveBackBandRows = 64;

// The whole pages within [begin, end), given back to the system: their contents are dropped, and
// reading them afterwards gives zeros until they are written again.
void giveBack(const unsigned char *begin, const unsigned char *end)
{
#if defined(__linux__)
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED);
#else
    (void)begin;
    (void)end;
#endif
}

// A quarter turn that reads the source by bands of whole rows, each written into the result as a
// strip of columns, and gives each band's source rows back to the system once they are turned: the
// memory in use stays near one picture instead of growing to two. A stop puts the rows already
// turned back into the source from the result, so the source is then whole again. Progress is
// still counted in source columns, in proportion to the rows turned.
std::optional<QImage> turnQuarterGivingBack(const QImage &source, bool clockwise, bool stoppable)
{
    const int width = source.width();
    const int height = source.height();
    QImage result = blankFor(source, height, width, true, false);
    if (result.isNull())
        return std::nullopt;
    const ConstRows from = rowsOf(source);
    // The pixels stay where they are: bits() would copy them while others share the picture.
    const Rows back{const_cast<unsigned char *>(source.constBits()), from.stride};
    const Rows to = rowsOf(result);
    const QuarterTurn turn{clockwise, width, height};
    const int bands = (height + GiveBackBandRows - 1) / GiveBackBandRows;
    std::vector<char> turned(static_cast<std::size_t>(bands), 0);
    std::atomic<int> rowsTurned{0};
    const bool whole = runBands(bands, bytesOf(source), true, stoppable, [&](int band) {
        const int y0 = band * GiveBackBandRows;
        const int y1 = std::min(height, y0 + GiveBackBandRows);
        rotation::turnRect(from, to, turn, 0, width, y0, y1);
        turned[static_cast<std::size_t>(band)] = 1;
        giveBack(reinterpret_cast<const unsigned char *>(from[y0]),
                 reinterpret_cast<const unsigned char *>(from[y0]) + (y1 - y0) * from.stride);
        const auto columns = [&](int rows) { return static_cast<int>(static_cast<qint64>(rows) * width / height); };
        const int rows = rowsTurned.fetch_add(y1 - y0, std::memory_order_relaxed) + (y1 - y0);
        int shown = Fncts::FnctsPivImgNbre.load(std::memory_order_relaxed);
        while (shown < columns(rows)
               && !Fncts::FnctsPivImgNbre.compare_exchange_weak(shown, columns(rows), std::memory_order_relaxed)) {
        }
    });
    if (whole)
        return result;
    // The turn the other way, from the result back into the source, for the bands that were turned.
    const QuarterTurn undo{!clockwise, height, width};
    const ConstRows turnedRows = rowsOf(std::as_const(result));
    for (int band = 0; band < bands; ++band) {
        if (!turned[static_cast<std::size_t>(band)])
            continue;
        const int y0 = band * GiveBackBandRows;
        const int y1 = std::min(height, y0 + GiveBackBandRows);
        const int x0 = clockwise ? height - y1 : y0;
        rotation::turnRect(turnedRows, back, undo, x0, x0 + (y1 - y0), 0, width);
    }
    return std::nullopt;
}

std::optional<QImage> turnHalf(const QImage &source, bool stoppable)
{
    const int width = source.width();
    const int height = source.height();
    QImage result = blankFor(source, width, height, false);
    if (result.isNull())
        return std::nullopt;
    const ConstRows from = rowsOf(source);
    const Rows to = rowsOf(result);
    const bool whole = runRows(height, bytesOf(source), stoppable, [&](int y) {
        rotation::reverseCopy(from[y], to[height - 1 - y], width);
        addProgress(1);
    });
    if (!whole)
        return std::nullopt;
    return result;
}

// Flips a 32-bit picture within its own pixels: no new memory to fault in, and each byte read
// once and written once, like a streamed copy. It is shared between threads like a copy of the
// picture's rows: measured at UHD, a second thread gained a few per cent on an idle machine and
// lost a quarter held to two cores and with the other cores busy.
void flipOwnPixels(QImage &picture, bool upsideDown)
{
    const int width = picture.width();
    const int height = picture.height();
    const Rows rows = rowsOf(picture);
    if (upsideDown) {
        // The middle row of an odd height stays where it is.
        runRows(height / 2, bytesOf(picture), false,
                [&](int y) { rotation::swapRows(rows[y], rows[height - 1 - y], width); });
    } else {
        runRows(height, bytesOf(picture), false, [&](int y) { rotation::reverseInPlace(rows[y], width); });
    }
}

} // namespace

namespace Fncts {

bool FlipImgInPlace(QImage &picture, bool upsideDown)
{
    if (picture.isNull())
        return false;
    if (picture.depth() != 32) {
        // The converted copy is the caller's alone, so it is flipped where it lies.
        QImage converted = as32Bit(picture);
        if (converted.isNull())
            return false;
        flipOwnPixels(converted, upsideDown);
        picture = std::move(converted);
        return true;
    }
    if (!picture.isDetached()) {
        // Someone else still shows these pixels: they keep them, and the caller gets a copy.
        QImage flipped = FlipImg(picture, upsideDown);
        if (flipped.isNull())
            return false;
        picture = std::move(flipped);
        return true;
    }
    flipOwnPixels(picture, upsideDown);
    return true;
}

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
    const ConstRows from = rowsOf(source);
    const Rows to = rowsOf(result);
    const bool stream = streams(result);
    runRows(height, bytesOf(source), false, [&](int y) {
        if (upsideDown)
            rotation::copyRow(from[y], to[height - 1 - y], width, stream);
        else
            rotation::reverseCopy(from[y], to[y], width);
    });
    return result;
}

std::optional<QImage> PivotImg(const QImage &image, std::int8_t kind, bool stoppable, bool mayEmptySource)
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
    // Only the caller's own picture may be emptied, not a converted copy that is dropped anyway.
    if (mayEmptySource && source.constBits() == image.constBits() && bytesOf(source) >= GiveBackFrom)
        return turnQuarterGivingBack(source, kind == PivotQuarterClockwise, stoppable);
    return turnQuarter(source, kind == PivotQuarterClockwise, stoppable);
}

} // namespace Fncts
