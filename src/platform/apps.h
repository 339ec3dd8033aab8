#pragma once
#include <QString>

namespace platform {

// Other applications, named by the path of their executable or of their .desktop file.
class Apps {
public:
    virtual ~Apps() = default;
    // A process of this user on this program's X display whose executable is exactly this
    // application.
    virtual bool isRunning(const QString &appPath) const = 0;
    virtual bool launch(const QString &appPath) = 0;
    // Asks its windows to close, else terminates it; only its run on this display.
    virtual bool quit(const QString &appPath) = 0;
    // Brings its windows forward.
    virtual bool activate(const QString &appPath) = 0;
};

} // namespace platform
