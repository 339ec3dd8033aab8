/*
 * Checks platform::monitorOfScreen, which takes the monitors' pixel rectangles, a screen's
 * geometry in points and its pixels per point, and returns the monitor that screen stands for, or
 * none. A screen may fall a pixel short of its monitor after rounding (731 × 1.75 = 1279.25
 * against 1280) and still match; at a shared corner, the size picks between monitors.
 */
#include "platform/monitor_of_screen.h"

#include <gtest/gtest.h>

namespace {

struct ScreenCase {
    const char *name;
    QList<QRect> monitors;
    QRect screenPoints;
    // Pixels per point: 1920 pixels at 2.25 give 853 points.
    qreal ratio;
    std::optional<QRect> expected;
};

class MonitorOfScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(MonitorOfScreen, FindsTheMonitorThatTheScreenStandsFor)
{
    const ScreenCase &c = GetParam();
    EXPECT_EQ(platform::monitorOfScreen(c.monitors, c.screenPoints, c.ratio), c.expected);
}

// Pixel rectangles; Below starts where Left ends, at y 1024.
const QRect Left(0, 0, 1280, 1024), Right(1280, 0, 1920, 1200), Below(0, 1024, 1280, 800);

// Each instance is named after its case, so case names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorOfScreen,
    testing::Values(
        // 1280 / 1.75 = 731.4 points: the rounded screen would be 1279 pixels wide.
        ScreenCase{"OneAndThreeQuarters", {Left, Right}, QRect(0, 0, 731, 585), 1.75, Left},
        // 1920 / 2.25 = 853.3 points, on the right of a monitor at 1.
        ScreenCase{"TwoAndAQuarterBesideAnother", {Left, Right}, QRect(1280, 0, 853, 533), 2.25, Right},
        ScreenCase{"BelowAnother", {Left, Below}, QRect(0, 1024, 640, 400), 2.0, Below},
        ScreenCase{"WholePixels", {Left, Right}, QRect(1280, 0, 1920, 1200), 1.0, Right},
        // The same output shown whole and as its left half: the size decides.
        ScreenCase{"SameCornerLargest", {QRect(0, 0, 640, 1024), Left}, QRect(0, 0, 731, 585), 1.75, Left},
        ScreenCase{"SameCornerSmallest",
                   {Left, QRect(0, 0, 640, 1024)},
                   QRect(0, 0, 366, 585),
                   1.75,
                   QRect(0, 0, 640, 1024)},
        ScreenCase{"NoMonitorThere", {Left, Right}, QRect(100, 0, 731, 585), 1.75, std::nullopt},
        ScreenCase{"NoMonitorsListed", {}, QRect(0, 0, 1280, 800), 1.0, std::nullopt}),
    [](const testing::TestParamInfo<ScreenCase> &info) { return std::string(info.param.name); });

} // namespace
