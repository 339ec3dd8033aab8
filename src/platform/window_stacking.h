#pragma once
#include <QList>
#include <QtGlobal>

class QWidget;

namespace platform {

// The top-level windows of the X server as it stacks them, bottom first: the window manager's
// list of its clients (_NET_CLIENT_LIST_STACKING), else the root window's children. Empty when
// the program does not run on X11 (the offscreen tests).
QList<quintptr> windowStacking();

// Makes the floating window transient for `owner`, so that the window manager keeps it above
// that window, in whatever layer it lifts the owner to; with no owner, gives it back the toolkit's
// own transient-for (the program's client leader). A window manager lifts an undecorated window
// that covers its monitor above every other, floating ones included, while it is active; its
// transient windows rise with it. Nothing for a window without a native window, or off X11.
void setTransientFor(const QWidget &floating, const QWidget *owner);

} // namespace platform
