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
#include "shared/whole_window.h"

#include <QDir>

#include <csignal>

int main(int argc, char *argv[])
{
    // A write past the file-size limit then fails with its reason, which the writers report and
    // recover from, instead of killing the program with an unsaved capture.
    std::signal(SIGXFSZ, SIG_IGN);
    // Before Qt starts any thread: freed pictures then leave the process instead of piling up
    // in the heaps of the threads that freed them.
    LargeBuffers::returnToSystemWhenFreed();
    // High-resolution support is on by default in Qt 6.
    FileTypes::Initialize();
    std::jthread fontConfiguration = platform::readFontConfigurationBeside();
    const std::jthread sessionBus = platform::connectSessionBusBeside();
    // The program speaks to the session manager itself, on its event loop: Qt's own client would
    // answer the manager in its place. The environment keeps the manager's address, so that the
    // programs the program starts (the magnifier above all) belong to the session too.
    QCoreApplication::setAttribute(Qt::AA_DisableSessionManager);
    App application(argc, argv);
    // Before any window is made: every one opens whole on a monitor, and stays on one.
    WholeWindow::keepEveryWindowWhole();
    fontConfiguration.join();
    const QString sessionManager = qEnvironmentVariable("SESSION_MANAGER");
    const std::jthread fontList = platform::readFontListBeside();
    // A logout, `kill` or Ctrl+C ends the program through its quit sequence, which saves the
    // settings.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::received, &application, [] { requestAppQuitFromOutside(); });
    // The session manager's save requests write the settings and answer for the capture; its
    // Die quits the same way as a signal. A restart hands the client id back on the command line.
    // The join runs beside the start, after the quit signals are caught: a manager that never
    // answers holds neither the palette nor a quit.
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
