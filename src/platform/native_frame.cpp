#include "platform/native_frame.h"

#include "platform/randr_monitors.h"
#include "platform/x11_connection.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> own(Reply *reply)
{
    return {reply, &std::free};
}

xcb_window_t nativeWindow(const QWidget &window)
{
    return window.testAttribute(Qt::WA_WState_Created) ? static_cast<xcb_window_t>(window.winId())
                                                       : xcb_window_t{XCB_WINDOW_NONE};
}

} // namespace

std::optional<QRect> currentFrame(const QWidget &window)
{
    xcb_connection_t *connection = qtX11Connection();
    const xcb_window_t id = nativeWindow(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return std::nullopt;
    const auto geometry = own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return std::nullopt;
    const auto place = own(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!place)
        return std::nullopt;
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

std::optional<QRect> configuredFrame(const QWidget &window, const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return std::nullopt;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
        return std::nullopt;
    const auto *configure = static_cast<const xcb_configure_notify_event_t *>(message);
    if (configure->window != nativeWindow(window))
        return std::nullopt;
    // The window manager's own notice gives root coordinates; the server's, those within the
    // frame that the window manager put around the window.
    if (event->response_type & 0x80)
        return QRect(configure->x, configure->y, configure->width, configure->height);
    return currentFrame(window);
}

std::optional<QMargins> frameExtents(const QWidget &window)
{
    const xcb_window_t id = nativeWindow(window);
    const X11Connection x;
    if (!x || id == XCB_WINDOW_NONE)
        return std::nullopt;
    const xcb_atom_t extents = x.atom("_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    const auto reply =
        own(xcb_get_property_reply(x.get(), xcb_get_property(x.get(), 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

QList<QRect> monitorPixels()
{
    const X11Connection x;
    if (!x)
        return {};
    QList<QRect> monitors;
    for (const RandrMonitor &monitor : randrMonitors(x.get(), x.root()))
        monitors.append(monitor.pixels);
    return monitors;
}

} // namespace platform
