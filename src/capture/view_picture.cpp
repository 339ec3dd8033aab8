#include "capture/view_picture.h"

#include <QPainter>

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
    const double sx = image_.width() / target.width();
    const double sy = image_.height() / target.height();
    const QRectF source((shown.x() - target.x()) * sx, (shown.y() - target.y()) * sy, shown.width() * sx,
                        shown.height() * sy);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, size_ != image_.size());
    painter.drawImage(shown, image_, source);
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
