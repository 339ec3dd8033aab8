// The quit sequence. Every quit request and every close of the palette lead into it; the
// application ends only through it, in two timed steps carried by TimerQuit: the palette is
// closed by code, its close runs the shut-down, then the application quits.
#include "app/quit_steps.h"

#include "app/app.h"
#include "app/quit_machine.h"
#include "app/session_link.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "platform/services.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "windows/wininfos.h"
#include "windows/winkey.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int NestedLoopRetryMs = 50;

QuitMachine &quitMachine() { return App::instance().quitMachine(); }

// The session's question about the capture is up (its own nested loop, over whatever else).
bool sessionQuestionUp = false;

// Closes the topmost of the windows that stand between a quit asked from outside and the quit
// sequence: a menu, or a modal window (about, donation reminder, notice, internal error, the
// settings' failure box, a file or colour dialog, the folder chooser). Nothing is at stake in
// them: their callers hear a cancel. Only one modal window goes at a time, since its caller
// runs again once its own event loop has returned, and may open the next.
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

// Every menu and modal window up, from the top down: the session's question comes over them.
void closeAllBlockingWindows()
{
    for (int i = 0; i < 32 && (QApplication::activePopupWidget() || QApplication::activeModalWidget()); ++i)
        closeBlockingWindow();
}

QuitMachine::Situation situationNow()
{
    QuitMachine::Situation now;
    // The opening's end, not the activation gate: the gate is down for a moment at every change
    // of the active window, and nothing takes the quit up again when it opens.
    now.started = winMain().IsOpened() && app().openingDone;
    now.interfaceFree = Fncts::InterfaceFree();
    QWidget *top = QApplication::activePopupWidget();
    if (top == nullptr)
        top = QApplication::activeModalWidget();
    now.windowInTheWay = top != nullptr;
    now.topWindow = top;
    now.nestedLoop = QThread::currentThread()->loopLevel() > 1;
    now.quitSequenceDue = winMain().TimerQuit->isActive();
    now.sessionQuestionUp = sessionQuestionUp;
    return now;
}

void tellOnStandardError(const QString &text) { std::fprintf(stderr, "vantrel: %s\n", qPrintable(text)); }

// Nobody may answer: the capture goes where it can be written, and the outcome is told on
// standard error.
void saveCaptureUnasked()
{
    WinCapt &capture = winCapt();
    if (!capture.DrapSauverImg)
        return;
    const QString saved = capture.SaveUnasked();
    if (saved.isEmpty())
        tellOnStandardError(QStringLiteral("the unsaved capture could not be written anywhere and is lost"));
    else
        tellOnStandardError(QStringLiteral("the unsaved capture was saved as %1").arg(saved));
}

void advanceQuit()
{
    QuitMachine &machine = quitMachine();
    switch (machine.next(situationNow())) {
    case QuitMachine::Step::Nothing:
    case QuitMachine::Step::Wait: return;
    case QuitMachine::Step::WaitForLoop:
        // A nested loop that no busy holder holds (a pause, a window opened by plain code) tells
        // nobody of its end: looked at again shortly.
        QTimer::singleShot(NestedLoopRetryMs, qApp, [] { advanceQuit(); });
        return;
    case QuitMachine::Step::CloseWindowInTheWay:
        // A window in a busy holder asks again when its caller gives the interface back; a menu,
        // a window opened by plain code or one that ignores its close does not, and is followed
        // here, less often each time.
        closeBlockingWindow();
        QTimer::singleShot(machine.closeRetryDelayMs(), qApp, [] { advanceQuit(); });
        return;
    case QuitMachine::Step::SaveCaptureUnasked:
        // Saved, the capture needs no answer: the question goes, and whoever asked it goes on.
        saveCaptureUnasked();
        closeBlockingWindow();
        return;
    case QuitMachine::Step::StartQuitSequence: winMain().HandleQuitRequest(); return;
    case QuitMachine::Step::EndPastTheWindow:
        // The settings were written when the quit came; the capture is all that is left.
        saveCaptureUnasked();
        tellOnStandardError(QStringLiteral("a window would not close: the program ends without it"));
        winMain().QuitApplication(0);
        return;
    }
}

void askQuit(QuitMachine::Origin origin)
{
    quitMachine().ask(origin);
    advanceQuit();
}
} // namespace

bool quitRequestInProgress() { return quitMachine().windowsAskedToClose(); }

bool appIsQuitting() { return quitMachine().windowsAskedToClose() || app().DrapOkQuit(); }

void requestAppQuit() { askQuit(QuitMachine::Origin::User); }

