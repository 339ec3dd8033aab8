#pragma once
#include <QRect>

#include <xcb/xcb.h>

#include <vector>

// The monitors that the X server lists through RandR 1.5, in its own pixels. Shared by the
// program and the screenshot command, which needs no more than xcb and Qt's core library.
namespace platform {

struct RandrMonitor {
    xcb_atom_t name = XCB_ATOM_NONE;
    QRect pixels;
    bool primary = false;            // flagged primary
    bool holdsPrimaryOutput = false; // one of its outputs is the screen's primary output
};

// Empty when the server has no RandR 1.5.
std::vector<RandrMonitor> randrMonitors(xcb_connection_t *connection, xcb_window_t root);

} // namespace platform
