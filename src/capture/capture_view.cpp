/*
 * Arithmetic and image helpers behind the capture window's view: resolution conversions and the
 * dpi factor, the read-out texts and picture size from build(), placing the view on the canvas,
 * cutting pictures, and mapping the veil's frame into whole-screen capture pixels. Every rounding
 * goes through roundHalfAway, so halves move away from zero on both signs.
 */
#include "capture/capture_view.h"

#include <QPainter>
#include <cmath>

namespace CaptureView {

// std::lround rounds halves away from zero whatever the current rounding mode: 2.5 gives 3 and
// -2.5 gives -3.
long roundHalfAway(double value) { return std::lround(value); }

QString numberText(double value)
{
    // Twelve significant digits hide the binary noise of products such as 100 x 0.12345.
    return QString::number(value, 'g', 12);
}

// There are 0.0254 metres to the inch: 3780 dots per meter x 0.0254 = 96.012, rounded to 96.
std::int16_t dpiOfDotsPerMeter(int dotsPerMeter) { return static_cast<std::int16_t>(roundHalfAway(dotsPerMeter * 0.0254)); }

// The inverse: 96 / 0.0254 = 3779.53, rounded to 3780, so 96 dpi survives a round trip.
int dotsPerMeterOfDpi(int dpi) { return static_cast<int>(roundHalfAway(dpi / 0.0254)); }

// Example: 144 and 72 give (2 + 1) / 2 = 1.5, truncated to 1. A zero or negative resolution gives
// a factor under 1, which is clamped to 1.
std::int16_t dpiFactorFor(std::int16_t dpiH, std::int16_t dpiV)
{
    // 70, not 72: a resolution a little under a multiple of 72 still counts as that multiple.
    const double mean = (std::floor(dpiH / 70.0) + std::floor(dpiV / 70.0)) / 2;
    const auto factor = static_cast<std::int16_t>(std::trunc(mean));
    return factor < 1 ? std::int16_t{1} : factor;
}

std::int16_t baseDpi(std::int16_t dpi, std::int16_t factor)
{
    // A zero factor would divide by zero, and dpiFactorFor never returns one. Example: 144 / 2 =
    // 72, and 145 / 2 = 72.5 rounds to 73.
    return static_cast<std::int16_t>(roundHalfAway(static_cast<double>(dpi) / factor));
}

// A negative coefficient stands for a divisor: 1.5 with scale 2 gives 3, and -4 with scale 2 gives
// 0.5.
double viewScale(double coeffDim, double echAff) { return coeffDim > 0 ? coeffDim * echAff : echAff / -coeffDim; }

ViewBuild build(const ViewInput &in, bool withScale)
{
    ViewBuild out;
    out.outDpiH = outputDpi(in.baseDpiH, in.coeffDpi);
    out.outDpiV = outputDpi(in.baseDpiV, in.coeffDpi);
    std::int32_t w = 0;
    std::int32_t h = 0;
    // A positive coefficient multiplies; otherwise the negated coefficient divides. A 100 x 100
    // image at -3 gives 33.33, rounded to 33, read as "/3 - 33 x 33".
    if (in.coeffDim > 0) {
        w = static_cast<std::int32_t>(roundHalfAway(in.imageWidth * in.coeffDim));
        h = static_cast<std::int32_t>(roundHalfAway(in.imageHeight * in.coeffDim));
        out.dimText = QStringLiteral("x%1 - %2 x %3").arg(numberText(in.coeffDim)).arg(w).arg(h);
    } else {
        w = static_cast<std::int32_t>(roundHalfAway(in.imageWidth / -in.coeffDim));
        h = static_cast<std::int32_t>(roundHalfAway(in.imageHeight / -in.coeffDim));
        out.dimText = QStringLiteral("/%1 - %2 x %3").arg(numberText(-in.coeffDim)).arg(w).arg(h);
    }
    // Reports the factor and outputDpi's products: a base of 72 at factor 2 reads "@2x - 144 x
    // 144".
    out.dpiText = QStringLiteral("@%1x - %2 x %3").arg(in.coeffDpi).arg(out.outDpiH).arg(out.outDpiV);
    // The display scale as a percentage: 0.5 reads "50%".
    out.echText = numberText(100 * in.echAff) + QStringLiteral("%");
    // The display scale applies to the already rounded coefficient size, so rounding happens
    // twice: 33 x 1.5 = 49.5 gives 50.
    if (withScale) {
        w = static_cast<std::int32_t>(roundHalfAway(w * in.echAff));
        h = static_cast<std::int32_t>(roundHalfAway(h * in.echAff));
    }
    out.width = w;
    out.height = h;
    return out;
}

QPoint canvasCentre(QSize canvas)
{
    // Halves round up: a canvas 101 wide centres at 51.
    return {static_cast<int>(roundHalfAway(canvas.width() / 2.0)), static_cast<int>(roundHalfAway(canvas.height() / 2.0))};
}

std::int16_t outputDpi(std::int16_t base, std::int16_t factor) { return static_cast<std::int16_t>(base * factor); }

QSizeF drawnSize(QSize picture, std::int16_t dpiH, std::int16_t dpiV)
{
    // A resolution of zero or less counts as one point per pixel, the same as 72 dpi.
    const auto pointsPerPixel = [](std::int16_t dpi) { return dpi > 0 ? 72.0 / dpi : 1.0; };
    return {picture.width() * pointsPerPixel(dpiH), picture.height() * pointsPerPixel(dpiV)};
}

QPoint viewTopLeft(QPoint centre, QSizeF drawn)
{
    // Half the drawn size is rounded on its own: a drawn width of 101 gives a half of 51 (50.5
    // rounded away), so the left edge lies at centre - 51.
    return {centre.x() - static_cast<int>(roundHalfAway(drawn.width() / 2)),
            centre.y() - static_cast<int>(roundHalfAway(drawn.height() / 2))};
}

QImage cutPicture(const QImage &source, const QRect &cut, std::int16_t dpiH, std::int16_t dpiV)
{
    // A cut without area gives a null image rather than an empty one; a failed allocation below
    // also gives null.
    if (cut.width() < 1 || cut.height() < 1)
        return {};
    QImage result(cut.size(), QImage::Format_ARGB32);
    if (result.isNull())
        return {};
    // Filled first, so the parts of the cut that lie outside the source stay transparent.
    result.fill(Qt::transparent);
    result.setDotsPerMeterX(dotsPerMeterOfDpi(dpiH));
    result.setDotsPerMeterY(dotsPerMeterOfDpi(dpiV));
    const QRect inside = cut.intersected(source.rect());
    if (inside.isEmpty())
        return result;
    QPainter painter(&result);
    // Source mode copies the source's pixels, alpha included, instead of blending them over the
    // transparent fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Drawn at the overlap's offset within the cut: for a cut at (-10, 0), the source's column 0
    // lands at column 10.
    painter.drawImage(inside.topLeft() - cut.topLeft(), source, inside);
    return result;
}

QRect veilCut(const QRect &veilFrame, const ScreenPlace &screen)
{
    // Only the offset from the screen's logical origin is scaled. A frame at x 1100 on a screen at
    // logical x 1000, native x 2000 and ratio 1.5 starts at 2000 + round(150) = 2150.
    const QPointF offset = QPointF(veilFrame.topLeft() - screen.logical.topLeft()) * screen.ratio;
    const QPoint topLeft = screen.nativeOrigin + QPoint(qRound(offset.x()), qRound(offset.y()));
    // The size is scaled and rounded apart from the corner, so the far edge can differ by a pixel
    // from scaling that edge directly.
    return {topLeft, QSize(qRound(veilFrame.width() * screen.ratio), qRound(veilFrame.height() * screen.ratio))};
}

QRect coveredMonitor(const QRect &frame, const QList<QRect> &monitors)
{
    QRect best;
    qint64 largest = 0;
    for (const QRect &monitor : monitors) {
        const QRect shared = frame.intersected(monitor);
        const qint64 area = qint64(shared.width()) * shared.height();
        // Only a strictly larger area replaces the best, so ties keep the first monitor listed;
        // the result is the overlap, not the whole monitor.
        if (!shared.isEmpty() && area > largest) {
            largest = area;
            best = shared;
        }
    }
    // A frame on no monitor, or an empty monitor list, comes back unchanged.
    return largest > 0 ? best : frame;
}

QRect veilPixels(const VeilFrames &veil, const ScreenPlace &screen, const QList<QRect> &monitors)
{
    // Server pixels, when known, win over points. For full screen, pixels are clipped to the
    // most-covered monitor, while points are clipped to the veil's screen before scaling.
    if (veil.pixels)
        return veil.fullScreen ? coveredMonitor(*veil.pixels, monitors) : *veil.pixels;
    return veilCut(veil.fullScreen ? veil.points.intersected(screen.logical) : veil.points, screen);
}

std::int16_t screenDpi(double ratio) { return static_cast<std::int16_t>(roundHalfAway(72.0 * ratio)); }

bool savedPictureTooLarge(std::int32_t width, std::int32_t height)
{
    // Four bytes per pixel, as in a 32-bit picture, with the product formed in 64 bits. 2 GiB / 4
    // allows 536,870,912 pixels.
    return static_cast<qint64>(width) * height * 4 > MaxSavedBytes;
}

} // namespace CaptureView
