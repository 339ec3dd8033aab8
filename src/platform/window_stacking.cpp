/*
 * Reads how the X server stacks its top-level windows, and sets WM_TRANSIENT_FOR on a floating
 * window. Both open an X11Connection only when Qt itself runs on X11. The stacking comes from the
 * window manager's client list, or from the root's children when that list is empty. The
 * transient-for names the owner's native window, or, with no owner, the client leader that the
 * window already carries.
 */
#include "platform/window_stacking.h"

#include "platform/x11_connection.h"
#include "platform/xcb_reply.h"

#include <QWidget>

#include <cstdlib>
#include <memory>

namespace platform {
namespace {

// Reads up to 65536 32-bit words of the property. A missing atom, a missing property or another
// format gives an empty list, and windowStacking then falls back to the root's children.
QList<quintptr> clientStacking(const X11Connection &x)
{
    const xcb_atom_t stacking = x.atom("_NET_CLIENT_LIST_STACKING");
    if (stacking == XCB_ATOM_NONE)
        return {};
    const auto cookie = xcb_get_property(x.get(), 0, x.root(), stacking, XCB_ATOM_WINDOW, 0, 1u << 16);
    const auto reply = ownReply(xcb_get_property_reply(x.get(), cookie, nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes, and with format 32 each window takes 4.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    QList<quintptr> order;
    order.reserve(count);
    for (int i = 0; i < count; ++i)
        order.append(windows[i]);
    return order;
}

// Without a window manager the program's windows are the root's own children.
QList<quintptr> rootChildren(const X11Connection &x)
{
    // The query tree lists the children bottom first, the same order as the client list.
    const auto reply = ownReply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr));
    if (!reply)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(reply.get());
    const int count = xcb_query_tree_children_length(reply.get());
    QList<quintptr> order;
    order.reserve(count);
    for (int i = 0; i < count; ++i)
        order.append(children[i]);
    return order;
}

} // namespace

QList<quintptr> windowStacking()
{
    // Checked before X11Connection is made, which would otherwise open a private connection to
    // $DISPLAY.
    if (qtX11Connection() == nullptr)
        return {};
    const X11Connection x;
    if (!x || x.root() == XCB_WINDOW_NONE)
        return {};
    const QList<quintptr> clients = clientStacking(x);
    return clients.isEmpty() ? rootChildren(x) : clients;
}

void setTransientFor(const QWidget &floating, const QWidget *owner)
{
    // WA_WState_Created is tested first because calling winId() on a widget not yet created would
    // create its native window.
    const auto native = [](const QWidget &window) {
        return window.testAttribute(Qt::WA_WState_Created) ? xcb_window_t(window.winId()) : xcb_window_t{XCB_WINDOW_NONE};
    };
    if (qtX11Connection() == nullptr)
        return;
    const X11Connection x;
    const xcb_window_t id = native(floating);
    if (!x || id == XCB_WINDOW_NONE)
        return;
    xcb_window_t target = owner ? native(*owner) : xcb_window_t{XCB_WINDOW_NONE};
    // An owner that has no native window yet leaves the property as it is.
    if (owner && target == XCB_WINDOW_NONE)
        return;
    if (!owner) {
        const xcb_atom_t leader = x.atom("WM_CLIENT_LEADER");
        const auto reply = ownReply(
            xcb_get_property_reply(x.get(), xcb_get_property(x.get(), 0, id, leader, XCB_ATOM_WINDOW, 0, 1), nullptr));
        // Only a single 32-bit window value is taken as the leader; anything else leaves the
        // target empty, and the property is then deleted.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4)
            target = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    }
    if (target == XCB_WINDOW_NONE)
        xcb_delete_property(x.get(), id, XCB_ATOM_WM_TRANSIENT_FOR);
    else
        xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &target);
    // Flushed because nothing here waits for a reply that would send the change.
    xcb_flush(x.get());
}

} // namespace platform
