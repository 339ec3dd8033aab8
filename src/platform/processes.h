#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// Synchronous runs of external commands, always from an argument list, never a shell string.
class Processes {
public:
    virtual ~Processes() = default;
    // Runs the program and waits for it; returns its exit code, or -1 when it could not start
    // or crashed.
    virtual int run(const QString &program, const QStringList &arguments) = 0;
};

} // namespace platform
