#include "platform/session_bus_warm_up.h"

#include <QDBusConnection>
#include <QThread>

namespace platform {

SessionBusWarmUp::SessionBusWarmUp()
{
    // Qt takes the first thread that uses it for the main thread, and the application object
    // must be made on that one: this thread, not the one below.
    QThread::currentThread();
    thread_ = std::thread([] { QDBusConnection::sessionBus(); });
}

SessionBusWarmUp::~SessionBusWarmUp() { thread_.join(); }

} // namespace platform
