#pragma once
#include "platform/x11_connection.h"

#include <QList>
#include <QString>

namespace platform {

// The top-level windows that the window manager lists (_NET_CLIENT_LIST) and that belong to
// one of these processes by _NET_WM_PID. A window that carries no _NET_WM_PID (older
// toolkits) is tied to the process of the client that made it, as the X-Resource extension
// tells it; when the server cannot tell, the window is left out. Never by its class: another
// run of the same program has the same class.
QList<xcb_window_t> windowsOfProcesses(const X11Connection &x, const QList<qint64> &pids);

// Asks the window manager to close, or to bring forward, a window (EWMH client messages, sent
// as a pager so that focus-stealing prevention lets them through).
void requestCloseWindow(const X11Connection &x, xcb_window_t window);
void requestActivateWindow(const X11Connection &x, xcb_window_t window);

} // namespace platform
