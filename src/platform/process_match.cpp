#include "platform/process_match.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace platform {
namespace {

// The parent and the start time from /proc/PID/stat; the command name in its brackets may hold
// blanks and brackets itself, so the fields are counted from the last closing bracket.
bool readStat(const QString &processDir, ProcessEntry &entry)
{
    QFile file(processDir + QStringLiteral("/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = text.mid(close + 2).simplified().split(' ');
    // After the name: state (field 3), parent (4), ... start time (22).
    constexpr qsizetype ParentAt = 1;
    constexpr qsizetype StartTimeAt = 19;
    if (fields.size() <= StartTimeAt)
        return false;
    bool parentOk = false;
    bool startOk = false;
    entry.parent = fields[ParentAt].toLongLong(&parentOk);
    entry.startTime = fields[StartTimeAt].toULongLong(&startOk);
    return parentOk && startOk;
}

} // namespace

QList<ProcessEntry> userProcesses(const QString &procRoot)
{
    QList<ProcessEntry> processes;
    const uint me = ::getuid();
    const QDir proc(procRoot);
    for (const QString &name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ProcessEntry entry;
        bool isPid = false;
        entry.pid = name.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString processDir = proc.filePath(name);
        if (QFileInfo(processDir).ownerId() != me || !readStat(processDir, entry))
            continue;
        // The link names the file that was executed, already resolved by the kernel.
        entry.executable = QFileInfo(processDir + QStringLiteral("/exe")).symLinkTarget();
        processes.append(entry);
    }
    return processes;
}

std::optional<QString> processEnvironmentValue(qint64 pid, const QString &name, const QString &procRoot)
{
    QFile file(QDir(procRoot).filePath(QString::number(pid)) + QStringLiteral("/environ"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // NAME=value entries, each ended by a NUL; a value may hold '=' itself.
    const QByteArray prefix = name.toLocal8Bit() + '=';
    for (const QByteArray &entry : file.readAll().split('\0')) {
        if (entry.startsWith(prefix))
            return QString::fromLocal8Bit(entry.mid(prefix.size()));
    }
    return std::nullopt;
}

QList<qint64> processAndDescendants(const QList<ProcessEntry> &processes, qint64 pid, quint64 startTime)
{
    QList<qint64> found;
    for (const ProcessEntry &entry : processes) {
        if (entry.pid == pid && entry.startTime == startTime)
            found.append(pid);
    }
    // Breadth first: the children of every process found so far.
    for (qsizetype i = 0; i < found.size(); ++i) {
        for (const ProcessEntry &entry : processes) {
            if (entry.parent == found[i] && !found.contains(entry.pid))
                found.append(entry.pid);
        }
    }
    return found;
}

bool runsOtherPrograms(const QString &executablePath)
{
    static const QRegularExpression names(QStringLiteral(
        "^(sh|ash|dash|bash|zsh|ksh|ksh93|mksh|pdksh|yash|fish|csh|tcsh|rc|busybox|env|nohup|setsid|nice|"
        "stdbuf|timeout|xdg-open|gtk-launch|kioclient5?|flatpak|snap|sudo|pkexec|doas|su|java|node|nodejs|luajit|"
        "(python|pypy|perl|ruby|lua|tclsh|wish|php|guile|gawk|awk|mawk|Rscript|osascript)[0-9.]*)$"));
    return names.match(QFileInfo(executablePath).fileName()).hasMatch();
}

QList<qint64> processesRunningExecutable(const QString &executablePath, const QString &procRoot)
{
    QList<qint64> pids;
    const QString wanted = QFileInfo(executablePath).canonicalFilePath();
    if (wanted.isEmpty() || runsOtherPrograms(wanted))
        return pids;
    for (const ProcessEntry &entry : userProcesses(procRoot)) {
        if (entry.executable == wanted)
            pids.append(entry.pid);
    }
    return pids;
}

} // namespace platform
