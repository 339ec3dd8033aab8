/*
 * Tells whether a compositing manager owns the _NET_WM_CM_S selection of the default screen. The
 * answer is Unknown when there is no X connection or the owner query gets no reply.
 */
#include "platform/compositor.h"

#include "platform/x11_connection.h"
#include "platform/xcb_reply.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace platform {

Compositing compositing()
{
    const X11Connection connection;
    if (!connection)
        return Compositing::Unknown;

    char *host = nullptr;
    int displayNumber = 0;
    int screenNumber = 0;
    // When the display name cannot be parsed, screen 0 is asked about.
    if (xcb_parse_display(nullptr, &host, &displayNumber, &screenNumber) == 0)
        screenNumber = 0;
    std::free(host);

    // Example: on display ":0.1" the selection asked about is _NET_WM_CM_S1.
    const std::string selection = "_NET_WM_CM_S" + std::to_string(screenNumber);
    const xcb_atom_t atom = connection.atom(selection.c_str());
    // The atom is only looked up: when no compositing manager ever made it, none owns it.
    if (atom == XCB_ATOM_NONE)
        return Compositing::Absent;
    const auto cookie = xcb_get_selection_owner(connection.get(), atom);
    const auto reply = ownReply(xcb_get_selection_owner_reply(connection.get(), cookie, nullptr));
    if (!reply)
        return Compositing::Unknown;
    return reply->owner != XCB_WINDOW_NONE ? Compositing::Present : Compositing::Absent;
}

} // namespace platform
