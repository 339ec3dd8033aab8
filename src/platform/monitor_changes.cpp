/*
 * Watches the X server for monitor changes on the program's event connection, then refreshes the
 * toolkit's screens and emits changed. The constructor selects RandR notices, when the server
 * speaks version 1.2 or later, and structure notices of the root window. readEvent filters each
 * incoming event and queues one tell per burst. tell clears the pending flag, rereads the monitors
 * and updates the screens before it signals.
 */
#include "platform/monitor_changes.h"
#include "platform/xcb_reply.h"

#include "platform/monitor_named.h"
#include "platform/toolkit_screens.h"
#include "platform/x_event_connection.h"

#include <QCoreApplication>
#include <QPointer>

#include <xcb/randr.h>

#include <cstdlib>
#include <memory>

namespace platform {

MonitorChanges &MonitorChanges::instance()
{
    // The QPointer lets instance make a new watch once the old one is destroyed; its parent is the
    // application object, so it ends with that.
    static QPointer<MonitorChanges> made;
    if (!made)
        made = new MonitorChanges;
    return *made;
}

MonitorChanges::MonitorChanges() : QObject(QCoreApplication::instance())
{
    XEventConnection *x = XEventConnection::instance();
    // Without an X connection the object watches nothing, so changed is never emitted.
    if (!x || !x->get())
        return;
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(x->get(), &xcb_randr_id);
    if (randr && randr->present) {
        // The client says which version it speaks before it selects the notices of that version.
        const auto version =
            ownReply(xcb_randr_query_version_reply(x->get(), xcb_randr_query_version(x->get(), 1, 5), nullptr));
        // Accepts any major version above 1, or minor version 2 and up, so 1.5 passes and 1.1
        // fails; without it randrEventBase_ stays 0 and only root-window changes count.
        if (version && (version->major_version > 1 || version->minor_version >= 2)) {
            randrEventBase_ = randr->first_event;
            xcb_randr_select_input(x->get(), x->root(),
                                   XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE
                                       | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
        }
    }
    // A monitor set or taken away is announced only as a change of the root window, of its size
    // or not.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x->get(), x->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x->get());
    x->readLater();
    connect(x, &XEventConnection::event, this, &MonitorChanges::readEvent);
    root_ = x->root();
}

void MonitorChanges::readEvent(const xcb_generic_event_t *event)
{
    // Clearing the high bit, which X sets on events sent by another client, makes such events
    // match too.
    const std::uint8_t type = event->response_type & 0x7f;
    const bool rootChanged = type == XCB_CONFIGURE_NOTIFY
                             && reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window == root_;
    const bool randrNotice =
        randrEventBase_ != 0
        && (type == randrEventBase_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == randrEventBase_ + XCB_RANDR_NOTIFY);
    if (!rootChanged && !randrNotice)
        return;
    // While a tell is queued, further notices are absorbed, so a burst gives one signal.
    if (pending_)
        return;
    pending_ = true;
    // Queued, so tell runs only after the events read together with this one are handled.
    QMetaObject::invokeMethod(this, &MonitorChanges::tell, Qt::QueuedConnection);
}

void MonitorChanges::tell()
{
    // Cleared first, so a notice that arrives while tell runs queues a new one.
    pending_ = false;
    // The toolkit's screens first: the windows that follow go by them.
    std::vector<ScreenPixels> monitors;
    for (const NamedMonitor &monitor : namedMonitors())
        monitors.push_back({monitor.name, monitor.pixels});
    updateToolkitScreens(monitors);
    emit changed();
}

} // namespace platform
