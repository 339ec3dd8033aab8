#pragma once
#include <thread>

namespace platform {

// Connects to the session message bus on a thread of its own, once the application object
// exists. The first text given to a widget starts Qt's accessibility bridge, which connects to
// that bus and waits for it; where no bus runs yet, the connection first starts one, which
// takes several milliseconds. Begun here, the connection is made while the palette is built,
// and the bridge finds it ready (or waits only for the rest of it).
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
