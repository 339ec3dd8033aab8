#include "shared/device_pixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintDevice>
#include <QRegion>

#include <ostream>
#include <string>

namespace {

// The ratios of the monitors met: whole, the usual fractions, and a third.
const qreal Ratios[] = {1.0, 1.25, 1.333, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0};

std::string nameOf(const testing::TestParamInfo<qreal> &info) { return "Ratio" + std::to_string(int(info.param * 1000)); }

class EveryRatio : public testing::TestWithParam<qreal> {};

// Each pixel lies in exactly one point, the one whose painted pixels hold it.
TEST_P(EveryRatio, EachPixelIsThePointPaintedOnIt)
{
    const qreal ratio = GetParam();
    for (int pixel = -40; pixel < 3000; ++pixel) {
        const int point = DevicePixels::pointOf(pixel, ratio);
        EXPECT_TRUE(DevicePixels::ofPoints(QRect(point, 0, 1, 1), ratio).contains(pixel, 0))
            << "pixel " << pixel << " read as point " << point;
    }
}

// The position the toolkit hands over for a pixel, the pixel divided by the ratio, leads back to
// that pixel and to the point painted there, not to a neighbour that rounding would pick.
TEST_P(EveryRatio, PositionsLeadBackToTheirPixel)
{
    const qreal ratio = GetParam();
    for (int pixel = -40; pixel < 3000; ++pixel) {
        const qreal position = pixel / ratio;
        ASSERT_EQ(DevicePixels::pixelAt(position, ratio), pixel) << "position " << position;
        EXPECT_EQ(DevicePixels::pointUnder(position, ratio), DevicePixels::pointOf(pixel, ratio));
    }
}

// A widget lying whole points into its window is painted through the window: a position handed
// to the widget (the window's, less the widget's place) leads to the widget's point painted on
// the pixel, whichever side of that point's middle the pixel lies.
TEST_P(EveryRatio, PositionsInAWidgetLeadToThePointPaintedOnTheirPixel)
{
    const qreal ratio = GetParam();
    for (const QPoint offset : {QPoint(0, 0), QPoint(20, 31), QPoint(7, 3)}) {
        for (int pixel = 0; pixel < 1200; ++pixel) {
            const QPointF position = QPointF(pixel, pixel) / ratio - QPointF(offset);
            const QPoint point = DevicePixels::pointUnder(position, offset, ratio);
            EXPECT_TRUE(DevicePixels::ofPoints(QRect(point + offset, QSize(1, 1)), ratio).contains(pixel, pixel))
                << "pixel " << pixel << " of a widget at " << offset.x() << "," << offset.y() << " read as point "
                << point.x() << "," << point.y();
        }
    }
}

// Whatever size in pixels the server gives a window, the toolkit's buffer (its size in points
// rounded, scaled back and rounded) and the pixels beyond it are the window's pixels, each once,
// and those pixels lie in the points painted on them.
TEST_P(EveryRatio, BufferAndWhatLiesBeyondItMakeTheWindow)
{
    const qreal ratio = GetParam();
    for (int width = 60; width < 1400; width += 7) {
        const int height = width * 3 / 4 + 1;
        const QSize pixels(width, height);
        const QSize points(qRound(width / ratio), qRound(height / ratio));
        const QRect buffer(QPoint(), DevicePixels::bufferOf(points, ratio));
        QRegion painted(buffer & QRect(QPoint(), pixels));
        for (const QRect &strip : DevicePixels::beyondBuffer(points, pixels, ratio)) {
            EXPECT_FALSE(painted.intersects(strip)) << width << "x" << height;
            painted += strip;
            EXPECT_TRUE(DevicePixels::ofPoints(DevicePixels::pointsOver(strip, ratio), ratio).contains(strip));
        }
        EXPECT_EQ(painted, QRegion(QRect(QPoint(), pixels))) << width << "x" << height;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, EveryRatio, testing::ValuesIn(Ratios), nameOf);

// The ratio a widget tells for a window at that ratio, as the toolkit gives it through its
// paint-device metric.
qreal widgetRatio(qreal ratio)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return static_cast<const QPaintDevice &>(image).devicePixelRatio();
}

struct PressCase {
    const char *name;
    qreal ratio; // the one the toolkit divides the pointer's pixel by
};

void PrintTo(const PressCase &c, std::ostream *out) { *out << c.ratio; }

class PressAtRatio : public testing::TestWithParam<PressCase> {};

// Every pixel of an 8K screen, and a drag's pixels left of the window, pressed at the ratio the
// toolkit divides by, is read as that pixel and as the point painted there, whether read with that
// ratio or with the one the widget tells.
TEST_P(PressAtRatio, IsReadOnItsPixelUpTo8K)
{
    const qreal ratio = GetParam().ratio;
    const qreal told = widgetRatio(ratio);
    for (const qreal readWith : {ratio, told}) {
        int wrong = 0;
        for (int pixel = -200; pixel <= 7680 && wrong < 5; ++pixel) {
            const qreal position = pixel / ratio;
            const int read = DevicePixels::pixelAt(position, readWith);
            const int point = DevicePixels::pointUnder(position, readWith);
            if (read != pixel || point != DevicePixels::pointOf(pixel, readWith)) {
                ++wrong;
                ADD_FAILURE() << "pixel " << pixel << " pressed at " << ratio << " and read with " << readWith << ": pixel "
                              << read << ", point " << point << " (painted: " << DevicePixels::pointOf(pixel, readWith)
                              << ")";
            }
        }
    }
}

// The read is the pixel the press was on, not the one beside it, along a row as well as a column.
TEST_P(PressAtRatio, TwoDimensionalPressesKeepBothAxes)
{
    const qreal ratio = GetParam().ratio;
    const qreal told = widgetRatio(ratio);
    for (const QPoint pixel : {QPoint(0, 0), QPoint(46, 47), QPoint(120, 120), QPoint(1000, 1000), QPoint(136, 71),
                               QPoint(7679, 4319), QPoint(-3, 4319)}) {
        EXPECT_EQ(DevicePixels::pixelAt(QPointF(pixel) / ratio, told), pixel) << "at " << ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, PressAtRatio,
    testing::Values(PressCase{"Whole", 1.0}, PressCase{"OneAndAQuarter", 1.25}, PressCase{"FourThirdsAs1333", 1.333},
                    PressCase{"FourThirdsAs13333333", 1.3333333}, PressCase{"FourThirds", 4.0 / 3.0},
                    PressCase{"OneAndAHalf", 1.5}, PressCase{"OneAndThreeQuarters", 1.75},
                    PressCase{"OneAndSevenEighths", 1.875}, PressCase{"Two", 2.0}, PressCase{"TwoAndAQuarter", 2.25},
                    PressCase{"TwoAndAHalf", 2.5}, PressCase{"TwoAndThreeQuarters", 2.75}, PressCase{"Three", 3.0}),
    [](const testing::TestParamInfo<PressCase> &info) { return std::string(info.param.name); });

// At 4/3 as a user sets it, the widget's ratio is short of the toolkit's by more than a press can
// bear without the slack growing with the position: the faults that the table above guards.
TEST(WidgetRatio, TellsFourThirdsShort)
{
    EXPECT_LT(widgetRatio(1.333), 1.333);
    EXPECT_GT(1000 / 1.333 * widgetRatio(1.333), 999.99);
    EXPECT_LT(1000 / 1.333 * widgetRatio(1.333), 1000 - 1.0 / 4096);
}

struct PointCase {
    const char *name;
    qreal ratio;
    int pixel;
    int point;
};

class PointOfPixel : public testing::TestWithParam<PointCase> {};

TEST_P(PointOfPixel, ReadsThePointUnderThePixel)
{
    const PointCase &c = GetParam();
    EXPECT_EQ(DevicePixels::pointOf(c.pixel, c.ratio), c.point);
    EXPECT_EQ(DevicePixels::pointUnder(c.pixel / c.ratio, c.ratio), c.point);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointOfPixel,
    testing::Values(
        // At 300 % pixels 0 to 2 are point 0: the pixel 2, at 0.67 points, is not rounded up to 1.
        PointCase{"ThreeFirstPoint", 3.0, 2, 0}, PointCase{"ThreeSecondPoint", 3.0, 3, 1},
        // The last rows of a 1024-row monitor: 341.33 points, the last of them a third shown.
        PointCase{"ThreeNextToLastRow", 3.0, 1022, 340}, PointCase{"ThreeLastRow", 3.0, 1023, 341},
        // The last column of a 1366-pixel monitor at 250 %: 546.4 points.
        PointCase{"TwoAndAHalfLastColumn", 2.5, 1365, 546}, PointCase{"TwoAndAHalfNextToLast", 2.5, 1364, 545},
        // Point 1 at 125 % spans 1.25 to 2.5 points, painted on pixels 1 and 2.
        PointCase{"OneAndAQuarterPixelOne", 1.25, 1, 1}, PointCase{"OneAndAQuarterPixelThree", 1.25, 3, 2},
        // Left of the window, while a drag is held.
        PointCase{"ThreeLeftOfTheWindow", 3.0, -1, -1}, PointCase{"ThreeFurtherLeft", 3.0, -4, -2},
        PointCase{"WholePixels", 1.0, 777, 777}),
    [](const testing::TestParamInfo<PointCase> &info) { return std::string(info.param.name); });

struct StripCase {
    const char *name;
    QSize points;
    QSize pixels;
    qreal ratio;
    std::vector<QRect> beyond;
    std::vector<QRect> pointsThere;
};

class BeyondBuffer : public testing::TestWithParam<StripCase> {};

TEST_P(BeyondBuffer, FindsThePixelsTheBufferMisses)
{
    const StripCase &c = GetParam();
    const std::vector<QRect> beyond = DevicePixels::beyondBuffer(c.points, c.pixels, c.ratio);
    EXPECT_EQ(beyond, c.beyond);
    std::vector<QRect> pointsThere;
    for (const QRect &strip : beyond)
        pointsThere.push_back(DevicePixels::pointsOver(strip, c.ratio));
    EXPECT_EQ(pointsThere, c.pointsThere);
}

INSTANTIATE_TEST_SUITE_P(Monitors, BeyondBuffer,
                         testing::Values(
                             // 1366 / 2.5 = 546.4 points: a buffer of 1365 columns.
                             StripCase{"WideAtTwoAndAHalf",
                                       QSize(546, 307),
                                       QSize(1366, 768),
                                       2.5,
                                       {QRect(1365, 0, 1, 768)},
                                       {QRect(546, 0, 1, 307)}},
                             // 1024 / 3 = 341.3 points: a buffer of 1023 rows.
                             StripCase{"TallAtThree",
                                       QSize(427, 341),
                                       QSize(1280, 1024),
                                       3.0,
                                       {QRect(0, 1023, 1280, 1)},
                                       {QRect(0, 341, 427, 1)}},
                             // Both sides short.
                             StripCase{"BothAtTwoAndAHalf",
                                       QSize(546, 410),
                                       QSize(1366, 1026),
                                       2.5,
                                       {QRect(1365, 0, 1, 1025), QRect(0, 1025, 1366, 1)},
                                       {QRect(546, 0, 1, 410), QRect(0, 410, 547, 1)}},
                             // 1280 / 1.75 = 731.4 points: 1279 columns.
                             StripCase{"AtOneAndThreeQuarters",
                                       QSize(731, 585),
                                       QSize(1280, 1024),
                                       1.75,
                                       {QRect(1279, 0, 1, 1024)},
                                       {QRect(731, 0, 1, 585)}},
                             // Buffers that reach every pixel, or beyond.
                             StripCase{"WholeRatio", QSize(960, 600), QSize(1920, 1200), 2.0, {}, {}},
                             StripCase{"BufferLarger", QSize(342, 342), QSize(1025, 1025), 3.0, {}, {}}),
                         [](const testing::TestParamInfo<StripCase> &info) { return std::string(info.param.name); });

struct SwatchCase {
    const char *name;
    qreal ratio;
    QRect pixels;
};

class PaintedRectangle : public testing::TestWithParam<SwatchCase> {};

// A swatch of 20 x 13 points with its corner at 102, 77 points, as the painter fills it on a
// server (each edge rounded; seen on the screen under Xvfb).
TEST_P(PaintedRectangle, IsWhereThePainterFillsIt)
{
    const SwatchCase &c = GetParam();
    EXPECT_EQ(DevicePixels::ofPoints(QRect(102, 77, 20, 13), c.ratio), c.pixels);
    EXPECT_EQ(DevicePixels::covered(QPointF(102, 77) * c.ratio, QSizeF(20, 13) * c.ratio), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PaintedRectangle,
                         testing::Values(SwatchCase{"Whole", 1.0, QRect(102, 77, 20, 13)},
                                         SwatchCase{"OneAndAQuarter", 1.25, QRect(128, 96, 25, 17)},
                                         SwatchCase{"OneAndAHalf", 1.5, QRect(153, 116, 30, 19)},
                                         SwatchCase{"TwoAndAHalf", 2.5, QRect(255, 193, 50, 32)}),
                         [](const testing::TestParamInfo<SwatchCase> &info) { return std::string(info.param.name); });

} // namespace
