#include "platform/services.h"

#include <QProcess>

namespace platform {
namespace {

class SystemProcesses final : public Processes {
public:
    int run(const QString &program, const QStringList &arguments) override
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
            return -1;
        if (process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }
};

} // namespace

std::unique_ptr<Processes> makeSystemProcesses() { return std::make_unique<SystemProcesses>(); }

} // namespace platform
