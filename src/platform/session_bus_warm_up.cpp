#include "platform/session_bus_warm_up.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace platform {

SessionBusWarmUp::SessionBusWarmUp()
{
    // Qt keeps the session connection for the whole process: asking for it here only makes it
    // sooner. Without an application object Qt would warn and deliver messages too early.
    if (QCoreApplication::instance())
        thread_ = std::thread([] { QDBusConnection::sessionBus(); });
}

SessionBusWarmUp::~SessionBusWarmUp()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace platform
