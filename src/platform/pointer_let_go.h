#pragma once
#include <QObject>

#include <xcb/xcb.h>

#include <memory>

namespace platform {

// Tells when the user lets go of the mouse, from the X server's own event. While the window
// manager moves or resizes a window it holds the pointer, and the program hears nothing of the
// buttons; the server's raw button events reach every client that asks for them on the root
// window, grab or not, on the program's own connection for such events (XEventConnection).
class PointerLetGo : public QObject {
    Q_OBJECT
public:
    explicit PointerLetGo(QObject *parent = nullptr);
    ~PointerLetGo() override;
    PointerLetGo(const PointerLetGo &) = delete;
    PointerLetGo &operator=(const PointerLetGo &) = delete;

    // True when a button is held now: `letGo` follows once none is. False when none is, or
    // when there is no X server to ask (a test off X11): nothing follows.
    bool watchWhileHeld();

signals:
    void letGo();

private:
    struct Watch;
    void readEvent(const xcb_generic_event_t *event);
    void connectionLost();
    std::unique_ptr<Watch> watch_;
};

} // namespace platform
