/*
 * Checks that place moves a frame, and shrinks it if needed, so that it lies whole on the monitor
 * that holds most of it, or on the nearest one when none holds any of it. monitorOf gives that
 * monitor's index. Monitors of no size are skipped, and when none is left, place gives no value.
 */
#include "shared/whole_on_monitor.h"

#include <gtest/gtest.h>

TEST(WholeOnMonitor, PlacesTheFrameWholeOnItsMonitor)
{
    // A main monitor of 1280 x 800 and a second one of 1920 x 1200 to its right, in root pixels.
    const QRect Main(0, 0, 1280, 800);
    const QRect Side(1280, 0, 1920, 1200);
    struct Case {
        const char *what;
        QList<QRect> monitors;
        QRect frame;
        QRect placed;
    };
    // Worked cases: a frame 172 wide at x 1246 ends at 1418, which is 138 past the edge at 1280,
    // so it moves to 1280 - 172 = 1108. A frame from 1200 to 1462 has 80 pixels on Main and 182 on
    // Side, so it goes onto Side at 1280; from 1100 it has 180 on Main and moves back to 1280 -
    // 262 = 1018. A frame larger than its monitor is cut to the monitor's size, and below a panel
    // it moves down to y 30.
    const Case cases[] = {
        {"whole on the main monitor: left", {Main, Side}, QRect(100, 100, 172, 400), QRect(100, 100, 172, 400)},
        {"whole on the second monitor: left", {Main, Side}, QRect(2000, 700, 262, 160), QRect(2000, 700, 262, 160)},
        {"touching every edge of its monitor: left", {Main}, QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)},
        {"its second monitor unplugged, most of it past the right edge: back by as much",
         {Main},
         QRect(1246, 300, 172, 400),
         QRect(1108, 300, 172, 400)},
        {"wholly past the right edge of the only monitor: against that edge",
         {Main},
         QRect(2400, 900, 262, 160),
         QRect(1018, 640, 262, 160)},
        {"left of and above the monitor: against its first corner",
         {Main},
         QRect(-50, -20, 262, 160),
         QRect(0, 0, 262, 160)},
        {"across the edge between two monitors, more on the second: onto the second",
         {Main, Side},
         QRect(1200, 100, 262, 160),
         QRect(1280, 100, 262, 160)},
        {"across the edge between two monitors, more on the first: onto the first",
         {Main, Side},
         QRect(1100, 100, 262, 160),
         QRect(1018, 100, 262, 160)},
        {"below a shorter monitor, beside a taller one: onto the nearest",
         {Main, Side},
         QRect(1150, 900, 200, 100),
         QRect(1280, 900, 200, 100)},
        {"larger than its monitor, as a dialog in 200 % pixels: as large as the monitor",
         {Main},
         QRect(400, 100, 1400, 1000),
         QRect(0, 0, 1280, 800)},
        {"taller than its monitor: as tall, kept where it is across",
         {Main},
         QRect(400, 100, 630, 1000),
         QRect(400, 0, 630, 800)},
        {"wider than its monitor: as wide, its left edge on the monitor's",
         {QRect(0, 0, 800, 600)},
         QRect(300, 50, 1260, 400),
         QRect(0, 50, 800, 400)},
        {"a monitor shown again on another (a copy): whole on either, left",
         {Main, QRect(0, 0, 1024, 768)},
         QRect(900, 100, 262, 160),
         QRect(900, 100, 262, 160)},
        {"an area left to windows under a panel: below it",
         {QRect(0, 30, 1280, 770)},
         QRect(10, 0, 262, 160),
         QRect(10, 30, 262, 160)},
        {"a monitor of no size is no place", {QRect(), Main}, QRect(1300, 100, 100, 100), QRect(1180, 100, 100, 100)},
    };
    // Every case here has a monitor of some size, so place must return a value.
    for (const Case &c : cases) {
        const std::optional<QRect> placed = WholeOnMonitor::place(c.monitors, c.frame);
        ASSERT_TRUE(placed.has_value()) << c.what;
        EXPECT_EQ(*placed, c.placed) << c.what;
    }
}

TEST(WholeOnMonitor, NoMonitorNoPlace)
{
    EXPECT_FALSE(WholeOnMonitor::place({}, QRect(0, 0, 100, 100)).has_value());
    // A lone monitor of no size counts as no monitor.
    EXPECT_FALSE(WholeOnMonitor::place({QRect()}, QRect(0, 0, 100, 100)).has_value());
}

TEST(WholeOnMonitor, TheMonitorThatHoldsTheMost)
{
    // A main monitor of 1280 x 800 and a second one of 1920 x 1200 to its right, in root pixels.
    const QRect Main(0, 0, 1280, 800);
    const QRect Side(1280, 0, 1920, 1200);
    struct Case {
        const char *what;
        QRect frame;
        qsizetype monitor;
    };
    // With no overlap, the nearest monitor wins: a frame at x 3300 is 100 from Side, which ends at
    // 3200, and one at (300, 900) is 100 below Main but 880 left of Side.
    const Case cases[] = {
        {"on the main monitor", QRect(10, 10, 100, 100), 0},
        {"a little on the main monitor, most on the second", QRect(1270, 10, 100, 100), 1},
        {"on neither, right of the second", QRect(3300, 10, 100, 100), 1},
        {"on neither, below the main monitor", QRect(300, 900, 100, 100), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WholeOnMonitor::monitorOf({Main, Side}, c.frame), c.monitor) << c.what;
}
