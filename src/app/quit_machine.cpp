#include "app/quit_machine.h"

void QuitMachine::ask(Origin origin)
{
    if (stage_ == Stage::Ending)
        return;
    if (stage_ == Stage::Idle) {
        stage_ = Stage::Asked;
        origin_ = origin;
        return;
    }
    if (origin == Origin::Outside)
        origin_ = Origin::Outside;
}

QuitMachine::Step QuitMachine::next(const Situation &now) const
{
    switch (stage_) {
    case Stage::Idle:
    case Stage::Saving: return Step::Nothing;
    // Only the closing is left: a quit asked now lets the windows close at once.
    case Stage::Ending: return Step::StartQuitSequence;
    case Stage::AskingAboutCapture: return origin_ == Origin::Outside ? Step::SaveCaptureUnasked : Step::Nothing;
    case Stage::Asked: break;
    }
    if (now.quitSequenceDue)
        return Step::Nothing;
    // The user asked from a free interface, through the menu or a key: the quit sequence itself
    // refuses what it cannot do.
    if (origin_ == Origin::User)
        return Step::StartQuitSequence;
    if (now.windowInTheWay)
        return Step::CloseWindowInTheWay;
    if (!now.started || !now.interfaceFree)
        return Step::Wait;
    if (now.nestedLoop)
        return Step::WaitForLoop;
    return Step::StartQuitSequence;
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
