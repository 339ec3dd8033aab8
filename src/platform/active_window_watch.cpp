#include "platform/active_window_watch.h"

#include "platform/x11_connection.h"
#include "platform/xcb_reply.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// One of the program's own windows, among those that have a native window; none is made here.
bool isOurs(xcb_window_t window)
{
    if (window == XCB_WINDOW_NONE)
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [window](const QWindow *ours) { return ours->handle() && ours->winId() == window; });
}

} // namespace

ActiveWindowWatch &ActiveWindowWatch::instance()
{
    static QPointer<ActiveWindowWatch> made;
    if (!made)
        made = new ActiveWindowWatch;
    return *made;
}

ActiveWindowWatch::ActiveWindowWatch() : QObject(QCoreApplication::instance())
{
    if (!qtX11Connection())
        return;
    const X11Connection x; // the toolkit's own: the changes are read in one stream with the presses
    connection_ = x.get();
    root_ = x.root();
    activeWindow_ = x.atom("_NET_ACTIVE_WINDOW");
    if (activeWindow_ == XCB_ATOM_NONE || root_ == XCB_WINDOW_NONE)
        return;
    // The toolkit watches the root's properties for its own needs; should it stop, the changes
    // are asked for all the same, beside whatever else it asked of the root.
    const auto attributes =
        ownReply(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root_), nullptr));
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
        const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    readActiveWindow();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ActiveWindowWatch::~ActiveWindowWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

xcb_window_t ActiveWindowWatch::readActiveWindow()
{
    const auto reply = ownReply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, activeWindow_, XCB_ATOM_WINDOW, 0, 1), nullptr));
    published_ = reply && reply->type == XCB_ATOM_WINDOW;
    if (!published_ || xcb_get_property_value_length(reply.get()) < static_cast<int>(sizeof(xcb_window_t)))
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}

bool ActiveWindowWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !connection_)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change->window != root_ || change->atom != activeWindow_)
        return false;
    // The window the change made active is read now; a later change comes with its own notice.
    const xcb_window_t active = readActiveWindow();
    if (published_)
        emit changed(isOurs(active), change->time);
    return false;
}

} // namespace platform
