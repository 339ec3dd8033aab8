#pragma once
#include <QObject>

#include <xcb/xcb.h>

#include <memory>

class QSocketNotifier;

namespace platform {

// The program's one X connection of its own for events that the toolkit does not pass on: the
// raw button releases that reach every client whatever the grabs, and the server's notices of
// changes of its monitors. Its events are read on the main thread as they come and handed, one
// by one in the server's order, to whoever listens.
class XEventConnection : public QObject {
    Q_OBJECT
public:
    // The connection, made on first use to the server the toolkit is on; null off X11, or when
    // the server cannot be reached.
    static XEventConnection *instance();

    ~XEventConnection() override;
    XEventConnection(const XEventConnection &) = delete;
    XEventConnection &operator=(const XEventConnection &) = delete;

    xcb_connection_t *get() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // To be called after a request that waited for the server's answer outside of `event`:
    // events that came with the answer are already off the socket, which no longer says that
    // there is more to read; they are handed on at the next turn of the event loop.
    void readLater();

signals:
    // Each event, in the server's order; it lives for the call only.
    void event(const xcb_generic_event_t *event);
    // The server is gone: the connection is closed and no event follows.
    void lost();

private:
    XEventConnection(xcb_connection_t *connection, xcb_window_t root);
    void readEvents();

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool readQueued_ = false;
};

} // namespace platform
