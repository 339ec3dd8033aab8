// The quit sequence. Every quit request and every close of the palette lead into it; the
// application ends only through it, in two timed steps carried by TimerQuit: the palette is
// closed by code, its close runs the shut-down, then the application quits.
#include "palette/winmain.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "palette/wintransp.h"
#include "platform/services.h"
#include "shared/fncts_flags.h"
#include "windows/winkey.h"

#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

namespace {
bool quitRequestActive = false;

// How often a quit asked from outside looks again whether the user interface is free.
constexpr int PendingQuitPollMs = 200;
bool quitPending = false;
QPointer<QTimer> pendingQuitTimer;

// The quit sequence gives up at once while the user interface is busy (a dialog, a turn of the
// picture, the start-up's about window); a quit asked from outside waits for it instead.
void tryPendingQuit()
{
    if (!quitPending)
        return;
    const App &application = app();
    if (application.DrapOkQuit) {
        quitPending = false; // the sequence has run already
    } else if (winMain().IsOpened() && application.initProg && Fncts::DrapMenu) {
        quitPending = false;
        requestAppQuit();
    }
    if (!quitPending && pendingQuitTimer)
        pendingQuitTimer->stop();
}
} // namespace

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

void requestAppQuitWhenFree()
{
    quitPending = true;
    if (!pendingQuitTimer) {
        pendingQuitTimer = new QTimer(qApp);
        pendingQuitTimer->setInterval(PendingQuitPollMs);
        QObject::connect(pendingQuitTimer, &QTimer::timeout, pendingQuitTimer, [] { tryPendingQuit(); });
    }
    pendingQuitTimer->start();
    tryPendingQuit();
}

void saveSettingsForSession()
{
    App &application = app();
    if (!application.initProg || application.DrapOkQuit)
        return;
    // The writer takes a full-screen veil out of full screen, as it does at quit; the session
    // may go on after this, so the veil goes back.
    WinTransp &veil = winTransp();
    const bool fullScreen = veil.FullScreen();
    application.PrefsSauver();
    if (fullScreen)
        veil.SetFullScreen(true);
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
