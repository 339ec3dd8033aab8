// The X server's side of the stamp ratio: its monitors (RandR) and its Xft.dpi resource.
#include "screen_ratio.h"
#include "platform/xcb_reply.h"

#include "platform/randr_monitors.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>

#include <cstdlib>
#include <memory>

namespace screencapture {
namespace {

// Closes the connection on every return of readX11Desktop, the early ones included; a null handle
// is left alone.
struct Connection {
    xcb_connection_t *handle = nullptr;
    ~Connection()
    {
        if (handle)
            xcb_disconnect(handle);
    }
};

// An empty name when the server gives no reply; such a monitor matches no named entry, since named
// entries are never empty.
QString atomName(xcb_connection_t *connection, xcb_atom_t atom)
{
    const auto reply =
        platform::ownReply(xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    if (!reply)
        return {};
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// The monitors that RandR 1.5 lists, with their names; empty when the server has none or no RandR.
std::vector<Monitor> randrMonitors(xcb_connection_t *connection, xcb_window_t root)
{
    // One round trip per monitor to turn its name atom into text; the primary flags are kept as
    // read.
    std::vector<Monitor> monitors;
    for (const platform::RandrMonitor &monitor : platform::randrMonitors(connection, root))
        monitors.push_back({atomName(connection, monitor.name), monitor.pixels, monitor.primary,
                            monitor.holdsPrimaryOutput});
    return monitors;
}

// Xft.dpi from the resources that xrdb loaded into the first screen's root window, as Qt reads it.
int xftDpi(xcb_connection_t *connection)
{
    // The first screen of the setup, not the one DISPLAY names.
    const xcb_screen_t *first = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!first)
        return 0;
    // Delete flag 0 leaves the property in place; the length is counted in four-byte units, so up
    // to 4 MiB of resources are read.
    const auto reply = platform::ownReply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, first->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20),
        nullptr));
    if (!reply)
        return 0;
    const QByteArray resources(static_cast<const char *>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
    for (const QByteArray &line : resources.split('\n')) {
        if (!line.startsWith("Xft.dpi:"))
            continue;
        bool ok = false;
        // mid(8) skips the eight characters of "Xft.dpi:"; only the first such line counts, and a
        // non-number or 0 there ends the search with 0.
        const int dpi = line.mid(8).trimmed().toInt(&ok);
        return ok && dpi > 0 ? dpi : 0;
    }
    return 0;
}

} // namespace

std::optional<X11Desktop> readX11Desktop()
{
    int screenNumber = 0;
    // A null display name makes xcb use DISPLAY and fill in its screen number.
    Connection connection{xcb_connect(nullptr, &screenNumber)};
    if (!connection.handle || xcb_connection_has_error(connection.handle))
        return std::nullopt;
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection.handle));
    // Walks to DISPLAY's screen; a number beyond the server's screens gives nothing.
    for (int i = 0; roots.rem && i < screenNumber; ++i)
        xcb_screen_next(&roots);
    if (!roots.rem)
        return std::nullopt;
    const xcb_screen_t &screen = *roots.data;

    X11Desktop desktop;
    desktop.monitors = randrMonitors(connection.handle, screen.root);
    // One monitor over the whole root window, flagged primary so that ratioForArea falls back on
    // it.
    if (desktop.monitors.empty())
        desktop.monitors.push_back({QStringLiteral("screen"), QRect(0, 0, screen.width_in_pixels, screen.height_in_pixels),
                                    true});
    desktop.xftDpi = xftDpi(connection.handle);
    return desktop;
}

double stampRatio(const std::optional<QRect> &area)
{
    const std::optional<X11Desktop> desktop = readX11Desktop();
    if (!desktop)
        return 1;
    // Ordered once and used for both calls, so the ratios line up with the monitors ratioForArea
    // indexes.
    const std::vector<Monitor> monitors = inScreenOrder(desktop->monitors);
    return ratioForArea(monitors, monitorRatios(monitors, ScaleSettings::fromEnvironment(desktop->xftDpi)), area);
}

} // namespace screencapture
