#include "capture/window_fit.h"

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
