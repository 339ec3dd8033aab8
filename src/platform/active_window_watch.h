#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

namespace platform {

// The window manager's changes of the active window (the root window's _NET_ACTIVE_WINDOW), each
// with the server's time of the change, read on the toolkit's own connection: they come in the
// same stream as the program's presses, whose times they are compared with.
class ActiveWindowWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The one watch, made on first use; it never tells anything off X11.
    static ActiveWindowWatch &instance();
    ~ActiveWindowWatch() override;
    ActiveWindowWatch(const ActiveWindowWatch &) = delete;
    ActiveWindowWatch &operator=(const ActiveWindowWatch &) = delete;

    // The window manager says which window is active (twm, for one, does not).
    bool published() const { return published_; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // A window was made active at the server's time: one of this program's, or not.
    void changed(bool ours, quint32 serverTime);

private:
    ActiveWindowWatch();
    // The active window as the root holds it now; XCB_WINDOW_NONE when none is, or when the
    // window manager publishes none (published_ false then).
    xcb_window_t readActiveWindow();

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    bool published_ = false;
};

} // namespace platform
