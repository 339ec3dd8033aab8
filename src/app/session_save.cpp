#include "app/session_save.h"

#include <utility>

SessionSave::Commands SessionSave::requested(const Request &request, const Program &now)
{
    Commands commands;
    // The shut-down's write, when it has failed, is not left at that: the user may have made room
    // while its box is up, and the session counts on the settings at the next login. This save
    // writes them again and tells what that write did. A shut-down that writes them, or has,
    // answers for them.
    settingsSaved_ = true;
    if (!now.settingsWrittenAnyway)
        commands.push_back(Command::WriteSettings);
    else if (now.settingsWriteFailed)
        commands.push_back(Command::WriteSettingsAgain);
    const bool asksAboutCapture = request.shutdown && request.interaction == Interaction::Any && !now.quitFromOutside;
    switch (stage_) {
    case Stage::Asking:
        // The question up answers this request too: its answer comes last, in the protocol's
        // order.
        if (asksAboutCapture && now.captureUnsaved)
            return commands;
        // Nobody may be asked any more: the capture is saved and the question closed as a quit
        // from outside closes it, before anything is told to the session.
        if (now.captureUnsaved)
            commands.push_back(Command::SaveCaptureUnasked);
        commands.push_back(Command::CloseQuestion);
        closeQuestionAs({Command::InteractionDone, Command::SaveDone});
        return commands;
    case Stage::Closing:
        // The closing question's answer tells the session that the data is saved.
        if (request.shutdown && now.captureUnsaved)
            commands.push_back(Command::SaveCaptureUnasked);
        return commands;
    case Stage::AwaitingGrant:
        // A request that overtakes one still waiting for its grant replaces it: the grant, when
        // it comes, is given back.
        stage_ = Stage::GrantOwed;
        break;
    case Stage::CaptureLetGo:
        // A new round: the earlier answer was for an end that did not come.
        stage_ = Stage::Idle;
        break;
    case Stage::Idle:
    case Stage::GrantOwed: break;
    }
    // The question about the capture is a question, not an error: only full leave lets it up.
    if (asksAboutCapture && now.captureUnsaved) {
        commands.push_back(Command::RequestInteraction);
        stage_ = Stage::AwaitingGrant;
        return commands;
    }
    return requestedWithoutQuestion(request, now, std::move(commands));
}

SessionSave::Commands SessionSave::requestedWithoutQuestion(const Request &request, const Program &now, Commands commands)
{
    // A checkpoint: the session goes on, and so does the capture, unsaved as it is. Before the
    // end, nobody may be asked: the capture is kept rather than lost with the session.
    if (request.shutdown && now.captureUnsaved)
        commands.push_back(Command::SaveCaptureUnasked);
    commands.push_back(Command::SaveDone);
    return commands;
}

SessionSave::Commands SessionSave::granted(const Program &now)
{
    switch (stage_) {
    case Stage::AwaitingGrant:
        // Saved meanwhile, the capture needs no question.
        if (!now.captureUnsaved || now.quitFromOutside) {
            stage_ = Stage::Idle;
            if (now.captureUnsaved)
                return {Command::SaveCaptureUnasked, Command::InteractionDone, Command::SaveDone};
            return {Command::InteractionDone, Command::SaveDone};
        }
        stage_ = Stage::Asking;
        return {Command::AskAboutCapture};
    case Stage::GrantOwed: stage_ = Stage::Idle; return {Command::InteractionDone};
    case Stage::Idle:
    case Stage::Asking:
    case Stage::Closing:
    case Stage::CaptureLetGo: break;
    }
    // A grant nobody waits for is given back, so that the manager can go on to the others.
    return {Command::InteractionDone};
}

SessionSave::Commands SessionSave::answered(bool keepCapture)
{
    switch (stage_) {
    case Stage::Asking:
        if (keepCapture) {
            stage_ = Stage::Idle;
            return {Command::InteractionCancels, Command::SaveDone};
        }
        // Held until the session really ends: another program may still call the end off.
        stage_ = Stage::CaptureLetGo;
        return {Command::InteractionDone, Command::SaveDone};
    case Stage::Closing: stage_ = Stage::Idle; return std::exchange(closingAnswer_, {});
    case Stage::Idle:
    case Stage::AwaitingGrant:
    case Stage::GrantOwed:
    case Stage::CaptureLetGo: break;
    }
    return {};
}

SessionSave::Commands SessionSave::quitFromOutside()
{
    switch (stage_) {
    case Stage::AwaitingGrant:
        // Nobody is asked: the program answers at once, and gives the grant back when it comes.
        stage_ = Stage::GrantOwed;
        return {Command::SaveCaptureUnasked, Command::SaveDone};
    case Stage::Asking:
        // The quit's own save answers the question and closes it; the session then hears "go on".
        closeQuestionAs({Command::InteractionDone, Command::SaveDone});
        return {};
    case Stage::Idle:
    case Stage::Closing:
    case Stage::GrantOwed:
    case Stage::CaptureLetGo: break;
    }
    return {};
}

SessionSave::Commands SessionSave::died()
{
    if (stage_ != Stage::CaptureLetGo)
        return {};
    stage_ = Stage::Idle;
    return {Command::LetCaptureGo};
}

SessionSave::Commands SessionSave::shutdownCancelled()
{
    switch (stage_) {
    case Stage::AwaitingGrant:
        // No grant comes after this; the data is saved as far as it goes.
        stage_ = Stage::Idle;
        return {Command::SaveDone};
    case Stage::Asking:
        // The session goes on: the capture stays, whatever the question would have said, and the
        // session, already going on, hears only that the save is done.
        closeQuestionAs({Command::SaveDone});
        return {Command::CloseQuestion};
    case Stage::Closing: closingAnswer_ = {Command::SaveDone}; return {};
    case Stage::GrantOwed:
    // The end the user allowed does not come: the capture is guarded again, as before the
    // question.
    case Stage::CaptureLetGo: stage_ = Stage::Idle; return {};
    case Stage::Idle: break;
    }
    return {};
}

void SessionSave::captureReplaced()
{
    if (stage_ == Stage::CaptureLetGo)
        stage_ = Stage::Idle;
}

void SessionSave::closeQuestionAs(Commands answer)
{
    stage_ = Stage::Closing;
    closingAnswer_ = std::move(answer);
}
