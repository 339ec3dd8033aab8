// The view picture as the canvas paints it: enlarged, every image pixel a sharp block where the
// crop geometry puts it; reduced, smoothed.
#include "capture/view_picture.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <set>

namespace {

// A checkerboard of black and white pixels.
QImage checker(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

QImage painted(const ViewPicture &view, QSize canvas, const QRectF &target)
{
    QImage canvasImage(canvas, QImage::Format_ARGB32);
    canvasImage.fill(qRgb(128, 128, 128));
    QPainter painter(&canvasImage);
    view.draw(painter, target);
    painter.end();
    return canvasImage;
}

} // namespace

TEST(ViewPicture, EnlargedEachPixelIsASharpBlockWhereTheCropPutsIt)
{
    struct Case {
        const char *what;
        QSize imageSize;
        QSize viewSize;
        QRectF target;
        double block;
    };
    const Case cases[] = {
        {"30 points a pixel, the view far past the canvas", {300, 200}, {9000, 6000}, {-4165, -2803, 9000, 6000}, 30},
        {"5 points a pixel, the view inside the canvas", {12, 8}, {60, 40}, {7, 3, 60, 40}, 5},
        {"2.4 points a pixel (factor 2, 480 %)", {10, 10}, {48, 48}, {10, 10, 24, 24}, 2.4},
    };
    const QSize canvas(120, 90);
    for (const Case &c : cases) {
        const QImage image = checker(c.imageSize.width(), c.imageSize.height());
        const QImage shown = painted(ViewPicture(image, c.viewSize, 2835, 2835), canvas, c.target);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const QPointF centre(x + 0.5, y + 0.5);
                if (!c.target.contains(centre)) {
                    ASSERT_EQ(shown.pixel(x, y), qRgb(128, 128, 128)) << c.what << " at " << x << "," << y;
                    continue;
                }
                // The image pixel under the screen pixel's centre, as the crop counts them.
                const int column = int((centre.x() - c.target.x()) / c.block);
                const int row = int((centre.y() - c.target.y()) / c.block);
                ASSERT_EQ(shown.pixel(x, y), image.pixel(column, row)) << c.what << " at " << x << "," << y;
            }
    }
}

TEST(ViewPicture, ReducedItIsStillSmoothed)
{
    // Four pixels a point of a checkerboard average to grey.
    const QImage image = checker(80, 80);
    const QImage shown = painted(ViewPicture(image, {20, 20}, 2835, 2835), {20, 20}, {0, 0, 20, 20});
    std::set<int> greens;
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x)
            greens.insert(qGreen(shown.pixel(x, y)));
    for (const int green : greens)
        EXPECT_NEAR(green, 128, 8);
}
