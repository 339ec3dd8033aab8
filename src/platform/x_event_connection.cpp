#include "platform/x_event_connection.h"
#include "platform/xcb_reply.h"

#include "platform/x11_connection.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cstdlib>

namespace platform {

XEventConnection *XEventConnection::instance()
{
    static QPointer<XEventConnection> made;
    static bool tried = false;
    if (made || tried)
        return made;
    // The program's own server only, and only when the toolkit is on it.
    if (!QCoreApplication::instance() || !qtX11Connection())
        return nullptr;
    tried = true;
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(qtX11DisplayName(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // Lives as long as the application, which closes it.
    made = new XEventConnection(connection, it.data->root);
    return made;
}

XEventConnection::XEventConnection(xcb_connection_t *connection, xcb_window_t root)
    : QObject(QCoreApplication::instance()), connection_(connection), root_(root),
      notifier_(std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read))
{
    connect(notifier_.get(), &QSocketNotifier::activated, this, &XEventConnection::readEvents);
}

XEventConnection::~XEventConnection()
{
    notifier_.reset();
    if (connection_)
        xcb_disconnect(connection_);
}

void XEventConnection::readLater()
{
    if (readQueued_)
        return;
    readQueued_ = true;
    QMetaObject::invokeMethod(this, &XEventConnection::readEvents, Qt::QueuedConnection);
}

void XEventConnection::readEvents()
{
    readQueued_ = false;
    if (!connection_)
        return;
    // A listener may ask the server and wait for its answer: the events that came meanwhile wait
    // in the library's queue, and are read here in the same round.
    while (xcb_generic_event_t *next = xcb_poll_for_event(connection_)) {
        const auto owned = ownReply(next);
        emit event(owned.get());
    }
    if (xcb_connection_has_error(connection_)) {
        notifier_.reset();
        xcb_disconnect(connection_);
        connection_ = nullptr;
        emit lost();
    }
}

} // namespace platform
