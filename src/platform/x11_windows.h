#pragma once
#include "platform/x11_connection.h"

#include <QList>
#include <QString>

namespace platform {

// The top-level windows that the window manager lists (_NET_CLIENT_LIST) and that belong to
// one of these processes by _NET_WM_PID. Windows that carry no _NET_WM_PID (older toolkits)
// are taken when their WM_CLASS names the program (fallbackClassName, compared whole).
QList<xcb_window_t> windowsOfProcesses(const X11Connection &x, const QList<qint64> &pids, const QString &fallbackClassName);

// Asks the window manager to close, or to bring forward, a window (EWMH client messages, sent
// as a pager so that focus-stealing prevention lets them through).
void requestCloseWindow(const X11Connection &x, xcb_window_t window);
void requestActivateWindow(const X11Connection &x, xcb_window_t window);

} // namespace platform
