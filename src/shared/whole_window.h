#pragma once
#include <QRect>

class QWidget;

// Every framed window of the program lies whole on a monitor when it opens and after every change
// of monitors, whatever the window manager did with it: on a monitor that went, the window manager
// leaves a window where it stood, mostly off the screen, and a window opened again at the place
// it was closed at may stand where no monitor is any longer.
namespace WholeWindow {

// From now on, every window of the program that is shown, dialogs included, is placed whole on a
// monitor when it opens; one that does not follow its monitor on its own follows it from then on
// (a dialog keeping its size in points, a plain window its pixels), and is placed whole again
// after every change of monitors. A window that places itself (a ScreenFollower of its own that
// leaves the placement to it) is left to itself; so is a window without a frame, which covers a
// monitor or is the toolkit's (a menu, a tooltip).
void keepEveryWindowWhole();

// Places the window whole on the monitor that holds the most of it, or the nearest one, at once
// and again at its next changes of place or size until the window manager has framed it there:
// the window manager's decorations are known only once it has, and it may place the window
// again. Nothing for a window hidden, minimised, maximised or full-screen, or off X11.
void placeWhole(QWidget &window);

// Where the window's inside, asked for at these root-window pixels, must go so that its frame,
// with the decorations that the window manager gives it (or gave a window of the program last,
// while it has none), lies whole on a monitor: the same pixels when it already does, or off X11.
QRect wholeOnMonitor(const QWidget &window, const QRect &inside);

} // namespace WholeWindow
