#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QWidget>
#include <optional>

// Where a window lies in the server's own pixels. Qt gives a window's geometry in points,
// rounded to whole points: at a fractional ratio that is not the pixel the window starts on.
namespace platform {

// The window's inside in root-window pixels, when the native event is a change of its place or
// size that the X server announced; nothing for any other event, or off X11.
std::optional<QRect> configuredFrame(const QWidget &window, const QByteArray &eventType, const void *message);

// True when the native event is the X server's notice that the window was mapped: a window
// manager that maps the windows it manages has taken it by then. False off X11.
bool mappedNotice(const QWidget &window, const QByteArray &eventType, const void *message);

// The window's inside in root-window pixels as the X server has it now; nothing when the
// window has no native window yet, or off X11.
std::optional<QRect> currentFrame(const QWidget &window);

// The decorations that the window manager draws around the window (_NET_FRAME_EXTENTS), in
// pixels. A manager that does not say is asked through the server: the frame window that it put
// the window in, border included. Nothing before it has said or framed the window, or off X11.
std::optional<QMargins> frameExtents(const QWidget &window);

// The monitors of the X screen in root-window pixels; empty off X11 or without RandR 1.5.
QList<QRect> monitorPixels();

// Asks for the window's inside at exactly these root-window pixels, and tells the window manager
// that the window takes no other size: its least and its most size are that size, its resize step
// one pixel. The toolkit's own hints, from a size in points, may be a pixel off at a fractional
// ratio, and name a step of the ratio rounded (two pixels at 175 %), which a window manager
// rounds the size down to. Hints that already say so are left alone, so that the change that
// they would announce does not come back here. Nothing without a native window, or off X11.
void pinFrame(const QWidget &window, const QRect &pixels);

// Asks for the window's inside at exactly that many pixels wide and high, where it stands, and
// tells the window manager that it takes no other size, as pinFrame does; its place, and what
// the hints say of it, are left alone: the window may be moving. Nothing without a native window,
// or off X11.
void pinSize(const QWidget &window, const QSize &pixels);

// Has the toolkit look again at which monitor the window lies on, as it does when the window
// manager tells it that the window moved: a monitor laid out again, added or taken away under a
// window that stays where it is leaves the toolkit with the screen it knew, of another ratio.
// The notice is the window manager's own, telling where the window stands. Nothing without a
// native window, or off X11.
void reconsiderScreen(const QWidget &window);

// True when the native event announces a change of the window's size hints (WM_NORMAL_HINTS),
// which the toolkit writes again whenever the window's limits, place or size change.
bool sizeHintsChanged(const QWidget &window, const QByteArray &eventType, const void *message);

// Tells the window manager that the window's size goes by single pixels. The toolkit names a
// resize step of one point, three pixels at 300 %, and a window manager rounds the size down to
// such a step when it reads it and whenever the window asks anything of it, a mere raise
// included: a window of 200 pixels there becomes 198. Returns the step in pixels that the hints
// named, 0 when they already said so (they are then left alone), or without a native window, or
// off X11.
int stepByPixels(const QWidget &window);

// Asks for the window's inside to be that many pixels wide and high, where it stands.
void resizeFrame(const QWidget &window, const QSize &pixels);
// Asks for the window's inside at these root-window pixels, place and size. The window manager
// reads the place by the gravity the window's hints give: that of its inside (static gravity,
// which the toolkit gives most windows) or, for a window the toolkit placed frame and all, that
// of its frame's corner, which is then asked for.
void placeFrame(const QWidget &window, const QRect &pixels);

// The part of the window, in its own pixels, that the native event says the server has lost and
// must be painted again; nothing for any other event, or off X11.
std::optional<QRect> exposedArea(const QWidget &window, const QByteArray &eventType, const void *message);

// Puts the picture into the window at that place of its own pixels, beside what the toolkit
// flushes there: for the pixels of a window that the toolkit's buffer, sized in whole points,
// does not reach. Only for the servers of today, which hold a pixel of 24 or 32 bits in 32 in the
// host's byte order; nothing elsewhere, without a native window, or off X11.
void putPixels(const QWidget &window, const QImage &picture, const QPoint &at);

} // namespace platform
