#include "platform/child_relay.h"
#include "platform/services.h"

#include <QFile>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

extern char **environ;

namespace platform {
namespace {

class SystemProcesses final : public Processes {
public:
    // posix_spawn rather than QProcess: it starts the program without copying this process's
    // page tables first, which on a large program costs more than a whole capture.
    int run(const QString &program, const QStringList &arguments) override
    {
        std::vector<std::string> words;
        words.push_back(QFile::encodeName(program).toStdString());
        for (const QString &argument : arguments)
            words.push_back(argument.toLocal8Bit().toStdString());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        pid_t pid = 0;
        if (posix_spawn(&pid, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        setAwaitedChild(pid);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                setAwaitedChild(0);
                return -1;
            }
        }
        setAwaitedChild(0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace

std::unique_ptr<Processes> makeSystemProcesses() { return std::make_unique<SystemProcesses>(); }

} // namespace platform
