/*
 * Asks the X server, through an X11Connection, for the RandR monitors of its root window and
 * returns the name of the first one that holds the pixel, read from that monitor's name atom; a
 * failed connection, no holder or a failed atom lookup gives nothing.
 */
#include "platform/monitor_under.h"

#include "platform/randr_monitors.h"
#include "platform/x11_connection.h"
#include "platform/xcb_reply.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace platform {

std::optional<QString> monitorNameAt(QPoint pixel)
{
    const X11Connection x;
    if (!x)
        return std::nullopt;
    const std::vector<RandrMonitor> monitors = randrMonitors(x.get(), x.root());
    // Overlapping monitors, such as copies of one output, resolve to the first in the order
    // randrMonitors returns.
    const auto holder = std::find_if(monitors.cbegin(), monitors.cend(),
                                     [pixel](const RandrMonitor &monitor) { return monitor.pixels.contains(pixel); });
    if (holder == monitors.cend())
        return std::nullopt;
    const auto name = ownReply(xcb_get_atom_name_reply(x.get(), xcb_get_atom_name(x.get(), holder->name), nullptr));
    if (!name)
        return std::nullopt;
    // The atom's name carries no NUL terminator, so its length is passed with it.
    return QString::fromUtf8(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
}

} // namespace platform
