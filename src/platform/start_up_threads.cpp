#include "platform/start_up_threads.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QThread>
#include <fontconfig/fontconfig.h>

namespace platform {

// FcInit loads the default configuration once for the process; fontconfig guards it, so a
// later call from Qt only finds it ready.
std::jthread readFontConfigurationBeside()
{
    return std::jthread([] { FcInit(); });
}

std::jthread readFontListBeside()
{
    if (!qGuiApp)
        return {};
    return std::jthread([] { QFontDatabase::families(); });
}

std::jthread connectSessionBusBeside()
{
    // Qt takes the first thread that uses it for the main thread, and the application object
    // must be made on that one: this thread, not the one below.
    QThread::currentThread();
    return std::jthread([] { QDBusConnection::sessionBus(); });
}

} // namespace platform
