#include "platform/child_relay.h"

#include <csignal>

namespace platform {
namespace {
volatile std::sig_atomic_t awaitedChild = 0;
}

void setAwaitedChild(pid_t pid) { awaitedChild = static_cast<std::sig_atomic_t>(pid); }

void passOnToAwaitedChild(int signalNumber)
{
    const pid_t pid = static_cast<pid_t>(awaitedChild);
    if (pid > 0)
        ::kill(pid, signalNumber == SIGHUP ? SIGHUP : SIGTERM);
}

} // namespace platform
