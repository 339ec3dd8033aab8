#pragma once
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

// The capture window's view picture: the image at a size and with a resolution of its own, kept
// without pixels of its own. It shares the image (no copy) and draws only the part of it that the
// painter shows, scaled as it draws, so that a large image at a large scale costs no memory
// beyond the image itself; the whole picture is made only when something needs it (a save at
// another size or resolution).
class ViewPicture {
public:
    ViewPicture() = default;
    // The image at `size`, carrying the given resolution in dots per metre.
    ViewPicture(QImage image, QSize size, int dotsPerMeterX, int dotsPerMeterY);
    // A picture shown at its own size and resolution.
    ViewPicture(QImage picture); // NOLINT(google-explicit-constructor): a picture is its own view

    bool isNull() const { return size_.isEmpty() || image_.isNull(); }
    QSize size() const { return isNull() ? QSize() : size_; }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    int dotsPerMeterX() const { return dpmX_; }
    int dotsPerMeterY() const { return dpmY_; }

    // Draws the view into `target` (painter coordinates, without a transformation); only the
    // part inside the painter's window and clip is drawn. Enlarged, each pixel is a sharp block;
    // reduced, the picture is smoothed.
    void draw(QPainter &painter, const QRectF &target) const;

    // The whole picture, 32 bits a pixel. The image itself, shared, when it already has the size
    // and the resolution; otherwise a new picture (null when it cannot be made).
    QImage toImage() const;
    QImage convertToFormat(QImage::Format format) const { return toImage().convertToFormat(format); }

private:
    QImage image_;
    QSize size_;
    int dpmX_ = 0;
    int dpmY_ = 0;
};
