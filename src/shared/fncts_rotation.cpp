#include "shared/fncts_rotation.h"

#include "shared/fncts_flags.h"
#include "shared/fncts_rotation_kernels.h"
#include "shared/fncts_rotation_threads.h"

#include <QColorSpace>

#include <algorithm>
#include <atomic>
#include <functional>

#if defined(__linux__)
#include <cstdlib>
#include <sys/mman.h>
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

bool stopRequested(bool stoppable)
{
    return stoppable && Fncts::ArretUrg.load(std::memory_order_relaxed);
}

void addProgress(int steps)
{
    Fncts::FnctsPivImgNbre.fetch_add(steps, std::memory_order_relaxed);
}

ConstRows rowsOf(const QImage &image)
{
    return {image.constBits(), static_cast<std::ptrdiff_t>(image.bytesPerLine())};
}

Rows rowsOf(QImage &image)
{
    return {image.bits(), static_cast<std::ptrdiff_t>(image.bytesPerLine())};
}

bool streams(const QImage &result)
{
    return static_cast<std::size_t>(result.sizeInBytes()) >= rotation::StreamFrom;
}

qsizetype bytesOf(const QImage &picture)
{
    return picture.bytesPerLine() * picture.height();
}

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
        runRows(height, bytesOf(picture), false,
                [&](int y) { rotation::reverseInPlace(rows[y], width); });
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
