/*
 * Lists the X server's RandR monitors with their names, pixels and primary marks, and finds one by
 * name. When no monitor has the name, it falls back to the main monitor chosen by the same rule as
 * Qt.
 */
#include "platform/monitor_named.h"
#include "platform/xcb_reply.h"

#include "platform/randr_monitors.h"
#include "platform/x11_connection.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace platform {

std::optional<NamedMonitor> namedOrMain(const std::vector<NamedMonitor> &monitors, const QString &name)
{
    // The first monitor with that name wins; an empty name also matches monitors whose name could
    // not be read.
    const auto named = std::find_if(monitors.cbegin(), monitors.cend(),
                                    [&name](const NamedMonitor &monitor) { return monitor.name == name; });
    if (named != monitors.cend())
        return *named;
    std::vector<MonitorMarks> marks;
    marks.reserve(monitors.size());
    for (const NamedMonitor &monitor : monitors)
        marks.push_back(monitor.marks);
    const std::ptrdiff_t main = mainMonitor(marks);
    // An empty list gives -1 from mainMonitor, and so nothing.
    if (main < 0 || static_cast<std::size_t>(main) >= monitors.size())
        return std::nullopt;
    return monitors[static_cast<std::size_t>(main)];
}

std::vector<NamedMonitor> namedMonitors()
{
    const X11Connection x;
    // Off X11, or without a connection, the list is empty.
    if (!x)
        return {};
    const std::vector<RandrMonitor> listed = randrMonitors(x.get(), x.root());
    // Every name asked for at once: one wait for the server.
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    cookies.reserve(listed.size());
    for (const RandrMonitor &monitor : listed)
        cookies.push_back(xcb_get_atom_name(x.get(), monitor.name));
    std::vector<NamedMonitor> monitors;
    monitors.reserve(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // A failed reply gives an empty name rather than dropping the monitor, so the result keeps
        // the server's order and stays aligned with cookies and listed.
        const auto name = ownReply(xcb_get_atom_name_reply(x.get(), cookies[i], nullptr));
        monitors.push_back({name ? QString::fromUtf8(xcb_get_atom_name_name(name.get()),
                                                     xcb_get_atom_name_name_length(name.get()))
                                 : QString(),
                            listed[i].pixels, MonitorMarks{listed[i].primary, listed[i].holdsPrimaryOutput}});
    }
    return monitors;
}

} // namespace platform
