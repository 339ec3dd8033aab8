#pragma once
#include <QByteArray>

#include <csignal>
#include <functional>

namespace screencapture {

// The signals that end the command: a logout, Ctrl+C, the program's quit passed on.
inline constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Called first in main, while this is the only thread: the ending signals are held in this thread
// and so in every thread made later (Qt's among them, any of which would otherwise take one and
// end the process before a temporary file could go), and one thread of their own waits for them.
// It removes the temporary file being written, if any, and ends the command by the same signal,
// as their default would. A signal that is ignored (nohup) stays ignored.
void takeEndingSignals();

// The signals' mask as it was before takeEndingSignals, for a child the command starts.
const sigset_t &maskBeforeEndingSignals();

// The temporary file that goes with the command when a signal ends it, while this lives.
class RemovedOnSignal {
public:
    // A file by its folder's descriptor and its name there: removed where it was made, whatever
    // the folders of its path have become.
    struct Temporary {
        int folder = -1;
        QByteArray name;
    };
    // Runs `make`, which makes the file and gives it (an empty name when it made none), while the
    // ending signals wait: none can come between the file's making and its naming here.
    explicit RemovedOnSignal(const std::function<Temporary()> &make);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal &) = delete;
    RemovedOnSignal &operator=(const RemovedOnSignal &) = delete;
};

} // namespace screencapture
