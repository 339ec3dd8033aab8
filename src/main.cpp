#include "app/app.h"
#include "app/menubar1.h"
#include "app/quit_signals.h"
#include "app/session_link.h"
#include "platform/session_client.h"
#include "platform/start_up_threads.h"
#include "palette/winmain.h"
#include "shared/file_types.h"
#include "shared/large_buffers.h"
#include "shared/localisation.h"

#include <QDir>

#include <csignal>

namespace {

// The session manager's address, taken out of the environment while Qt starts, before any
// thread does: the program speaks to the manager itself, on its event loop, and Qt's own client
// would answer the manager in its place.
class SessionAddressHeld {
public:
    SessionAddressHeld() : address_(qgetenv("SESSION_MANAGER"))
    {
        if (!address_.isEmpty())
            qunsetenv("SESSION_MANAGER");
    }
    // The programs the program starts (the magnifier above all) belong to the session too: the
    // address goes back once Qt has started, before anything is started.
    QString putBack() const
    {
        if (!address_.isEmpty())
            qputenv("SESSION_MANAGER", address_);
        return QString::fromLocal8Bit(address_);
    }

private:
    QByteArray address_;
};

} // namespace

int main(int argc, char *argv[])
{
    // A write past the file-size limit then fails with its reason, which the writers report and
    // recover from, instead of killing the program with an unsaved capture.
    std::signal(SIGXFSZ, SIG_IGN);
    const SessionAddressHeld sessionAddress;
    // Before Qt starts any thread: freed pictures then leave the process instead of piling up
    // in the heaps of the threads that freed them.
    LargeBuffers::returnToSystemWhenFreed();
    // High-resolution support is on by default in Qt 6.
    FileTypes::Initialize();
    std::jthread fontConfiguration = platform::readFontConfigurationBeside();
    std::jthread sessionBus = platform::connectSessionBusBeside();
    App application(argc, argv);
    fontConfiguration.join();
    // The environment is written only while no thread of the start reads it: D-Bus reads its
    // own address there without Qt's lock.
    sessionBus.join();
    const QString sessionManager = sessionAddress.putBack();
    const std::jthread fontList = platform::readFontListBeside();
    // A logout, `kill` or Ctrl+C ends the program through its quit sequence, which saves the
    // settings.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::received, &application, [] { requestAppQuitFromOutside(); });
    // The session manager's save requests write the settings and answer for the capture; its
    // Die quits the same way as a signal. A restart hands the client id back on the command line.
    const QStringList arguments = QCoreApplication::arguments();
    const std::unique_ptr<platform::SessionClient> sessionClient = platform::joinSession(
        sessionManager, platform::previousClientId(arguments),
        {QCoreApplication::applicationFilePath(), platform::withoutClientId(arguments).mid(1), QDir::currentPath()});
    const SessionLink session(*sessionClient);
    Localisation::installTranslator(application);
    application.menuBar1();
    application.followActivation();
    // The preferences reader, run by the palette's opening, relies on what this sets.
    application.Event_Open();
    // The palette's first show runs its opening: the start-up of the whole program.
    winMain().show();
    return application.exec();
}
