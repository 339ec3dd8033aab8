#include "app/app.h"
#include "app/menubar1.h"
#include "app/quit_signals.h"
#include "platform/session_save_kind.h"
#include "platform/start_up_threads.h"
#include "palette/winmain.h"
#include "shared/file_types.h"
#include "shared/large_buffers.h"
#include "shared/localisation.h"

#include <QSessionManager>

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
    App application(argc, argv);
    fontConfiguration.join();
    const std::jthread fontList = platform::readFontListBeside();
    // A logout, `kill` or Ctrl+C ends the program through its quit sequence, which saves the
    // settings; the end of the session asks for them first, then quits the same way (its Die
    // reaches the palette as a quit event).
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::received, &application, [] { requestAppQuitFromOutside(); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application, [](QSessionManager &manager) {
        if (!saveDataForSessionEnd([&manager] { return manager.allowsInteraction(); }, platform::sessionSaveIsShutdown()))
            manager.cancel();
        manager.release();
    });
    Localisation::installTranslator(application);
    application.menuBar1();
    application.followActivation();
    // The preferences reader, run by the palette's opening, relies on what this sets.
    application.Event_Open();
    // The palette's first show runs its opening: the start-up of the whole program.
    winMain().show();
    return application.exec();
}
