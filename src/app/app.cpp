#include "app/app.h"
#include "app/quit_steps.h"

#include "app/deferred_icon_style.h"
#include "app/menubar1.h"
#include "palette/winmain.h"
#include "shared/fncts_flags.h"

namespace {
App *theApp = nullptr;
}

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    theApp = this;
    setApplicationName(QStringLiteral("Vantrel"));
    setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    setOrganizationName(QStringLiteral("Vantrel"));
    // Only the quit sequence ends the program: the capture hides every window for a moment, and
    // the key-code or about window may close while the others are hidden.
    setQuitOnLastWindowClosed(false);
    // Each window carries its own menu bar, laid out with its controls; asking the desktop for
    // a shared one would also cost a message-bus round trip before the palette shows.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    setStyle(new DeferredIconStyle);
    Fncts::InterfaceFreed = [this] {
        EnableMenuBoutons();
        quitWhenWaiting();
    };
}

App::~App()
{
    Fncts::InterfaceFreed = nullptr;
    menuBar1_.reset();
    theApp = nullptr;
}

App &App::instance()
{
    Q_ASSERT(theApp);
    return *theApp;
}

QMenuBar *App::attachMenuBar(QWidget &window) { return menuBar1().attachTo(window); }

void App::Event_Open() { Fncts::DefAppEncod = QStringConverter::Utf8; }
