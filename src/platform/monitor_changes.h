#pragma once
#include <QObject>

#include <xcb/xcb.h>

#include <cstdint>

namespace platform {

// Tells when the X server's monitors change, as the server itself announces it, on the program's
// own connection for events (XEventConnection): a monitor of RandR 1.5 set, laid out again or
// taken away (the server announces it as a change of the root window), a screen resized, a CRTC
// or an output changed. The toolkit follows its screens only when the list of monitors or the
// root window's size changes; monitors rearranged within one grab of the server, nothing added
// or removed, leave its screens as they were, without a signal.
class MonitorChanges : public QObject {
    Q_OBJECT
public:
    // The one watch, made on first use; it never tells anything off X11.
    static MonitorChanges &instance();

signals:
    // Once for a burst of notices, after the events that came with them are read.
    void changed();

private:
    MonitorChanges();
    void readEvent(const xcb_generic_event_t *event);
    void tell();

    std::uint8_t randrEventBase_ = 0;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    bool pending_ = false;
};

} // namespace platform