bool quitFromOutsidePending() { return quitMachine().outsideQuitPending(); }

void quitWhenWaiting()
{
    if (quitMachine().stage() == QuitMachine::Stage::Asked)
        QTimer::singleShot(0, qApp, [] { advanceQuit(); });
}

void requestAppQuitFromOutside()
{
    QuitMachine &machine = quitMachine();
    // The settings go first: a signal is often followed by the end of the X server (a logout,
    // Ctrl+C in the terminal that started it), which would end the program before the quit
    // sequence has written them. Not when the shut-down writes them itself, or has.
    if (!machine.outsideQuitPending())
        saveSettingsForSession();
    machine.ask(QuitMachine::Origin::Outside);
    // A save of the session waiting for its leave to ask answers now.
    if (SessionLink *session = sessionLink())
        session->quitFromOutside();
    advanceQuit();
}

void saveSettingsForSession()
{
    App &application = App::instance();
    if (!application.openingDone || quitMachine().settingsInTheShutDownsHands())
        return;
    application.PrefsSauver(App::Telling::StandardError);
}

void saveCaptureForSession()
{
    saveCaptureUnasked();
    // A quit asked before waits on its question about the capture: saved, the capture needs no
    // answer any more, and the quit goes on.
    if (quitMachine().stage() == QuitMachine::Stage::AskingAboutCapture && !winCapt().DrapSauverImg)
        closeBlockingWindow();
}

bool askAboutCaptureForSession()
{
    // Asked here, where the answer can still cancel the session's end, over whatever is up: the
    // windows in the way go, a question already up among them, whose caller then finds this
    // answer.
    closeAllBlockingWindows();
    sessionQuestionUp = true;
    const bool keep = winCapt().AskWhetherToKeepCapture();
    sessionQuestionUp = false;
    return keep;
}

void closeSessionQuestion()
{
    if (sessionQuestionUp)
        closeBlockingWindow();
}

bool WinMain::HandleQuitRequest()
{
    QuitMachine &machine = quitMachine();
    if (!machine.startAskingWindows())
        return true;
    // The palette is asked even while it is hidden (during a capture): it is the one that starts
    // the quit sequence.
    QList<QWidget *> windows{this};
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget != this && widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            windows.append(widget);
    }
    // The first refusal cancels the request: the windows after it stay open, the capture window
    // among them, whose question the shut-down still needs.
    bool refused = false;
    for (QWidget *window : windows) {
        if (!window->close()) {
            refused = true;
            break;
        }
    }
    machine.windowsAnswered();
    if (!refused)
        QuitApplication(0);
    else if (!TimerQuit->isActive() && !app().DrapOkQuit())
        machine.refused();
    // The request is handled here in full: Qt's own handling would ask the windows again, this
    // time as plain closes.
    return true;
}

bool WinMain::Event_CancelClose(bool appQuitting)
{
    App &application = App::instance();
    if (application.DrapOkQuit()) {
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
    QuitMachine &machine = quitMachine();
    WinCapt &capture = winCapt();
    switch (machine.shutDownStarts(capture.DrapSauverImg, Fncts::InterfaceFree())) {
    case QuitMachine::CaptureStep::Refuse: platform::sound().beep(); return true;
    case QuitMachine::CaptureStep::Ask:
        machine.answered(capture.AskAboutCapture());
        if (machine.stage() == QuitMachine::Stage::Idle)
            return true; // the user kept the capture
        if (machine.silent())
            saveCaptureUnasked(); // a quit from outside came while the question was up
        break;
    case QuitMachine::CaptureStep::SaveUnasked: saveCaptureUnasked(); break;
    case QuitMachine::CaptureStep::Nothing: break;
    }
    if (application.WKeyAff) {
        if (winKeyExists())
            winKey().close();
        // Recorded as open, so that it opens again at the next launch where it was just left.
        application.WKeyAff = true;
    }
    // Not the activation gate: the veil's activation handling may have lowered it for a moment
    // just now, and the settings would be lost. A quit from outside that comes while the
    // failure's box is up closes it, and the shut-down goes on from here.
    if (application.openingDone)
        application.PrefsSauver(machine.silent() ? App::Telling::StandardError : App::Telling::Box);
    application.initProg = false;
    if (!LoupeWasRunning)
        LaunchQuitLoupe(false, false);
    machine.saved();
    Fncts::InterfaceEnded();
    TimerQuit->setSingleShot(true);
    TimerQuit->start();
    return true;
}

void WinMain::TimerQuit_Action()
{
    if (app().DrapOkQuit())
        QuitApplication(0);
    else
        close();
}
