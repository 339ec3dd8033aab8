#include "platform/child_relay.h"

#include <csignal>

namespace platform {
namespace {
volatile std::sig_atomic_t awaitedChild = 0;
volatile std::sig_atomic_t signalled = 0;
}

void setAwaitedChild(pid_t pid)
{
    if (pid > 0)
        signalled = 0;
    awaitedChild = static_cast<std::sig_atomic_t>(pid);
}

bool awaitedChildWasSignalled() { return signalled != 0; }

void passOnToAwaitedChild(int signalNumber)
{
    const pid_t pid = static_cast<pid_t>(awaitedChild);
    if (pid > 0) {
        signalled = 1;
        ::kill(pid, signalNumber == SIGHUP ? SIGHUP : SIGTERM);
    }
}

} // namespace platform
