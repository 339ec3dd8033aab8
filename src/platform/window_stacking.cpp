#include "platform/window_stacking.h"

#include "platform/x11_connection.h"

#include <cstdlib>
#include <memory>

namespace platform {
namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

QList<quintptr> clientStacking(const X11Connection &x)
{
    const xcb_atom_t stacking = x.atom("_NET_CLIENT_LIST_STACKING");
    if (stacking == XCB_ATOM_NONE)
        return {};
    const auto cookie = xcb_get_property(x.get(), 0, x.root(), stacking, XCB_ATOM_WINDOW, 0, 1u << 16);
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(x.get(), cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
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
    const Owned<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr),
                                              &std::free);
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
    if (qtX11Connection() == nullptr)
        return {};
    const X11Connection x;
    if (!x || x.root() == XCB_WINDOW_NONE)
        return {};
    const QList<quintptr> clients = clientStacking(x);
    return clients.isEmpty() ? rootChildren(x) : clients;
}

} // namespace platform
