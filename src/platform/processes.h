#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// Synchronous runs of external commands, always from an argument list, never a shell string.
class Processes {
public:
    struct Outcome {
        // The program's exit code, or -1 when it could not start or crashed.
        int exitCode = -1;
        // What the program wrote on its standard error (it reaches this program's standard
        // error as well), so that a failure can be told with the program's own reason.
        QString errorOutput;
        // The program was ended by a quit signal that this program passed on to it: what it
        // was doing was given up on the user's request, not failed.
        bool endedForQuit = false;
    };
    virtual ~Processes() = default;
    // Runs the program and waits for it, with the event loop serving all but the user's input
    // meanwhile (see serving_wait.h): the caller holds the interface busy. signalsBefore is the count of quit signals
    // (platform::signalsSoFar()) taken when the run was decided on: a signal counted since then,
    // even one that comes while the program starts, is passed on to it and ends the run.
    virtual Outcome run(const QString &program, const QStringList &arguments, int signalsBefore) = 0;
};

} // namespace platform
