#include "shared/device_pixels.h"

#include <QtMath>

namespace DevicePixels {
namespace {

// A position handed over in points is a whole pixel divided by the ratio: scaled back it may fall
// a hair short of that pixel, never anywhere near the next one.
constexpr qreal Slack = 1.0 / 4096;
// The toolkit divides the pointer's pixel by the window's ratio as it is, but a widget tells its
// ratio in steps of 1/65536, cut short (4/3 reads 1.332993): scaled back by that, a position falls
// short of its pixel by up to one step for each point it lies from the corner, 0.12 pixel at 8K.
constexpr qreal RatioStep = 1.0 / 65536;

} // namespace

int edge(qreal points, qreal ratio) { return qRound(points * ratio); }

QRect covered(const QPointF &corner, const QSizeF &size)
{
    return QRect(QPoint(qRound(corner.x()), qRound(corner.y())),
                 QPoint(qRound(corner.x() + size.width()) - 1, qRound(corner.y() + size.height()) - 1));
}

QRect ofPoints(const QRect &points, qreal ratio)
{
    return covered(QPointF(points.topLeft()) * ratio, QSizeF(points.size()) * ratio);
}

int pixelAt(qreal position, qreal ratio) { return qFloor(position * ratio + Slack + qAbs(position) * RatioStep); }

QPoint pixelAt(const QPointF &position, qreal ratio)
{
    return QPoint(pixelAt(position.x(), ratio), pixelAt(position.y(), ratio));
}

int pointOf(int pixel, qreal ratio)
{
    // A first guess from the pixel's middle, then the edges themselves decide.
    int point = qFloor((pixel + 0.5) / ratio);
    while (edge(point + 1, ratio) <= pixel)
        ++point;
    while (edge(point, ratio) > pixel)
        --point;
    return point;
}

int pointUnder(qreal position, qreal ratio) { return pointOf(pixelAt(position, ratio), ratio); }

QPoint pointUnder(const QPointF &position, const QPoint &offset, qreal ratio)
{
    const QPointF inWindow = position + QPointF(offset);
    return QPoint(pointUnder(inWindow.x(), ratio), pointUnder(inWindow.y(), ratio)) - offset;
}

QSize bufferOf(const QSize &points, qreal ratio)
{
    return QSize(edge(points.width(), ratio), edge(points.height(), ratio));
}

std::vector<QRect> beyondBuffer(const QSize &points, const QSize &pixels, qreal ratio)
{
    const QSize buffer = bufferOf(points, ratio);
    std::vector<QRect> beyond;
    if (pixels.width() > buffer.width() && buffer.height() > 0)
        beyond.emplace_back(buffer.width(), 0, pixels.width() - buffer.width(), qMin(buffer.height(), pixels.height()));
    if (pixels.height() > buffer.height())
        beyond.emplace_back(0, buffer.height(), pixels.width(), pixels.height() - buffer.height());
    return beyond;
}

QRect pointsOver(const QRect &pixels, qreal ratio)
{
    return QRect(QPoint(pointOf(pixels.left(), ratio), pointOf(pixels.top(), ratio)),
                 QPoint(pointOf(pixels.right(), ratio), pointOf(pixels.bottom(), ratio)));
}

} // namespace DevicePixels
