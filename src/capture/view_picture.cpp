#include "capture/view_picture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

ViewPicture::ViewPicture(QImage image, QSize size, int dotsPerMeterX, int dotsPerMeterY)
    : image_(std::move(image)), size_(size), dpmX_(dotsPerMeterX), dpmY_(dotsPerMeterY)
{
}

ViewPicture::ViewPicture(QImage picture)
    : image_(std::move(picture)), size_(image_.size()), dpmX_(image_.dotsPerMeterX()), dpmY_(image_.dotsPerMeterY())
{
}

void ViewPicture::draw(QPainter &painter, const QRectF &target) const
{
    if (isNull())
        return;
    // Only the part that shows is drawn: a view many times the canvas's size would otherwise
    // be scaled whole, at coordinates far beyond what the painter handles exactly.
    QRectF visible = painter.window();
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect();
    const QRectF shown = target & visible;
    if (shown.isEmpty() || target.isEmpty())
        return;
    painter.save();
    if (size_.width() > image_.width() || size_.height() > image_.height()) {
        // Enlarged, each pixel is a sharp block, so that the user sees which pixels the crop
        // frame takes; whole pixels are drawn, the painter's clip cuts the blocks at the edge.
        const double blockW = target.width() / image_.width();
        const double blockH = target.height() / image_.height();
        const auto first = [](double offset, double block) { return std::max(0, int(std::floor(offset / block))); };
        const auto last = [](double offset, double block, int count) {
            return std::min(count, int(std::ceil(offset / block)));
        };
        const int left = first(shown.left() - target.left(), blockW);
        const int top = first(shown.top() - target.top(), blockH);
        const int right = last(shown.right() - target.left(), blockW, image_.width());
        const int bottom = last(shown.bottom() - target.top(), blockH, image_.height());
        if (right > left && bottom > top) {
            painter.setClipRect(shown, Qt::IntersectClip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(QRectF(target.left() + left * blockW, target.top() + top * blockH, (right - left) * blockW,
                                     (bottom - top) * blockH),
                              image_, QRect(left, top, right - left, bottom - top));
        }
    } else {
        const double sx = image_.width() / target.width();
        const double sy = image_.height() / target.height();
        const QRectF source((shown.x() - target.x()) * sx, (shown.y() - target.y()) * sy, shown.width() * sx,
                            shown.height() * sy);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, size_ != image_.size());
        painter.drawImage(shown, image_, source);
    }
    painter.restore();
}

QImage ViewPicture::toImage() const
{
    if (isNull())
        return {};
    const bool sameResolution = image_.dotsPerMeterX() == dpmX_ && image_.dotsPerMeterY() == dpmY_;
    const bool thirtyTwoBits = image_.depth() == 32;
    if (size_ == image_.size() && sameResolution && thirtyTwoBits)
        return image_;
    if (size_ == image_.size() && thirtyTwoBits) {
        QImage copy = image_.copy(); // the one copy: the resolution is part of what is written
        copy.setDotsPerMeterX(dpmX_);
        copy.setDotsPerMeterY(dpmY_);
        return copy;
    }
    QImage picture(size_, QImage::Format_ARGB32);
    if (picture.isNull())
        return {};
    picture.fill(Qt::transparent);
    picture.setDotsPerMeterX(dpmX_);
    picture.setDotsPerMeterY(dpmY_);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size_), image_, image_.rect());
    return picture;
}
