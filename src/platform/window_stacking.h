#pragma once
#include <QList>
#include <QtGlobal>

namespace platform {

// The top-level windows of the X server as it stacks them, bottom first: the window manager's
// list of its clients (_NET_CLIENT_LIST_STACKING), else the root window's children. Empty when
// the program does not run on X11 (the offscreen tests).
QList<quintptr> windowStacking();

} // namespace platform
