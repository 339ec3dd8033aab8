/*
 * Finds the managed windows that belong to given processes, and asks the window manager to close
 * or activate a window. A window's process comes from its _NET_WM_PID. When that is absent it
 * comes from the X-Resource extension, and the server is asked whether it supports that at most
 * once for each search. Closing and activating are EWMH client messages sent to the root and
 * marked as coming from a pager.
 */
#include "platform/x11_windows.h"
#include "platform/xcb_reply.h"

#include <xcb/res.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {
namespace {

using PropertyReply = XcbReply<xcb_get_property_reply_t>;

PropertyReply property(const X11Connection &x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // The property is not deleted. A type that differs from the property's own gives a reply with
    // an empty value.
    const auto cookie = xcb_get_property(x.get(), 0, window, name, type, 0, 1u << 16);
    return ownReply(xcb_get_property_reply(x.get(), cookie, nullptr));
}

std::optional<qint64> windowPid(const X11Connection &x, xcb_window_t window, xcb_atom_t pidAtom)
{
    const PropertyReply reply = property(x, window, pidAtom, XCB_ATOM_CARDINAL);
    // A property that is missing, of another type or shorter than one 32-bit value gives no pid.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

// Whether the server can name the process of a client (X-Resource 1.2 and later).
bool serverKnowsClientPids(const X11Connection &x)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(x.get(), &xcb_res_id);
    if (!extension || !extension->present)
        return false;
    // Asks with 1.2 as the client's version and compares the server's answer: 1.1 fails, while 1.2
    // or 2.0 passes.
    const auto version = ownReply(xcb_res_query_version_reply(x.get(), xcb_res_query_version(x.get(), 1, 2), nullptr));
    return version && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
}

// The process of the client that made this window, as the server saw it connect: only for a
// local client, and none when the server cannot tell.
std::optional<qint64> clientPid(const X11Connection &x, xcb_window_t window)
{
    // Any resource id of a client names that client.
    const xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const auto reply =
        ownReply(xcb_res_query_client_ids_reply(x.get(), xcb_res_query_client_ids(x.get(), 1, &wanted), nullptr));
    if (!reply)
        return std::nullopt;
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem > 0; xcb_res_client_id_value_next(&it)) {
        // Only a value marked with the local-pid mask and 4 bytes long is a pid, so a remote
        // client gets none.
        if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 && it.data->length == 4)
            return *xcb_res_client_id_value_value(it.data);
    }
    return std::nullopt;
}

void sendToRoot(const X11Connection &x, xcb_window_t window, xcb_atom_t type, uint32_t data0, uint32_t data1)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = data0;
    event.data.data32[1] = data1;
    // Sent to the root with the substructure redirect and notify masks, under which a window
    // manager takes these requests.
    xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(x.get());
}

// EWMH source indication 2 marks the request as coming from a pager rather than an application.
constexpr uint32_t kSourcePager = 2;

} // namespace

QList<xcb_window_t> windowsOfProcesses(const X11Connection &x, const QList<qint64> &pids)
{
    QList<xcb_window_t> found;
    // No connection, no root or no pids returns an empty list without asking the server anything.
    if (!x || x.root() == XCB_WINDOW_NONE || pids.isEmpty())
        return found;
    const std::vector<xcb_atom_t> atoms = x.atoms({"_NET_CLIENT_LIST", "_NET_WM_PID"});
    const xcb_atom_t clientList = atoms[0], pidAtom = atoms[1];
    if (clientList == XCB_ATOM_NONE)
        return found;
    const PropertyReply list = property(x, x.root(), clientList, XCB_ATOM_WINDOW);
    if (!list || list->format != 32)
        return found;
    const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    std::optional<bool> clientPids; // asked of the server once, at the first window that needs it
    for (int i = 0; i < count; ++i) {
        auto pid = windowPid(x, windows[i], pidAtom);
        if (!pid) {
            // The extension is checked only when the first window without _NET_WM_PID turns up,
            // and the answer is kept for the rest of the list.
            if (!clientPids)
                clientPids = serverKnowsClientPids(x);
            if (*clientPids)
                pid = clientPid(x, windows[i]);
        }
        // Several windows may share one pid; each match is kept in the client list's order.
        if (pid && pids.contains(*pid))
            found.append(windows[i]);
    }
    return found;
}

void requestCloseWindow(const X11Connection &x, xcb_window_t window)
{
    // _NET_CLOSE_WINDOW takes the timestamp first and the source second, while _NET_ACTIVE_WINDOW
    // takes them the other way round, hence the swapped arguments.
    sendToRoot(x, window, x.atom("_NET_CLOSE_WINDOW"), XCB_CURRENT_TIME, kSourcePager);
}

void requestActivateWindow(const X11Connection &x, xcb_window_t window)
{
    sendToRoot(x, window, x.atom("_NET_ACTIVE_WINDOW"), kSourcePager, XCB_CURRENT_TIME);
}

} // namespace platform
