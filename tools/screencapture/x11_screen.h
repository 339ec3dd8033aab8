#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>
#include <optional>

struct xcb_connection_t;
struct xcb_visualtype_t;

namespace screencapture {

// The pointer's picture and where it stands, in root-window pixels.
struct PointerImage {
    QImage image;  // premultiplied ARGB
    QPoint topLeft; // the picture's top-left corner on the screen (position minus hot spot)
};

// The X screen reached through its own connection to the server named by DISPLAY.
class X11Screen {
public:
    // Nothing when the server cannot be reached.
    static std::unique_ptr<X11Screen> open();
    ~X11Screen();
    X11Screen(const X11Screen &) = delete;
    X11Screen &operator=(const X11Screen &) = delete;

    // What the unused top byte of each pixel holds.
    enum class TopByte {
        Opaque,   // 0xFF, as Qt expects of an RGB32 picture that it draws or converts
        AsServed, // whatever the server sent: enough for a picture only encoded, and quicker
    };
    // The whole root window: every monitor. A null image when the server refuses.
    QImage grabRoot(TopByte topByte = TopByte::Opaque) const;
    QRect rootGeometry() const;
    // The pointer's picture, when the server has the XFixes extension.
    std::optional<PointerImage> pointer() const;
    // Where the pointer stands, in root-window pixels.
    QPoint pointerPosition() const;
    // The frame (decorations included) of the topmost shown top-level window at this root
    // position, from the window manager's stacking list; nothing over the bare desktop.
    std::optional<QRect> windowFrameAt(const QPoint &rootPosition) const;

private:
    X11Screen(xcb_connection_t *connection, int screenNumber);
    std::optional<QRect> frameOf(unsigned window) const;
    // The root window through a shared memory segment; null when the server cannot share one.
    QImage grabShared(const xcb_visualtype_t &visual, TopByte topByte) const;

    xcb_connection_t *connection_;
    int screenNumber_;
    unsigned root_ = 0;
    unsigned stackingAtom_ = 0;
    unsigned frameExtentsAtom_ = 0;
    unsigned windowTypeAtom_ = 0;
    unsigned desktopTypeAtom_ = 0;
};

} // namespace screencapture
