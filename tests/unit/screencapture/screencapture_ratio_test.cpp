// The ratio a capture is stamped with: the ratio Qt gives each monitor of an X desktop, and the
// monitor that holds the captured area. The expected ratios are those that Qt 6 reported for the
// same settings on an X server split into two monitors, LEFT and RIGHT (the rounding policies
// as Qt describes them).
#include "screen_ratio.h"

#include <gtest/gtest.h>

namespace {

using namespace screencapture;

const Monitor Left{QStringLiteral("LEFT"), QRect(0, 0, 1280, 1024), false};
const Monitor Right{QStringLiteral("RIGHT"), QRect(1280, 0, 1280, 1024), false};

struct RatioCase {
    const char *what;
    ScaleSettings settings;
    double left;
    double right;
};

ScaleSettings with(int xftDpi, const char *screenFactors = "", double scaleFactor = 1)
{
    ScaleSettings s;
    s.xftDpi = xftDpi;
    s.screenScaleFactors = QString::fromLatin1(screenFactors);
    s.scaleFactor = scaleFactor;
    return s;
}

ScaleSettings withFontDpi(int xftDpi, int fontDpi)
{
    ScaleSettings s = with(xftDpi);
    s.fontDpi = fontDpi;
    return s;
}

ScaleSettings withPolicy(int xftDpi, const char *policy)
{
    ScaleSettings s = with(xftDpi);
    s.roundingPolicy = QString::fromLatin1(policy);
    return s;
}

ScaleSettings withoutPlatformScaling(int xftDpi)
{
    ScaleSettings s = with(xftDpi);
    s.platformScaling = false;
    return s;
}

class MonitorRatios : public testing::TestWithParam<RatioCase> {};

// RIGHT is the primary monitor here, so it is screen 0 for the factors given by position.
TEST_P(MonitorRatios, AreThoseQtGives)
{
    const RatioCase &c = GetParam();
    const std::vector<Monitor> monitors = inScreenOrder({Left, Monitor{Right.name, Right.pixels, true}});
    ASSERT_EQ(monitors.front().name, QStringLiteral("RIGHT"));
    const std::vector<double> ratios = monitorRatios(monitors, c.settings);
    ASSERT_EQ(ratios.size(), 2u);
    EXPECT_DOUBLE_EQ(ratios[1], c.left) << c.what;
    EXPECT_DOUBLE_EQ(ratios[0], c.right) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MonitorRatios,
    testing::Values(RatioCase{"nothing set", with(0), 1, 1}, RatioCase{"QT_SCALE_FACTOR=2", with(0, "", 2), 2, 2},
                    RatioCase{"Xft.dpi 192", with(192), 2, 2}, RatioCase{"Xft.dpi 144", with(144), 1.5, 1.5},
                    RatioCase{"Xft.dpi 144, rounded", withPolicy(144, "Round"), 2, 2},
                    RatioCase{"Xft.dpi 120, rounded down", withPolicy(120, "RoundPreferFloor"), 1, 1},
                    RatioCase{"Xft.dpi 192 and QT_SCALE_FACTOR=1.5", with(192, "", 1.5), 3, 3},
                    RatioCase{"Xft.dpi 192, platform scaling off", withoutPlatformScaling(192), 1, 1},
                    RatioCase{"QT_FONT_DPI=96 over Xft.dpi 192", withFontDpi(192, 96), 1, 1},
                    RatioCase{"QT_FONT_DPI=192", withFontDpi(0, 192), 2, 2},
                    RatioCase{"mixed by name", with(0, "LEFT=1;RIGHT=2"), 1, 2},
                    RatioCase{"mixed by name over Xft.dpi", with(192, "LEFT=1;RIGHT=2"), 1, 2},
                    RatioCase{"one named", with(0, "RIGHT=3"), 1, 3}, RatioCase{"the other named", with(0, "LEFT=3"), 3, 1},
                    RatioCase{"by position", with(0, "1;2"), 2, 1},
                    RatioCase{"first by position over Xft.dpi", with(192, "3"), 2, 3},
                    RatioCase{"factors of 1 change nothing", with(192, "RIGHT=1"), 2, 2},
                    RatioCase{"factors of 1 by position change nothing", with(192, "1;1"), 2, 2},
                    RatioCase{"commas are no separator", with(192, "3,1.5"), 2, 2},
                    RatioCase{"names of no screen and bad numbers", with(0, "bogus=3;RIGHT=x"), 1, 1},
                    RatioCase{"named factor times QT_SCALE_FACTOR", with(144, "LEFT=1.5", 2), 3, 3}));

TEST(ScreenOrder, PutsQtsMainMonitorFirstAndMarksOnlyIt)
{
    const std::vector<Monitor> marked = inScreenOrder({Left, Monitor{Right.name, Right.pixels, true}});
    EXPECT_EQ(marked[0].name, QStringLiteral("RIGHT"));
    EXPECT_TRUE(marked[0].primary);
    EXPECT_EQ(marked[1].name, QStringLiteral("LEFT"));
    EXPECT_FALSE(marked[1].primary);
    const std::vector<Monitor> unmarked = inScreenOrder({Left, Right});
    EXPECT_EQ(unmarked[0].name, QStringLiteral("LEFT"));
    EXPECT_TRUE(unmarked[0].primary);
    EXPECT_TRUE(inScreenOrder({}).empty());
    // A monitor that holds the primary output without the flag is Qt's main screen, and the
    // factors given by position follow: the first goes to it.
    const std::vector<Monitor> holding = inScreenOrder({Left, Monitor{Right.name, Right.pixels, false, true}});
    EXPECT_EQ(holding[0].name, QStringLiteral("RIGHT"));
    EXPECT_TRUE(holding[0].primary);
    EXPECT_FALSE(holding[1].primary);
    const std::vector<double> ratios = monitorRatios(holding, with(0, "2;1"));
    EXPECT_DOUBLE_EQ(ratioForArea(holding, ratios, std::nullopt), 2);
    EXPECT_DOUBLE_EQ(ratioForArea(holding, ratios, Left.pixels), 1);
}

// LEFT at 2 and primary, RIGHT at 1.
TEST(RatioForArea, IsTheRatioOfTheMonitorHoldingTheArea)
{
    const std::vector<Monitor> monitors = inScreenOrder({Monitor{Left.name, Left.pixels, true}, Right});
    const std::vector<double> ratios{2, 1};
    struct Case {
        std::optional<QRect> area;
        double ratio;
    };
    const Case cases[] = {
        {std::nullopt, 2},               // the whole desktop: the main monitor's
        {QRect(100, 100, 300, 200), 2},  // a selection on the left
        {QRect(1400, 100, 300, 200), 1}, // a selection on the right
        {QRect(1100, 0, 400, 100), 1},   // across both, mostly on the right
        {QRect(1000, 0, 400, 100), 2},   // across both, mostly on the left
        {QRect(1280, 0, 1280, 1024), 1}, // the right monitor exactly
        {QRect(3000, 2000, 10, 10), 2},  // on no monitor: the main monitor's
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(ratioForArea(monitors, ratios, c.area), c.ratio) << (c.area ? c.area->x() : -1);
    EXPECT_DOUBLE_EQ(ratioForArea({}, {}, QRect(0, 0, 10, 10)), 1);
}

TEST(ScaleSettings, AreReadFromQtsVariables)
{
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCREEN_SCALE_FACTORS", "LEFT=1;RIGHT=2");
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "Round");
    qputenv("QT_FONT_DPI", "120");
    const ScaleSettings s = ScaleSettings::fromEnvironment(192);
    EXPECT_DOUBLE_EQ(s.scaleFactor, 2);
    EXPECT_FALSE(s.platformScaling);
    EXPECT_EQ(s.screenScaleFactors, QStringLiteral("LEFT=1;RIGHT=2"));
    EXPECT_EQ(s.roundingPolicy, QStringLiteral("Round"));
    EXPECT_EQ(s.fontDpi, 120);
    EXPECT_EQ(s.xftDpi, 192);
    for (const char *name : {"QT_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCREEN_SCALE_FACTORS",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI"})
        qunsetenv(name);
    const ScaleSettings plain = ScaleSettings::fromEnvironment(0);
    EXPECT_DOUBLE_EQ(plain.scaleFactor, 1);
    EXPECT_TRUE(plain.platformScaling);
    qputenv("QT_SCALE_FACTOR", "nonsense");
    EXPECT_DOUBLE_EQ(ScaleSettings::fromEnvironment(0).scaleFactor, 1);
    qunsetenv("QT_SCALE_FACTOR");
}

} // namespace
