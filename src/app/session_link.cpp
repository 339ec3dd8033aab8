/*
 * Connects the session client's events to the SessionSave state machine. Each event calls save_
 * with a snapshot of the program taken by programNow, and run carries out the commands it returns,
 * in order. Some of those commands report back to save_: the result of a settings write, or the
 * user's answer to the question. theLink makes the live link reachable through sessionLink().
 */
#include "app/session_link.h"

#include "app/app.h"
#include "app/quit_steps.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "platform/session_client.h"

namespace {
// Set by the constructor and cleared by the destructor only while it still points at that link, so
// a newer link stays reachable.
SessionLink *theLink = nullptr;

// Any and ErrorsOnly map one to one; None, and any other value, gives None.
SessionSave::Interaction interactionOf(platform::SessionClient::Interaction interaction)
{
    switch (interaction) {
    case platform::SessionClient::Interaction::Any: return SessionSave::Interaction::Any;
    case platform::SessionClient::Interaction::ErrorsOnly: return SessionSave::Interaction::ErrorsOnly;
    case platform::SessionClient::Interaction::None: break;
    }
    return SessionSave::Interaction::None;
}
} // namespace

SessionLink *sessionLink() { return theLink; }

SessionLink::SessionLink(platform::SessionClient &client, QObject *parent) : QObject(parent), client_(client)
{
    theLink = this;
    connect(&client_, &platform::SessionClient::saveRequested, this,
            [this](bool shutdown, platform::SessionClient::Interaction interaction, bool) {
                // The client's third argument is ignored; only the shutdown flag and the
                // interaction level reach SessionSave.
                run(save_.requested({shutdown, interactionOf(interaction)}, programNow()));
            });
    connect(&client_, &platform::SessionClient::interactionGranted, this, [this] { run(save_.granted(programNow())); });
    connect(&client_, &platform::SessionClient::shutdownCancelled, this, [this] { run(save_.shutdownCancelled()); });
    // The session ends without this program: the user's answer to its question holds now, then
    // the same quit as a signal's.
    connect(&client_, &platform::SessionClient::dieRequested, this, [this] {
        // died() runs before the quit from outside, while the stage still tells whether the user
        // let the capture go.
        run(save_.died());
        requestAppQuitFromOutside();
    });
}

SessionLink::~SessionLink()
{
    if (theLink == this)
        theLink = nullptr;
}

void SessionLink::quitFromOutside() { run(save_.quitFromOutside()); }

SessionSave::Program SessionLink::programNow()
{
    App &application = App::instance();
    QuitMachine &machine = application.quitMachine();
    SessionSave::Program now;
    // Counts as unsaved only while DrapSauverImg is set on the capture window and DrapOkQuit() is
    // false.
    now.captureUnsaved = winCapt().DrapSauverImg && !application.DrapOkQuit();
    now.quitFromOutside = machine.outsideQuitPending();
    now.settingsWrittenAnyway = machine.settingsInTheShutDownsHands();
    now.settingsWriteFailed = application.settingsWriteFailed;
    return now;
}

void SessionLink::run(const SessionSave::Commands &commands)
{
    for (const SessionSave::Command command : commands) {
        switch (command) {
        case SessionSave::Command::WriteSettings:
            saveSettingsForSession();
            // The flag left by the write becomes settingsSaved(), which a later SaveDone reports
            // to the session.
            save_.settingsWritten(!app().settingsWriteFailed);
            break;
        case SessionSave::Command::WriteSettingsAgain:
            // Written over the shut-down's failure, whose box may still be up: the box and
            // standard error have told that failure already.
            if (app().openingDone)
                app().PrefsSauver(App::Telling::AlreadyTold);
            save_.settingsWritten(!app().settingsWriteFailed);
            break;
        case SessionSave::Command::SaveCaptureUnasked: saveCaptureForSession(); break;
        case SessionSave::Command::RequestInteraction: client_.requestInteraction(); break;
        case SessionSave::Command::AskAboutCapture:
            // The answer's commands run here, after the question's own loop has returned.
            run(save_.answered(askAboutCaptureForSession()));
            break;
        case SessionSave::Command::InteractionDone: client_.interactionDone(false); break;
        case SessionSave::Command::InteractionCancels: client_.interactionDone(true); break;
        // Reports whatever settingsSaved() holds at this point, after any write earlier in the
        // list.
        case SessionSave::Command::SaveDone: client_.saveDone(save_.settingsSaved()); break;
        case SessionSave::Command::CloseQuestion: closeSessionQuestion(); break;
        case SessionSave::Command::LetCaptureGo: winCapt().LetCaptureGo(); break;
        }
    }
}
