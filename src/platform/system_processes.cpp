#include "platform/child_relay.h"
#include "platform/serving_wait.h"
#include "platform/services.h"

#include <QFile>

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace platform {
namespace {

// The program's standard error goes to a file in memory rather than a pipe: a helper that the
// program leaves running (the shutter sound) keeps its copy of the descriptor, and reading a
// pipe to its end would wait for that helper too.
class ErrorCapture {
public:
    ErrorCapture() : fd_(memfd_create("vantrel-stderr", MFD_CLOEXEC)) {}
    ~ErrorCapture()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    ErrorCapture(const ErrorCapture &) = delete;
    ErrorCapture &operator=(const ErrorCapture &) = delete;

    int fd() const { return fd_; }

    // What was written, also copied to this program's standard error.
    QString take() const
    {
        if (fd_ < 0)
            return {};
        QByteArray bytes;
        char buffer[4096];
        // Only the start counts: a reason is a line or two, and a runaway program must not
        // fill this one's memory.
        constexpr qsizetype Kept = 64 * 1024;
        for (off_t at = 0; bytes.size() < Kept;) {
            const ssize_t got = pread(fd_, buffer, sizeof buffer, at);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            bytes.append(buffer, got);
            at += got;
        }
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t put = write(STDERR_FILENO, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                break;
            done += put;
        }
        return QString::fromLocal8Bit(bytes);
    }

private:
    int fd_;
};

class SystemProcesses final : public Processes {
public:
    // posix_spawn rather than QProcess: it starts the program without copying this process's
    // page tables first, which on a large program costs more than a whole capture.
    Outcome run(const QString &program, const QStringList &arguments, int signalsBefore) override
    {
        std::vector<std::string> words;
        words.push_back(QFile::encodeName(program).toStdString());
        for (const QString &argument : arguments)
            words.push_back(argument.toLocal8Bit().toStdString());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        const ErrorCapture errors;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (errors.fd() >= 0)
            posix_spawn_file_actions_adddup2(&actions, errors.fd(), STDERR_FILENO);
        pid_t pid = 0;
        const int started = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0)
            return {};
        setAwaitedChild(pid, signalsBefore);
        serveEventsUntilChildEnds(pid);
        const std::optional<int> status = awaitEndThenReap(pid);
        if (!status)
            return {-1, errors.take()};
        const bool endedForQuit = awaitedChildWasSignalled();
        return {WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, errors.take(), endedForQuit};
    }
};

} // namespace

std::unique_ptr<Processes> makeSystemProcesses() { return std::make_unique<SystemProcesses>(); }

} // namespace platform
