// The quit sequence. Every quit request and every close of the palette lead into it; the
// application ends only through it, in two timed steps carried by TimerQuit: the palette is
// closed by code, its close runs the shut-down, then the application quits.
#include "palette/winmain.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "platform/services.h"
#include "shared/fncts_flags.h"
#include "windows/winkey.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace {
bool quitRequestActive = false;
}

bool quitRequestInProgress()
{
    return quitRequestActive;
}

bool appIsQuitting()
{
    return quitRequestActive || app().DrapOkQuit;
}

void requestAppQuit()
{
    // Sent rather than QCoreApplication::quit(), which does nothing outside the event loop.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
}

bool WinMain::HandleQuitRequest()
{
    if (quitRequestActive)
        return true;
    bool refused = false;
    {
        const QScopedValueRollback<bool> asking(quitRequestActive, true);
        // The palette is asked even while it is hidden (during a capture): it is the one that
        // starts the quit sequence.
        QList<QWidget *> windows{this};
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = widget->windowType();
            if (widget != this && widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
                windows.append(widget);
        }
        // The first refusal cancels the request: the windows after it stay open, the capture
        // window among them, whose question the shut-down still needs.
        for (QWidget *window : windows) {
            if (!window->close()) {
                refused = true;
                break;
            }
        }
    }
    if (!refused)
        QuitApplication(0);
    // The request is handled here in full: Qt's own handling would ask the windows again,
    // this time as plain closes.
    return true;
}

bool WinMain::Event_CancelClose(bool appQuitting)
{
    App &application = app();
    if (application.DrapOkQuit) {
        if (!appQuitting)
            platform::dialogs().plainMessage(
                QStringLiteral("Error ! Please contact the authors.\nThe application should be quitting!"));
        return false;
    }
    if (appQuitting) {
        TimerQuit->setSingleShot(true);
        TimerQuit->start();
        return true;
    }

    // The shut-down.
    if (winCapt().DdeSauvImgAvQuit())
        return true;
    if (application.WKeyAff) {
        if (winKeyExists())
            winKey().close();
        // Recorded as open, so that it opens again at the next launch where it was just left.
        application.WKeyAff = true;
    }
    if (application.initProg)
        application.PrefsSauver();
    application.initProg = false;
    if (!LoupeWasRunning)
        LaunchQuitLoupe(false, false);
    application.DrapOkQuit = true;
    Fncts::DrapMenu = false;
    TimerQuit->setSingleShot(true);
    TimerQuit->start();
    return true;
}

void WinMain::TimerQuit_Action()
{
    if (app().DrapOkQuit)
        QuitApplication(0);
    else
        close();
}
