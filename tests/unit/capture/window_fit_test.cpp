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
