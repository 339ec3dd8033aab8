#include "platform/process_match.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace platform {

QList<qint64> processesRunningExecutable(const QString &executablePath, const QString &procRoot)
{
    QList<qint64> pids;
    const QString wanted = QFileInfo(executablePath).canonicalFilePath();
    if (wanted.isEmpty())
        return pids;
    const uint me = ::getuid();
    const QDir proc(procRoot);
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString processDir = proc.filePath(entry);
        if (QFileInfo(processDir).ownerId() != me)
            continue;
        // The link names the file that was executed, already resolved by the kernel.
        const QString exe = QFileInfo(processDir + QStringLiteral("/exe")).symLinkTarget();
        if (exe == wanted)
            pids.append(pid);
    }
    return pids;
}

} // namespace platform
