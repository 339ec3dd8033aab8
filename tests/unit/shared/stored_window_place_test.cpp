// The place kept for a closed window, checked against the monitors there are now.
#include "shared/stored_window_place.h"

#include <gtest/gtest.h>

namespace {

using StoredWindowPlace::Screen;

struct Case {
    const char *what;
    QPoint stored;
    QList<QRect> monitors;
    QList<Screen> screens;
    QPoint expected;
};

} // namespace

TEST(StoredWindowPlace, AClosedWindowIsKeptWholeOnAMonitorThereIsNow)
{
    const QSize size(260, 88);
    const QMargins decorations(1, 20, 1, 1);
    const QRect main(0, 0, 1280, 800);
    const QRect side(1280, 0, 1920, 1200);
    const QList<Screen> mainOnly{{main, 1.0}};
    const QList<Screen> both{{main, 1.0}, {side, 1.0}};
    // A 3840x2400-pixel monitor at 200 %: 1920x1200 points from its first pixel.
    const QRect sideAt200Pixels(1280, 0, 3840, 2400);
    const QList<Screen> withSideAt200{{main, 1.0}, {QRect(1280, 0, 1920, 1200), 2.0}};
    const Case cases[] = {
        {"whole on the main monitor: kept as it is", {100, 100}, {main}, mainOnly, {100, 100}},
        {"whole on the second monitor, still there", {2001, 320}, {main, side}, both, {2001, 320}},
        {"closed on a monitor unplugged since", {2001, 320}, {main}, mainOnly, {1280 - 1 - 260, 320}},
        {"closed below the monitor left", {100, 1100}, {main}, mainOnly, {100, 800 - 1 - 88}},
        {"its title bar above the monitor", {100, 5}, {main}, mainOnly, {100, 20}},
        {"left of every monitor", {-500, 300}, {main}, mainOnly, {1, 300}},
        {"across two monitors: onto the one holding most of it", {1200, 300}, {main, side}, both, {1281, 300}},
        {"no monitors: kept as it is", {2001, 320}, {}, mainOnly, {2001, 320}},
        {"no screens known: read as pixels", {2001, 320}, {main}, {}, {1280 - 1 - 260, 320}},
        // On a 200 % monitor a place is read from that monitor's first pixel, two pixels a point.
        {"whole on a monitor at 200 %", {1500, 300}, {main, sideAt200Pixels}, withSideAt200, {1500, 300}},
        {"closed at 200 % on a monitor gone since: read as the main monitor reads it",
         {1500, 300},
         {main},
         {{main, 1.0}},
         {1280 - 1 - 260, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StoredWindowPlace::wholePlace(c.stored, size, decorations, c.monitors, c.screens), c.expected);
    }
}

// Onto a monitor at 200 %, the window takes twice its points in pixels: it is placed whole at
// that size, and its place read back in that monitor's points.
TEST(StoredWindowPlace, OntoAMonitorOfAnotherRatioTheWindowTakesItsSize)
{
    const QRect main(0, 0, 1280, 800);
    const QRect sidePixels(1280, 0, 1000, 600);
    const QList<Screen> screens{{main, 1.0}, {QRect(1280, 0, 500, 300), 2.0}};
    // Kept at 2150 points, on no screen, it is read at 100 % and lies mostly on the second
    // monitor; there it is 520 pixels wide, so its inside starts at pixel 2280 - 1 - 520 = 1759,
    // 479 pixels from that monitor's first: 240 points.
    const QPoint placed = StoredWindowPlace::wholePlace({2150, 100}, {260, 88}, {1, 20, 1, 1}, {main, sidePixels}, screens);
    EXPECT_EQ(placed, QPoint(1280 + 240, 50));
}
