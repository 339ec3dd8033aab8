#include "platform/desktop_entry.h"
#include "platform/process_match.h"
#include "platform/services.h"
#include "platform/x11_windows.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <optional>

namespace platform {
namespace {

bool isDesktopFile(const QString &appPath) { return appPath.endsWith(QLatin1String(".desktop")); }

std::optional<LaunchCommand> commandFor(const QString &appPath)
{
    if (!isDesktopFile(appPath))
        return LaunchCommand{appPath, {}, {}};
    QFile file(appPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    return desktopLaunchCommand(QString::fromUtf8(file.readAll()));
}

// The executable file whose processes are the application's, as a canonical path; empty when
// it cannot be found.
QString executableOf(const QString &appPath)
{
    QString program = appPath;
    if (isDesktopFile(appPath)) {
        const auto command = commandFor(appPath);
        if (!command)
            return {};
        program = effectiveProgram(QStringList{command->program} + command->arguments);
        if (!program.contains(QLatin1Char('/')))
            program = QStandardPaths::findExecutable(program);
    }
    return program.isEmpty() ? QString() : QFileInfo(program).canonicalFilePath();
}

class SystemApps final : public Apps {
public:
    bool isRunning(const QString &appPath) const override { return !pidsOf(appPath).isEmpty(); }

    bool launch(const QString &appPath) override
    {
        const auto command = commandFor(appPath);
        if (!command)
            return false;
        return QProcess::startDetached(command->program, command->arguments, command->workingDirectory);
    }

    bool quit(const QString &appPath) override
    {
        const X11Connection x;
        const RunningApp app = runningApp(appPath, x);
        for (const xcb_window_t window : app.windows)
            requestCloseWindow(x, window);
        if (!app.windows.isEmpty())
            return true;
        // No window to ask: the process is told to end, as a logout would.
        bool any = false;
        for (const qint64 pid : app.pids)
            any = ::kill(static_cast<pid_t>(pid), SIGTERM) == 0 || any;
        return any;
    }

    bool activate(const QString &appPath) override
    {
        const X11Connection x;
        const RunningApp app = runningApp(appPath, x);
        for (const xcb_window_t window : app.windows)
            requestActivateWindow(x, window);
        return !app.windows.isEmpty();
    }

private:
    struct RunningApp {
        QList<qint64> pids;
        QList<xcb_window_t> windows;
    };

    static QList<qint64> pidsOf(const QString &appPath)
    {
        const QString executable = executableOf(appPath);
        return executable.isEmpty() ? QList<qint64>{} : processesRunningExecutable(executable);
    }

    static RunningApp runningApp(const QString &appPath, const X11Connection &x)
    {
        RunningApp app{pidsOf(appPath), {}};
        if (!app.pids.isEmpty())
            app.windows = windowsOfProcesses(x, app.pids, QFileInfo(executableOf(appPath)).fileName());
        return app;
    }
};

} // namespace

std::unique_ptr<Apps> makeSystemApps() { return std::make_unique<SystemApps>(); }

} // namespace platform
