#include "platform/window_frame.h"

#include <gtest/gtest.h>

using platform::FrameWish;
using platform::motifHints;
using platform::wantsBareFrame;

TEST(WindowFrame, OnlyFramedWindowsThatNameTheirButtonsAskForABareFrame)
{
    const Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const struct {
        Qt::WindowFlags flags;
        bool bare;
    } cases[] = {
        {Qt::Tool | Qt::WindowStaysOnTopHint | titled | Qt::WindowCloseButtonHint, true}, // the palette
        {Qt::Window | titled, true},                                                     // the veil as a window
        {Qt::Window | Qt::FramelessWindowHint, false},                                   // the full-screen veil
        {Qt::Window, false},                                          // the window manager's own buttons
        {Qt::Dialog | titled | Qt::WindowStaysOnTopHint, true},       // the about window
        {Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
         false},                                                      // a message box
        {Qt::Dialog | titled | Qt::WindowMinimizeButtonHint, false},
        {Qt::Window | titled | Qt::WindowMinimizeButtonHint, false},  // asks for a minimise button
        {Qt::Tool | titled | Qt::WindowMaximizeButtonHint, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wantsBareFrame(c.flags), c.bare) << c.flags.toInt();
}

TEST(WindowFrame, MotifHintsNameExactlyTheFunctionsAndDecorationsAsked)
{
    // Words: flags (functions and decorations given), functions, decorations, input mode, status.
    // Functions: resize 2, move 4, close 32. Decorations: border 2, resize handles 4, title 8,
    // menu 16. Minimise and maximise are never asked for.
    const struct {
        FrameWish wish;
        std::uint32_t functions;
        std::uint32_t decorations;
    } cases[] = {
        {{true, false}, 4 | 32, 2 | 8 | 16}, // palette, preferences, key code: close box only
        {{false, true}, 2 | 4, 2 | 4 | 8},   // the veil: movable and resizable, no button
        {{false, false}, 4, 2 | 8},
        {{true, true}, 2 | 4 | 32, 2 | 4 | 8 | 16},
    };
    for (const auto &c : cases) {
        const auto hints = motifHints(c.wish);
        EXPECT_EQ(hints[0], 3u);
        EXPECT_EQ(hints[1], c.functions);
        EXPECT_EQ(hints[2], c.decorations);
        EXPECT_EQ(hints[3], 0u);
        EXPECT_EQ(hints[4], 0u);
    }
}
