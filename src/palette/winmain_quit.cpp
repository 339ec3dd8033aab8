// The quit sequence. Every quit request and every close of the palette lead into it; the
// application ends only through it, in two timed steps carried by TimerQuit: the palette is
// closed by code, its close runs the shut-down, then the application quits.
#include "palette/winmain.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "palette/wintransp.h"
#include "platform/services.h"
#include "shared/fncts_flags.h"
#include "windows/wininfos.h"
#include "windows/winkey.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {
bool quitRequestActive = false;
// The shut-down's question about an unsaved capture is up: the one window that may hold back
// a quit asked from outside.
bool askingAboutCapture = false;

// How often a quit asked from outside looks again whether it can go on.
constexpr int PendingQuitPollMs = 50;
bool quitPending = false;
QPointer<QTimer> pendingQuitTimer;

// Closes the topmost of the windows that stand between a quit asked from outside and the quit
// sequence: a menu, or a modal window (about, donation reminder, notice, internal error, a file
// or colour dialog). Nothing is at stake in them: their callers hear a cancel. Only one modal
// window goes at a time, since its caller runs again once its own event loop has returned, and
// may open the next.
void closeBlockingWindow()
{
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return;
    if (auto *infos = qobject_cast<WinInfos *>(modal))
        infos->FermeFentr();
    else if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

// The quit sequence may start: the start-up is over, the user interface is free, no modal
// window is up, and no caller waits in a nested event loop (a dialog's, a pause's), whose
// windows the sequence would otherwise close under it.
bool freeToQuit()
{
    const App &application = app();
    return winMain().IsOpened() && application.initProg && Fncts::DrapMenu && QApplication::activeModalWidget() == nullptr
           && QApplication::activePopupWidget() == nullptr && QThread::currentThread()->loopLevel() <= 1;
}

void dropPendingQuit()
{
    quitPending = false;
    if (pendingQuitTimer)
        pendingQuitTimer->stop();
}

void tryPendingQuit()
{
    if (!quitPending)
        return;
    if (app().DrapOkQuit) {
        dropPendingQuit(); // the sequence has run already
        return;
    }
    if (askingAboutCapture)
        return;
    closeBlockingWindow();
    // The request stays pending until the sequence has run or the user has kept the capture: a
    // shut-down that finds the interface busy (a capture given just after the request) gives up,
    // and the request is made again once the interface is free.
    if (freeToQuit() && !winMain().TimerQuit->isActive())
        requestAppQuit();
}
} // namespace

bool quitRequestInProgress() { return quitRequestActive; }

bool appIsQuitting() { return quitRequestActive || app().DrapOkQuit; }

void requestAppQuit()
{
    // Sent rather than QCoreApplication::quit(), which does nothing outside the event loop.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
}

bool quitFromOutsidePending() { return quitPending; }

void requestAppQuitFromOutside()
{
    // The settings go first: a signal is often followed by the end of the X server (a logout,
    // Ctrl+C in the terminal that started it), which would end the program before the quit
    // sequence has written them.
    saveSettingsForSession();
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
    if (!application.openingDone || application.DrapOkQuit)
        return;
    // The writer takes a full-screen veil out of full screen, as it does at quit; the session
    // may go on after this, so the veil goes back.
    WinTransp &veil = winTransp();
    const bool fullScreen = veil.FullScreen();
    application.PrefsSauver();
    if (fullScreen)
        veil.SetFullScreen(true);
}

bool saveDataForSessionEnd(const std::function<bool()> &requestInteraction)
{
    saveSettingsForSession();
    WinCapt &capture = winCapt();
    if (!capture.DrapSauverImg || app().DrapOkQuit)
        return true;
    if (requestInteraction()) {
        bool keepCapture = false;
        {
            const QScopedValueRollback<bool> asking(askingAboutCapture, true);
            keepCapture = capture.DdeSauvImgAvQuit();
        }
        if (keepCapture)
            dropPendingQuit();
        return !keepCapture;
    }
    // Nobody may be asked: the capture is kept in the capture folder rather than lost with
    // the session.
    capture.SaveUnasked();
    // The quit asked before the session's end waits on its question about the capture: saved,
    // the capture needs no answer any more, and the quit goes on.
    if (askingAboutCapture && !capture.DrapSauverImg)
        closeBlockingWindow();
    return true;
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
    const bool busy = !Fncts::DrapMenu;
    bool keepCapture = false;
    {
        const QScopedValueRollback<bool> asking(askingAboutCapture, true);
        keepCapture = winCapt().DdeSauvImgAvQuit();
    }
    if (keepCapture) {
        // The user chose to keep the capture: that answers a quit asked from outside meanwhile.
        // A busy interface answers nothing: that quit is made again once it is free.
        if (!busy)
            dropPendingQuit();
        return true;
    }
    if (application.WKeyAff) {
        if (winKeyExists())
            winKey().close();
        // Recorded as open, so that it opens again at the next launch where it was just left.
        application.WKeyAff = true;
    }
    // Not the activation gate: the veil's activation handling may have lowered it for a moment
    // just now, and the settings would be lost.
    if (application.openingDone)
        application.PrefsSauver();
    application.initProg = false;
    if (!LoupeWasRunning)
        LaunchQuitLoupe(false, false);
    application.DrapOkQuit = true;
    dropPendingQuit(); // honoured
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
