#include "app/quit_signals.h"

#include "platform/child_relay.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array HandledSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's two ends: the handler writes into [0], the notifier reads [1]. Only ever touched
// by the handler through this plain int, set before the handlers and cleared after them.
int pipeEnds[2] = {-1, -1};

extern "C" void onQuitSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    // The main thread may be waiting for another program (a capture being taken): that one
    // ends too, so that the request is heard now.
    platform::passOnToAwaitedChild(signalNumber);
    errno = savedErrno;
}

// A quit is under way and its end will come: a signal has nothing left to ask.
extern "C" void absorbQuitSignal(int) {}

bool setHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signalNumber, &action, nullptr) == 0;
}

} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    if (pipeEnds[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    owner_ = true;
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::readPipe);
    installed_ = true;
    for (const int signalNumber : HandledSignals)
        installed_ = setHandler(signalNumber, onQuitSignal) && installed_;
}

QuitSignals::~QuitSignals()
{
    if (!owner_)
        return;
    // Before the pipe closes, so that no handler writes into it afterwards.
    for (const int signalNumber : HandledSignals)
        setHandler(signalNumber, absorbQuitSignal);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void QuitSignals::readPipe()
{
    unsigned char bytes[16];
    for (;;) {
        const ssize_t count = ::read(pipeEnds[1], bytes, sizeof bytes);
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count; ++i)
            emit received(bytes[i]);
    }
}
