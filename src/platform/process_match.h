#pragma once
#include <QList>
#include <QString>

#include <optional>

namespace platform {

// A process of this user as the kernel lists it.
struct ProcessEntry {
    qint64 pid = 0;
    qint64 parent = 0;
    quint64 startTime = 0; // clock ticks after boot: with the pid, names the process for good
    QString executable;    // the resolved /proc/PID/exe; empty when it cannot be read
};

// The processes of this user.
QList<ProcessEntry> userProcesses(const QString &procRoot = QStringLiteral("/proc"));

// The value of a variable in the environment the process was started with
// (/proc/PID/environ); none when the variable is not there or the environment cannot be read
// (a process that made itself undumpable, one that has ended).
std::optional<QString> processEnvironmentValue(qint64 pid, const QString &name,
                                               const QString &procRoot = QStringLiteral("/proc"));

// The process with this pid and start time (a pid alone may have been given to another process
// since), followed by all its descendants; empty when it has ended.
QList<qint64> processAndDescendants(const QList<ProcessEntry> &processes, qint64 pid, quint64 startTime);

// A shell, an interpreter or a launcher: a program that runs other programs, so that its file
// says nothing of which program a process of it is.
bool runsOtherPrograms(const QString &executablePath);

// The processes of this user whose executable (/proc/PID/exe) is exactly this file. Both sides
// are compared as canonical paths, whole and case-sensitive: a program that merely names the
// file on its command line, or lives at a longer path that begins with it, is not a match.
// Never any process for a shell, interpreter or launcher: it would match every program that
// runs under the same one.
QList<qint64> processesRunningExecutable(const QString &executablePath, const QString &procRoot = QStringLiteral("/proc"));

} // namespace platform
