#include "platform/x11_windows.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {
namespace {

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

PropertyReply property(const X11Connection &x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const auto cookie = xcb_get_property(x.get(), 0, window, name, type, 0, 1u << 16);
    return {xcb_get_property_reply(x.get(), cookie, nullptr), &std::free};
}

std::optional<qint64> windowPid(const X11Connection &x, xcb_window_t window, xcb_atom_t pidAtom)
{
    const PropertyReply reply = property(x, window, pidAtom, XCB_ATOM_CARDINAL);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

// WM_CLASS holds two NUL-terminated strings: the instance name, then the class name.
bool classNames(const X11Connection &x, xcb_window_t window, const QString &name)
{
    const PropertyReply reply = property(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    if (!reply || reply->format != 8)
        return false;
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    const QList<QByteArray> parts = value.split('\0');
    for (const QByteArray &part : parts) {
        if (!part.isEmpty() && QString::fromLocal8Bit(part).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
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
    xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(x.get());
}

constexpr uint32_t kSourcePager = 2;

} // namespace

QList<xcb_window_t> windowsOfProcesses(const X11Connection &x, const QList<qint64> &pids, const QString &fallbackClassName)
{
    QList<xcb_window_t> found;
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
    for (int i = 0; i < count; ++i) {
        const auto pid = windowPid(x, windows[i], pidAtom);
        if (pid ? pids.contains(*pid) : (!fallbackClassName.isEmpty() && classNames(x, windows[i], fallbackClassName)))
            found.append(windows[i]);
    }
    return found;
}

void requestCloseWindow(const X11Connection &x, xcb_window_t window)
{
    sendToRoot(x, window, x.atom("_NET_CLOSE_WINDOW"), XCB_CURRENT_TIME, kSourcePager);
}

void requestActivateWindow(const X11Connection &x, xcb_window_t window)
{
    sendToRoot(x, window, x.atom("_NET_ACTIVE_WINDOW"), kSourcePager, XCB_CURRENT_TIME);
}

} // namespace platform
