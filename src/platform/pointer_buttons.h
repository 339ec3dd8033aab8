#pragma once
#include <QObject>

#include <memory>

namespace platform {

// Follows the mouse buttons held down anywhere on the X screen, from the server's raw input
// events: these reach the program also while the window manager holds the pointer to move or
// resize a window, when the program gets no other event of the buttons. Nothing is ever held
// off X11 or on a server without XInput 2.1.
class PointerButtonWatch : public QObject {
    Q_OBJECT
public:
    explicit PointerButtonWatch(QObject *parent = nullptr);
    ~PointerButtonWatch() override;

    bool held() const { return held_ != 0; }

signals:
    // The last button held has been let go of.
    void letGo();

private:
    void readEvents();

    struct Connection;
    std::unique_ptr<Connection> connection_;
    unsigned held_ = 0; // a bit for each button held
};

} // namespace platform
