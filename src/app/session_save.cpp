#include "app/session_save.h"

SessionSave::Commands SessionSave::requested(const Request &request, const Program &now)
{
    Commands commands;
    if (!now.settingsWrittenAnyway)
        commands.push_back(Command::WriteSettings);
    // A request that overtakes one still waiting for its grant replaces it: the grant, when it
    // comes, is given back.
    if (stage_ == Stage::AwaitingGrant)
        stage_ = Stage::GrantOwed;
    // A checkpoint: the session goes on, and so does the capture, unsaved as it is.
    if (!request.shutdown || !now.captureUnsaved) {
        commands.push_back(Command::SaveDone);
        return commands;
    }
    // The question about the capture is a question, not an error: only full leave lets it up.
    if (request.interaction == Interaction::Any && !now.quitFromOutside && stage_ != Stage::Asking) {
        commands.push_back(Command::RequestInteraction);
        stage_ = Stage::AwaitingGrant;
        cancelled_ = false;
        return commands;
    }
    // Nobody may be asked: the capture is kept rather than lost with the session.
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
    case Stage::Asking: break;
    }
    // A grant nobody waits for is given back, so that the manager can go on to the others.
    return {Command::InteractionDone};
}

SessionSave::Commands SessionSave::answered(bool keepCapture)
{
    if (stage_ != Stage::Asking)
        return {};
    stage_ = Stage::Idle;
    if (cancelled_)
        return {Command::SaveDone};
    return {keepCapture ? Command::InteractionCancels : Command::InteractionDone, Command::SaveDone};
}

SessionSave::Commands SessionSave::quitFromOutside()
{
    // While the grant is awaited the program answers at once; the question, if it is up, is
    // answered by the quit's own save, and the session then hears "go on".
    if (stage_ != Stage::AwaitingGrant)
        return {};
    stage_ = Stage::GrantOwed;
    return {Command::SaveCaptureUnasked, Command::SaveDone};
}

SessionSave::Commands SessionSave::shutdownCancelled()
{
    switch (stage_) {
    case Stage::AwaitingGrant:
        // No grant comes after this; the data is saved as far as it goes.
        stage_ = Stage::Idle;
        return {Command::SaveDone};
    case Stage::Asking:
        // The session goes on: the capture stays, whatever the question would have said.
        cancelled_ = true;
        return {Command::CloseQuestion};
    case Stage::GrantOwed: stage_ = Stage::Idle; return {};
    case Stage::Idle: break;
    }
    return {};
}
