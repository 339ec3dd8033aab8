#include "capture/window_fit.h"

#include "capture/controls_layout.h"

#include <gtest/gtest.h>

using WindowFit::keepWhole;

// The capture window (710 x 519 points with its menu bar, at least 710 x 319) under a title bar
// of 20 points and borders of 1.
TEST(WindowFit, KeepsTheFrameOnTheAvailableArea)
{
    const QMargins frame(1, 20, 1, 1);
    const QSize minimum(710, 319);
    struct Case {
        const char *what;
        QRect client;
        QRect available;
        QRect fitted;
        int minimumWidth;
    };
    const Case cases[] = {
        {"already whole", QRect(100, 100, 710, 519), QRect(0, 0, 1280, 1024), QRect(100, 100, 710, 519), 710},
        {"off the bottom: moved up", QRect(100, 600, 710, 519), QRect(0, 0, 1280, 1024), QRect(100, 504, 710, 519), 710},
        {"off the right: moved left", QRect(900, 100, 710, 519), QRect(0, 0, 1280, 1024), QRect(569, 100, 710, 519), 710},
        {"above the top: moved down", QRect(100, 0, 710, 519), QRect(0, 30, 1280, 994), QRect(100, 50, 710, 519), 710},
        // A 1280 x 1024 monitor at ratio 2: 640 x 512 points.
        {"too tall: shrunk", QRect(0, 100, 710, 519), QRect(0, 0, 640, 512), QRect(1, 20, 638, 491), 638},
        {"on the second monitor", QRect(1300, 100, 710, 519), QRect(1280, 0, 640, 512), QRect(1281, 20, 638, 491), 638},
        {"never under the minimum height", QRect(0, 0, 710, 519), QRect(0, 0, 800, 300), QRect(1, 20, 710, 319), 710},
        {"larger than the screen: shrunk", QRect(0, 0, 2000, 1500), QRect(0, 0, 1280, 1024), QRect(1, 20, 1278, 1003), 710},
    };
    for (const Case &c : cases) {
        const WindowFit::Fit fit = keepWhole(c.client, frame, c.available, minimum);
        EXPECT_EQ(fit.client, c.fitted) << c.what;
        EXPECT_EQ(fit.minimumWidth, c.minimumWidth) << c.what;
    }
}

TEST(WindowFit, AtARatioThatIsNotWholeTheAreaEndsOnAWholePixel)
{
    EXPECT_EQ(WindowFit::onWholePixels(QRect(0, 0, 427, 320), 1.5), QRect(0, 0, 426, 319));
    EXPECT_EQ(WindowFit::onWholePixels(QRect(1280, 0, 1093, 614), 1.25), QRect(1280, 0, 1092, 613));
    EXPECT_EQ(WindowFit::onWholePixels(QRect(0, 0, 640, 512), 2), QRect(0, 0, 640, 512));
    EXPECT_EQ(WindowFit::onWholePixels(QRect(0, 0, 1920, 1080), 1), QRect(0, 0, 1920, 1080));
}

// The capture window opened at its design size on monitors of every shape, as the window places
// itself: under a title bar of 20 points and borders of 1, with a menu bar of 22. Every control
// lies whole on the monitor, also where the monitor is lower than the design's smallest window.
TEST(WindowFit, EveryControlOfTheCaptureWindowLiesWholeOnTheMonitor)
{
    const QMargins frame(1, 20, 1, 1);
    constexpr int bar = 22;
    const WindowFit::MinimumAt minimumAt = [](int width, int roomHeight) {
        return QSize(ControlsLayout::minimumWidth(), ControlsLayout::smallestHeight(width, roomHeight - bar) + bar);
    };
    struct Case {
        const char *what;
        QRect monitor; // in points
        int canvasAtLeast;
    };
    const Case cases[] = {
        {"640 x 480 at 150 %", {0, 0, 427, 320}, 24},
        {"800 x 600 at 200 %", {0, 0, 400, 300}, 24},
        {"480 x 800 at 200 %", {0, 0, 240, 400}, 24},
        {"224 x 300, the smallest", {0, 0, 224, 300}, 24},
        {"640 x 1024 at 200 %", {0, 0, 320, 512}, 24},
        {"1280 x 1024 at 200 %", {0, 0, 640, 512}, 194},
        {"1366 x 768 at 125 %, right of another", {1920, 0, 1093, 614}, 194},
        {"1920 x 1080", {0, 0, 1920, 1080}, 194},
    };
    for (const Case &c : cases) {
        const QRect client(c.monitor.topLeft() + QPoint(50, 50), QSize(710, 500 + bar));
        const WindowFit::Fit fit = keepWhole(client, frame, c.monitor, minimumAt);
        EXPECT_TRUE(c.monitor.contains(fit.client.marginsAdded(frame))) << c.what;
        EXPECT_LE(fit.minimumHeight, fit.client.height()) << c.what;
        const QSize content(fit.client.width(), fit.client.height() - bar);
        const ControlsLayout::Places places = ControlsLayout::layOut(content);
        for (const QRect &control : places)
            EXPECT_TRUE(QRect(QPoint(0, 0), content).contains(control)) << c.what;
        EXPECT_GE(ControlsLayout::place(places, ControlsLayout::Control::CanvImg).height(), c.canvasAtLeast) << c.what;
    }
}

