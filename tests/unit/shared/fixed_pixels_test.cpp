#include "shared/fixed_pixels.h"

#include <gtest/gtest.h>

namespace {

struct FixedPixelsCase {
    const char *what;
    QSize points;
    double ratio;
    QSize pixels;
};

} // namespace

// The key-code window (260 x 107 points with its menu bar), a window of 400 x 315
// and the palette (170 x 125) at the ratios that users set: a half pixel goes up, as the
// toolkit's limits do, so that the window's size and its limits are one size.
TEST(FixedPixels, OneRoundingAtEveryRatio)
{
    const FixedPixelsCase cases[] = {
        {"key-code at 100 %", QSize(260, 107), 1.0, QSize(260, 107)},
        {"key-code at 125 %", QSize(260, 107), 1.25, QSize(325, 134)},
        {"key-code at 150 %: a half pixel up", QSize(260, 107), 1.5, QSize(390, 161)},
        {"key-code at 175 %", QSize(260, 107), 1.75, QSize(455, 187)},
        {"key-code at 200 %", QSize(260, 107), 2.0, QSize(520, 214)},
        {"key-code at 250 %: a half pixel up", QSize(260, 107), 2.5, QSize(650, 268)},
        {"400 x 315 at 150 %: a half pixel up", QSize(400, 315), 1.5, QSize(600, 473)},
        {"400 x 315 at 175 %: a quarter pixel down", QSize(400, 315), 1.75, QSize(700, 551)},
        {"400 x 315 at 250 %", QSize(400, 315), 2.5, QSize(1000, 788)},
        {"palette at 4/3", QSize(170, 125), 4.0 / 3.0, QSize(227, 167)},
        {"palette at 225 %: a half pixel up, a quarter down", QSize(170, 125), 2.25, QSize(383, 281)},
        {"palette at 300 %", QSize(170, 125), 3.0, QSize(510, 375)},
    };
    for (const FixedPixelsCase &c : cases)
        EXPECT_EQ(pixelsOfPoints(c.points, c.ratio), c.pixels) << c.what;
}
