#pragma once
#include <QList>
#include <QString>

namespace platform {

// The processes of this user whose executable (/proc/PID/exe) is exactly this file. Both sides
// are compared as canonical paths, whole and case-sensitive: a program that merely names the
// file on its command line, or lives at a longer path that begins with it, is not a match.
QList<qint64> processesRunningExecutable(const QString &executablePath, const QString &procRoot = QStringLiteral("/proc"));

} // namespace platform
