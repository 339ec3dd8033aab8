#include "whole_file.h"

#include "formats/whole_file.h"

#include <csignal>
#include <cstring>
#include <iterator>
#include <optional>

#include <signal.h>
#include <unistd.h>

namespace screencapture {

namespace {

// The temporary file being written, for the handlers of the signals that end the command (a
// logout, Ctrl+C, the program's own quit passed on): the file goes with the command.
char pendingPath[4096];
volatile std::sig_atomic_t pending = 0;
constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void removePendingAndEnd(int signalNumber)
{
    if (pending)
        ::unlink(pendingPath);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// The signals that end the command wait while it lives (in this thread).
class EndingSignalsHeld {
public:
    EndingSignalsHeld()
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signalNumber : endingSignals)
            sigaddset(&ending, signalNumber);
        pthread_sigmask(SIG_BLOCK, &ending, &before_);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld &) = delete;
    EndingSignalsHeld &operator=(const EndingSignalsHeld &) = delete;

private:
    sigset_t before_{};
};

// While it lives, a signal that ends the command removes the temporary file first. A signal
// that is ignored (nohup) stays ignored.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(const QByteArray &temporary)
    {
        if (temporary.isEmpty() || temporary.size() >= qsizetype(sizeof pendingPath))
            return;
        std::memcpy(pendingPath, temporary.constData(), size_t(temporary.size()) + 1);
        pending = 1;
        for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
            struct sigaction now {};
            now.sa_handler = &removePendingAndEnd;
            sigemptyset(&now.sa_mask);
            sigaction(endingSignals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler == SIG_DFL)
                sigaction(endingSignals[i], &now, nullptr);
        }
        armed_ = true;
    }
    ~RemovedOnSignal()
    {
        if (!armed_)
            return;
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            sigaction(endingSignals[i], &previous_[i], nullptr);
        pending = 0;
    }
    RemovedOnSignal(const RemovedOnSignal &) = delete;
    RemovedOnSignal &operator=(const RemovedOnSignal &) = delete;

private:
    struct sigaction previous_[std::size(endingSignals)]{};
    bool armed_ = false;
};

} // namespace

bool writeWholeFile(const QString &path, const std::function<bool(QIODevice &, QString &)> &write, Reason &why,
                    QString &error)
{
    // Made before the file, so that it goes after it: the handlers go back only once the file is
    // renamed or removed.
    std::optional<RemovedOnSignal> removedOnSignal;
    WholeFile file(path);
    {
        // No signal between the making of the temporary file and its handlers.
        const EndingSignalsHeld held;
        if (!file.open()) {
            why = file.why();
            error = file.errorString();
            return false;
        }
        removedOnSignal.emplace(file.temporaryPath());
    }
    if (!write(file, error)) {
        // The file's own refusal when it gave one (a full disk), else the encoder's.
        why = file.why().isNone() ? Reasons::make(ReasonCode::NotWrittenWhole) : file.why();
        if (!file.why().isNone())
            error = file.errorString();
        return false; // the temporary file goes with `file`
    }
    if (!file.commit()) {
        why = file.why();
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace screencapture
