#include "platform/window_frame.h"

#include <gtest/gtest.h>

using platform::FrameWish;
using platform::motifHints;
using platform::wantsBareFrame;

TEST(WindowFrame, ModalWindowsAndFramedWindowsThatNameTheirButtonsAskForABareFrame)
{
    const Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags ownButtons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const Qt::WindowFlags windowButtons = ownButtons | Qt::WindowMinMaxButtonsHint;
    const struct {
        Qt::WindowFlags flags;
        Qt::WindowModality modality;
        bool bare;
    } cases[] = {
        {Qt::Tool | Qt::WindowStaysOnTopHint | titled | Qt::WindowCloseButtonHint, Qt::NonModal, true}, // the palette
        {Qt::Window | titled, Qt::NonModal, true},                                    // the veil as a window
        {Qt::Window | Qt::FramelessWindowHint, Qt::NonModal, false},                  // the full-screen veil
        {Qt::Window, Qt::NonModal, false},                                            // the window manager's own buttons
        {Qt::Window | windowButtons, Qt::NonModal, false},                            // the capture window
        {Qt::Dialog | titled | Qt::WindowStaysOnTopHint, Qt::ApplicationModal, true}, // the about window
        {Qt::Dialog | titled | Qt::WindowStaysOnTopHint, Qt::NonModal, true},
        {Qt::Dialog | ownButtons, Qt::NonModal, false}, // a modeless dialog
        // Message boxes, file dialogs and the colour picker: modal, the window manager's buttons.
        {Qt::Dialog | ownButtons | Qt::WindowStaysOnTopHint, Qt::ApplicationModal, true},
        {Qt::Dialog | ownButtons, Qt::WindowModal, true},
        {Qt::Window | windowButtons, Qt::ApplicationModal, true}, // asks for them, but modal
        {Qt::Dialog | Qt::FramelessWindowHint, Qt::ApplicationModal, false},
        {Qt::Popup, Qt::ApplicationModal, false},
        {Qt::Dialog | titled | Qt::WindowMinimizeButtonHint, Qt::NonModal, false},
        {Qt::Window | titled | Qt::WindowMinimizeButtonHint, Qt::NonModal, false}, // asks for a minimise button
        {Qt::Tool | titled | Qt::WindowMaximizeButtonHint, Qt::NonModal, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wantsBareFrame(c.flags, c.modality), c.bare) << c.flags.toInt() << " modality " << c.modality;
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
