/*
 * Finds an X connection and its root window: Qt's own connection when Qt runs on xcb, else a
 * private one to $DISPLAY that the destructor closes. Atoms are interned with only-if-exists set,
 * so a name the server has never seen comes back as XCB_ATOM_NONE rather than being created.
 */
#include "platform/x11_connection.h"
#include "platform/xcb_reply.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

xcb_connection_t *qtX11Connection()
{
    if (!qGuiApp)
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

const char *qtX11DisplayName()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->display() ? DisplayString(x11->display()) : nullptr;
}

X11Connection::X11Connection()
{
    int screenNumber = 0;
    connection_ = qtX11Connection();
    if (connection_) {
        // Qt connects to the default screen of $DISPLAY.
        char *host = nullptr;
        int displayNumber = 0;
        // With a null name the parser reads $DISPLAY, so ":0.1" gives screen 1. A result of 0
        // means it failed, and screen 0 is assumed.
        if (xcb_parse_display(nullptr, &host, &displayNumber, &screenNumber) == 0)
            screenNumber = 0;
        // The parser hands back an allocated host name that is not needed here.
        std::free(host);
    } else if (const char *display = std::getenv("DISPLAY"); display && *display) {
        connection_ = xcb_connect(nullptr, &screenNumber);
        // xcb_connect returns an errored connection rather than null, and that connection must
        // still be disconnected.
        if (xcb_connection_has_error(connection_)) {
            xcb_disconnect(connection_);
            connection_ = nullptr;
            return;
        }
        owned_ = true;
    } else {
        return;
    }
    // Steps through the setup's screens to the chosen number; if the server lists fewer, root_
    // stays XCB_WINDOW_NONE.
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (it.rem)
        root_ = it.data->root;
}

X11Connection::~X11Connection()
{
    if (owned_)
        xcb_disconnect(connection_);
}

xcb_atom_t X11Connection::atom(const char *name) const { return atoms({name}).front(); }

std::vector<xcb_atom_t> X11Connection::atoms(std::initializer_list<const char *> names) const
{
    std::vector<xcb_atom_t> found(names.size(), XCB_ATOM_NONE);
    if (!connection_)
        return found;
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(names.size());
    // Every request goes out before any reply is read, so the waits overlap.
    for (const char *name : names)
        cookies.push_back(xcb_intern_atom(connection_, 1, static_cast<uint16_t>(std::strlen(name)), name));
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        const auto reply = ownReply(xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        // A failed request leaves its entry XCB_ATOM_NONE.
        if (reply)
            found[i] = reply->atom;
    }
    return found;
}

} // namespace platform
