#include "shadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace screencapture {
namespace {

// The shadow's opacity at a distance outside the window's edge: strongest at the edge, gone
// at the margin.
int shadowAlpha(double distance)
{
    const double t = std::clamp(1.0 - distance / ShadowMargin, 0.0, 1.0);
    return static_cast<int>(std::lround(110.0 * t * t));
}

} // namespace

QImage withShadow(const QImage &window)
{
    const int width = window.width() + 2 * ShadowMargin;
    const int height = window.height() + 2 * ShadowMargin;
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.setDotsPerMeterX(window.dotsPerMeterX());
    result.setDotsPerMeterY(window.dotsPerMeterY());
    result.fill(Qt::transparent);

    // The shadow is the window's rectangle moved down, softened by the distance to it.
    const QRect cast(ShadowMargin, ShadowMargin + ShadowDrop, window.width(), window.height());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        const int dy = y < cast.top() ? cast.top() - y : (y > cast.bottom() ? y - cast.bottom() : 0);
        for (int x = 0; x < width; ++x) {
            const int dx = x < cast.left() ? cast.left() - x : (x > cast.right() ? x - cast.right() : 0);
            const int alpha = (dx == 0 && dy == 0) ? shadowAlpha(0) : shadowAlpha(std::hypot(dx, dy));
            line[x] = qRgba(0, 0, 0, alpha);
        }
    }
    QPainter painter(&result);
    painter.drawImage(QPoint(ShadowMargin, ShadowMargin), window);
    return result;
}

} // namespace screencapture
