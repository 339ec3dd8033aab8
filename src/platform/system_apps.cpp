#include "platform/desktop_entry.h"
#include "platform/process_match.h"
#include "platform/services.h"
#include "platform/x_display_name.h"
#include "platform/x11_windows.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// Whether a process shows on this program's X display: started with a DISPLAY that names the
// same server, or holding a window on it. The window tells for a process started without a
// display in its environment or with another one there (and a display argument of its own), or
// whose environment cannot be read.
bool onThisDisplay(qint64 pid, const X11Connection &x)
{
    const auto theirs = processEnvironmentValue(pid, QStringLiteral("DISPLAY"));
    return (theirs && sameXServer(*theirs, qEnvironmentVariable("DISPLAY"))) || !windowsOfProcesses(x, {pid}).isEmpty();
}

class SystemApps final : public Apps {
public:
    bool isRunning(const QString &appPath) const override
    {
        const X11Connection x;
        return !pidsOf(appPath, x).isEmpty();
    }

    bool launch(const QString &appPath) override
    {
        const auto command = commandFor(appPath);
        if (!command)
            return false;
        qint64 pid = 0;
        if (!QProcess::startDetached(command->program, command->arguments, command->workingDirectory, &pid))
            return false;
        // Remembered by its start time too, so that a pid given to another process later is
        // never taken for it.
        for (const ProcessEntry &entry : userProcesses()) {
            if (entry.pid == pid)
                launched_.insert(appPath, Launched{pid, entry.startTime});
        }
        return true;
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
    struct Launched {
        qint64 pid = 0;
        quint64 startTime = 0;
    };

    // The application's processes on this program's X display: the one this program launched
    // and its descendants (a wrapper's shell and the magnifier it started), and any process whose
    // executable is the application itself, never a shell or an interpreter that merely runs it.
    // The same user's run of it in another session, on another display, is not this program's
    // to report or to end.
    QList<qint64> pidsOf(const QString &appPath, const X11Connection &x) const
    {
        const QList<ProcessEntry> processes = userProcesses();
        QList<qint64> pids;
        if (const auto launched = launched_.constFind(appPath); launched != launched_.constEnd())
            pids = processAndDescendants(processes, launched->pid, launched->startTime);
        const QString executable = executableOf(appPath);
        if (executable.isEmpty() || runsOtherPrograms(executable))
            return pids;
        // What this program launched, under any of the application's names (its .desktop file
        // or its executable), runs with this program's own display.
        QList<qint64> launchedHere;
        for (const Launched &launched : launched_)
            launchedHere += processAndDescendants(processes, launched.pid, launched.startTime);
        for (const ProcessEntry &entry : processes) {
            if (entry.executable == executable && !pids.contains(entry.pid)
                && (launchedHere.contains(entry.pid) || onThisDisplay(entry.pid, x)))
                pids.append(entry.pid);
        }
        return pids;
    }

    RunningApp runningApp(const QString &appPath, const X11Connection &x) const
    {
        RunningApp app{pidsOf(appPath, x), {}};
        if (!app.pids.isEmpty())
            app.windows = windowsOfProcesses(x, app.pids);
        return app;
    }

    QHash<QString, Launched> launched_;
};

} // namespace

std::unique_ptr<Apps> makeSystemApps() { return std::make_unique<SystemApps>(); }

} // namespace platform
