#include "platform/child_relay.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <sched.h>
#include <sys/wait.h>

namespace platform {
namespace {
// Lock-free atomics: usable from a signal handler, and ordered between threads.
std::atomic<pid_t> awaitedChild = 0;
std::atomic<int> signalsCount = 0;
std::atomic<int> lastSignal = SIGTERM;
std::atomic<bool> signalled = false;
// Handlers between their read of the awaited child and their signal to it.
std::atomic<int> relaysUnderWay = 0;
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

void clearAwaitedChild()
{
    awaitedChild = 0;
    // A handler on another thread may have read the pid just before: it finishes first, while
    // the pid is still the child's.
    while (relaysUnderWay.load() != 0)
        sched_yield();
}

bool awaitedChildWasSignalled() { return signalled; }

void passOnToAwaitedChild(int signalNumber)
{
    lastSignal = signalNumber;
    ++signalsCount;
    ++relaysUnderWay;
    if (const pid_t pid = awaitedChild.load(); pid > 0)
        signalChild(pid, signalNumber);
    --relaysUnderWay;
}

void endAwaitedChildForQuit()
{
    ++relaysUnderWay;
    if (const pid_t pid = awaitedChild.load(); pid > 0)
        signalChild(pid, SIGTERM);
    --relaysUnderWay;
}

std::optional<int> awaitEndThenReap(pid_t pid)
{
    // Told of the end without reaping: the child stays a zombie, and its pid its own.
    siginfo_t info = {};
    int ended = 0;
    while ((ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT)) < 0 && errno == EINTR) {
    }
    clearAwaitedChild();
    if (ended < 0)
        return std::nullopt;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    return status;
}

} // namespace platform
