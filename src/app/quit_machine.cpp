#include "app/quit_machine.h"

#include <algorithm>

void QuitMachine::ask(Origin origin)
{
    if (stage_ == Stage::Ending)
        return;
    if (stage_ == Stage::Idle) {
        stage_ = Stage::Asked;
        origin_ = origin;
        closeAttempts_ = 0;
        return;
    }
    if (origin == Origin::Outside)
        origin_ = Origin::Outside;
}

QuitMachine::Step QuitMachine::next(const Situation &now)
{
    if (!now.windowInTheWay || now.topWindow != windowAsked_)
        closeAttempts_ = 0;
    windowAsked_ = now.windowInTheWay ? now.topWindow : nullptr;
    switch (stage_) {
    case Stage::Idle: return Step::Nothing;
    // Only the closing is left: a quit asked now lets the windows close at once.
    case Stage::Ending: return Step::StartQuitSequence;
    case Stage::AskingAboutCapture: return origin_ == Origin::Outside ? Step::SaveCaptureUnasked : Step::Nothing;
    case Stage::Saving:
        // The shut-down goes on by itself once the window it waits on (the settings' failure
        // box) is gone.
        if (origin_ == Origin::User || !now.windowInTheWay)
            return Step::Nothing;
        return closeOrGoOn(Step::EndPastTheWindow);
    case Stage::Asked: break;
    }
    if (now.quitSequenceDue)
        return Step::Nothing;
    // The user asked from a free interface, through the menu or a key: the quit sequence itself
    // refuses what it cannot do.
    if (origin_ == Origin::User)
        return Step::StartQuitSequence;
    return nextForOutside(now);
}

QuitMachine::Step QuitMachine::nextForOutside(const Situation &now)
{
    // The session's question is answered by a save, so that the session hears "go on".
    if (now.sessionQuestionUp)
        return Step::SaveCaptureUnasked;
    if (now.windowInTheWay)
        return closeOrGoOn(Step::EndPastTheWindow);
    if (!now.started || !now.interfaceFree)
        return Step::Wait;
    if (now.nestedLoop)
        return Step::WaitForLoop;
    return Step::StartQuitSequence;
}

QuitMachine::Step QuitMachine::closeOrGoOn(Step afterTheLimit)
{
    if (closeAttempts_ >= CloseAttempts)
        return afterTheLimit;
    ++closeAttempts_;
    return Step::CloseWindowInTheWay;
}

int QuitMachine::closeRetryDelayMs() const
{
    // The first ask is looked at as soon as the window's own loop has returned; then the pause
    // doubles.
    if (closeAttempts_ <= 1)
        return 0;
    return std::min(LongestCloseRetryMs, 10 << std::min(closeAttempts_ - 2, 16));
}

bool QuitMachine::startAskingWindows()
{
    if (windowsAsked_)
        return false;
    windowsAsked_ = true;
    return true;
}

QuitMachine::CaptureStep QuitMachine::shutDownStarts(bool captureUnsaved, bool interfaceFree)
{
    if (stage_ == Stage::Idle || stage_ == Stage::Ending) {
        stage_ = Stage::Asked;
        origin_ = Origin::User;
    }
    if (!interfaceFree) {
        refused();
        return CaptureStep::Refuse;
    }
    if (!captureUnsaved) {
        stage_ = Stage::Saving;
        return CaptureStep::Nothing;
    }
    if (origin_ == Origin::Outside) {
        stage_ = Stage::Saving;
        return CaptureStep::SaveUnasked;
    }
    stage_ = Stage::AskingAboutCapture;
    return CaptureStep::Ask;
}

void QuitMachine::answered(bool keepCapture)
{
    if (stage_ != Stage::AskingAboutCapture)
        return;
    if (keepCapture && origin_ == Origin::User) {
        stage_ = Stage::Idle;
        return;
    }
    stage_ = Stage::Saving;
}

void QuitMachine::refused()
{
    if (stage_ == Stage::Ending)
        return;
    stage_ = origin_ == Origin::Outside ? Stage::Asked : Stage::Idle;
}
