#pragma once
#include "x11_grab.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace screencapture {

// The X screen reached through its own connection to the server named by DISPLAY.
class X11Screen {
public:
    // Nothing when the server cannot be reached.
    static std::unique_ptr<X11Screen> open();
    ~X11Screen();
    X11Screen(const X11Screen &) = delete;
    X11Screen &operator=(const X11Screen &) = delete;

    // The whole root window: every monitor. A null image when the server refuses.
    QImage grabRoot() const;
    QRect rootGeometry() const;
    // The pointer's picture, when the server has the XFixes extension.
    std::optional<PointerWords> pointer() const;
    // Where the pointer stands, in root-window pixels.
    QPoint pointerPosition() const;
    // The frame (decorations included) of the topmost shown top-level window at this root
    // position, from the window manager's stacking list; nothing over the bare desktop.
    std::optional<QRect> windowFrameAt(const QPoint &rootPosition) const;

private:
    X11Screen(XcbConnection connection, int screenNumber);
    std::optional<QRect> frameOf(unsigned window) const;

    XcbConnection connection_;
    int screenNumber_;
    unsigned root_ = 0;
    unsigned stackingAtom_ = 0;
    unsigned frameExtentsAtom_ = 0;
    unsigned windowTypeAtom_ = 0;
    unsigned desktopTypeAtom_ = 0;
};

} // namespace screencapture
