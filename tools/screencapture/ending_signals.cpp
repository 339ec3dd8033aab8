#include "ending_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <mutex>
#include <thread>

namespace screencapture {

namespace {

// The temporary file being written, and the lock that the signals' thread takes for good once a
// signal has come: the file is named and made under it, so that the thread finds it named or
// not yet made. A plain array, which no exit tears down under that thread; the system takes no
// longer path.
std::mutex pendingLock;
int pendingFolder = -1;
char pendingName[NAME_MAX + 1] = {};
sigset_t maskBefore;

[[noreturn]] void endBy(const sigset_t &taken)
{
    int signalNumber = 0;
    while (::sigwait(&taken, &signalNumber) != 0) {
    }
    pendingLock.lock(); // never given back: the command ends here
    if (pendingName[0] != '\0')
        ::unlinkat(pendingFolder, pendingName, 0);
    // As its default would have: the process ends by the signal, which its parent sees.
    std::signal(signalNumber, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    std::raise(signalNumber);
    std::_Exit(128 + signalNumber);
}

} // namespace

void takeEndingSignals()
{
    sigset_t taken;
    sigemptyset(&taken);
    for (const int signalNumber : endingSignals) {
        struct sigaction now {};
        if (sigaction(signalNumber, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
            sigaddset(&taken, signalNumber);
    }
    pthread_sigmask(SIG_BLOCK, &taken, &maskBefore);
    if (!sigisemptyset(&taken))
        std::thread(endBy, taken).detach();
}

const sigset_t &maskBeforeEndingSignals() { return maskBefore; }

RemovedOnSignal::RemovedOnSignal(const std::function<Temporary()> &make)
{
    const std::lock_guard held(pendingLock);
    const Temporary made = make();
    if (made.name.size() < qsizetype(sizeof pendingName)) {
        pendingFolder = made.folder;
        std::memcpy(pendingName, made.name.constData(), size_t(made.name.size()) + 1);
    }
}

RemovedOnSignal::~RemovedOnSignal()
{
    const std::lock_guard held(pendingLock);
    pendingName[0] = '\0';
    pendingFolder = -1;
}

} // namespace screencapture
