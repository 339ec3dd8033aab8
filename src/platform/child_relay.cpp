#include "platform/child_relay.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {
// Lock-free atomics: usable from a signal handler, and ordered between threads.
std::atomic<pid_t> awaitedChild = 0;
std::atomic<int> signalsCount = 0;
std::atomic<int> lastSignal = SIGTERM;
std::atomic<bool> signalled = false;
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

void signalChild(pid_t pid, int signalNumber)
{
    signalled = true;
    ::kill(pid, signalNumber == SIGHUP ? SIGHUP : SIGTERM);
}
} // namespace

int signalsSoFar() { return signalsCount.load(); }

void setAwaitedChild(pid_t pid, int signalsBefore)
{
    signalled = false;
    awaitedChild = pid;
    // A signal counted before the store above did not see the child: it is passed on here. One
    // counted after it sees the child itself (at worst the child hears it twice).
    if (signalsCount.load() != signalsBefore)
        signalChild(pid, lastSignal.load());
}

void clearAwaitedChild() { awaitedChild = 0; }

bool awaitedChildWasSignalled() { return signalled; }

void passOnToAwaitedChild(int signalNumber)
{
    lastSignal = signalNumber;
    ++signalsCount;
    if (const pid_t pid = awaitedChild.load(); pid > 0)
        signalChild(pid, signalNumber);
}

} // namespace platform
