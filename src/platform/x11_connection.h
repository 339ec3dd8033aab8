#pragma once
#include <xcb/xcb.h>

#include <initializer_list>
#include <vector>

namespace platform {

// The X connection to talk to: the application's own when Qt runs on xcb, else a private
// one to $DISPLAY (closed with this object), else none (offscreen without a display).
class X11Connection {
public:
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection &) = delete;
    X11Connection &operator=(const X11Connection &) = delete;

    xcb_connection_t *get() const { return connection_; }
    xcb_window_t root() const { return root_; }
    explicit operator bool() const { return connection_ != nullptr; }

    // The atom of this name, or XCB_ATOM_NONE.
    xcb_atom_t atom(const char *name) const;
    // The atoms of these names, in their order, asked for together: one wait for the server
    // instead of one for each name.
    std::vector<xcb_atom_t> atoms(std::initializer_list<const char *> names) const;

private:
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    bool owned_ = false;
};

// The connection of the running Qt application when it is on X11; no private connection.
xcb_connection_t *qtX11Connection();

// The name of the display that the running Qt application is on (its -display argument, else
// $DISPLAY), for a connection of one's own to the same server; null off X11.
const char *qtX11DisplayName();

} // namespace platform
