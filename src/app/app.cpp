#include "app/app.h"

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
}

App::~App()
{
    theApp = nullptr;
}

App &app()
{
    Q_ASSERT(theApp);
    return *theApp;
}

void App::Event_Open()
{
    Fncts::DefAppEncod = QStringConverter::Utf8;
}
