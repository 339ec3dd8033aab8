#include "platform/serving_wait.h"

#include "platform/child_relay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {
namespace {

// A descriptor that becomes readable when the process ends, closed with its owner.
class ProcessHandle {
public:
    explicit ProcessHandle(pid_t pid) : fd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
    ~ProcessHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ProcessHandle(const ProcessHandle &) = delete;
    ProcessHandle &operator=(const ProcessHandle &) = delete;

    int fd() const { return fd_; }
    bool ended() const
    {
        pollfd entry{fd_, POLLIN, 0};
        return ::poll(&entry, 1, 0) > 0;
    }

private:
    int fd_;
};

bool onMainThreadWithLoop()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

} // namespace

void serveEventsUntilChildEnds(pid_t pid)
{
    if (!onMainThreadWithLoop())
        return;
    const ProcessHandle process(pid);
    if (process.fd() < 0)
        return;
    QEventLoop loop;
    QSocketNotifier ended(process.fd(), QSocketNotifier::Read);
    QObject::connect(&ended, &QSocketNotifier::activated, &loop, [&loop] { loop.quit(); });
    if (process.ended())
        return;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop left before the end: the application is leaving its loops, and the caller's
    // blocking wait must not wait on a human.
    if (!process.ended())
        endAwaitedChildForQuit();
}

} // namespace platform
