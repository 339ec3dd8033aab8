#pragma once
#include <thread>

namespace platform {

// Connects to the session message bus on a thread of its own while the application object
// connects to the display. The first text given to a widget starts Qt's accessibility bridge,
// which connects to that bus and waits for it; where no bus runs yet, the connection first
// starts one, which takes several milliseconds. Begun here, the connection is ready (or nearly)
// when the palette is built. Qt keeps its connections on a thread of its own, so they may be
// made before the application object.
class SessionBusWarmUp {
public:
    SessionBusWarmUp();
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp &) = delete;
    SessionBusWarmUp &operator=(const SessionBusWarmUp &) = delete;

private:
    std::thread thread_;
};

} // namespace platform