// What a monitor leaves the content: its available area less the title bar, the lower border
// and the menu bar.
TEST(WindowFit, TheRoomOfAMonitorIsItsHeightLessTheFrameAndTheMenuBar)
{
    struct Case {
        const char *what;
        QRect available; // in points, on whole pixels
        QMargins frame;  // in points, rounded up
        int bar;
        int room;
    };
    const Case cases[] = {
        {"1280 x 1024 at 100 %", {0, 0, 1280, 1024}, {1, 20, 1, 1}, 22, 981},
        {"640 x 480 at 150 %, right of it", {1280, 0, 426, 319}, {1, 14, 1, 1}, 22, 282},
        {"1280 x 720 at 200 %", {1920, 0, 640, 360}, {1, 10, 1, 1}, 22, 327},
        {"a panel above", {0, 30, 1920, 1050}, {1, 20, 1, 1}, 22, 1007},
        {"no frame yet, no menu bar", {0, 0, 224, 300}, {}, 0, 300},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowFit::contentRoom(c.available, c.frame, c.bar), c.room) << c.what;
}

// The capture window placed on one monitor and dragged onto another: it keeps its size in points
// where the new monitor lets it, and is fitted to the new monitor's room, worked out again, as
// it would be had it opened there. Every control then lies whole on the new monitor.
TEST(WindowFit, AWindowMovedOntoAnotherMonitorLiesWholeThereWithEveryControl)
{
    constexpr int bar = 22;
    struct Case {
        const char *what;
        QSize inside;      // the size in points that the window had on the monitor it left
        QRect monitor;     // the new monitor's available area, in points on whole pixels
        QMargins frame;    // the frame there, in points
        QPoint droppedAt;  // where the user let go of it
        int canvasAtLeast; // the canvas's height there
    };
    const Case cases[] = {
        {"design size onto 640 x 480 at 150 %", {710, 519}, {1280, 0, 426, 319}, {1, 14, 1, 1}, {1290, 10}, 24},
        {"design size onto 1280 x 720 at 200 %", {710, 519}, {1920, 0, 640, 360}, {1, 10, 1, 1}, {1930, 10}, 24},
        {"maximised on 1920 x 1200 onto 1280 x 720 at 200 %",
         {1918, 1159},
         {1920, 0, 640, 360},
         {1, 10, 1, 1},
         {1920, 0},
         24},
        {"fitted at 200 % back onto 1280 x 1024 at 100 %", {638, 347}, {0, 0, 1280, 1024}, {1, 20, 1, 1}, {100, 100}, 194},
        {"design size onto 224 x 300, the smallest", {710, 519}, {0, 0, 224, 300}, {1, 20, 1, 1}, {50, 50}, 24},
        {"dropped half off a portrait monitor at 300 %", {710, 519}, {0, 0, 360, 640}, {1, 7, 1, 1}, {200, 400}, 24},
    };
    for (const Case &c : cases) {
        const int room = WindowFit::contentRoom(c.monitor, c.frame, bar);
        const WindowFit::MinimumAt minimumAt = [room](int width, int) {
            return QSize(ControlsLayout::minimumWidth(), ControlsLayout::smallestHeight(width, room) + bar);
        };
        const WindowFit::Fit fit = keepWhole(QRect(c.droppedAt, c.inside), c.frame, c.monitor, minimumAt);
        EXPECT_TRUE(c.monitor.contains(fit.client.marginsAdded(c.frame))) << c.what;
        EXPECT_LE(fit.client.width(), c.inside.width()) << c.what;
        EXPECT_LE(fit.minimumHeight, fit.client.height()) << c.what;
        const QSize content(fit.client.width(), fit.client.height() - bar);
        const ControlsLayout::Places places = ControlsLayout::layOut(content);
        for (const QRect &control : places)
            EXPECT_TRUE(QRect(QPoint(0, 0), content).contains(control)) << c.what;
        EXPECT_GE(ControlsLayout::place(places, ControlsLayout::Control::CanvImg).height(), c.canvasAtLeast) << c.what;
    }
}
