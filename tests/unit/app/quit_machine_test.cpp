#include "app/quit_machine.h"

#include <gtest/gtest.h>

namespace {

using Origin = QuitMachine::Origin;
using Stage = QuitMachine::Stage;
using Step = QuitMachine::Step;
using CaptureStep = QuitMachine::CaptureStep;

QuitMachine::Situation freeProgram()
{
    QuitMachine::Situation now;
    now.started = true;
    now.interfaceFree = true;
    return now;
}

TEST(QuitMachine, NothingToDoUntilAQuitIsAsked)
{
    const QuitMachine machine;
    EXPECT_EQ(machine.stage(), Stage::Idle);
    EXPECT_EQ(machine.next(freeProgram()), Step::Nothing);
    EXPECT_FALSE(machine.outsideQuitPending());
}

// The user's quit goes straight to the quit sequence, which refuses what it cannot do itself.
TEST(QuitMachine, TheUsersQuitStartsTheSequenceAtOnce)
{
    QuitMachine machine;
    machine.ask(Origin::User);
    QuitMachine::Situation busy;
    EXPECT_EQ(machine.next(busy), Step::StartQuitSequence);
    EXPECT_FALSE(machine.silent());
}

// A quit from outside: what it meets, one situation at a time, and the step it takes there.
TEST(QuitMachine, AQuitFromOutsideClearsItsWayThenStarts)
{
    struct Case {
        const char *name;
        QuitMachine::Situation now;
        Step expected;
    };
    QuitMachine::Situation starting = freeProgram();
    starting.started = false;
    QuitMachine::Situation window = freeProgram();
    window.interfaceFree = false;
    window.windowInTheWay = true;
    QuitMachine::Situation busy = freeProgram();
    busy.interfaceFree = false;
    QuitMachine::Situation nested = freeProgram();
    nested.nestedLoop = true;
    QuitMachine::Situation due = freeProgram();
    due.quitSequenceDue = true;
    const Case cases[] = {
        {"free", freeProgram(), Step::StartQuitSequence},
        {"still starting", starting, Step::Wait},
        {"a window in the way", window, Step::CloseWindowInTheWay},
        {"busy without a window (a capture, a turn)", busy, Step::Wait},
        {"a caller in a nested loop", nested, Step::WaitForLoop},
        {"the sequence already due", due, Step::Nothing},
    };
    for (const Case &c : cases) {
        QuitMachine machine;
        machine.ask(Origin::Outside);
        EXPECT_EQ(machine.next(c.now), c.expected) << c.name;
        EXPECT_TRUE(machine.silent()) << c.name;
        EXPECT_TRUE(machine.outsideQuitPending()) << c.name;
    }
}

TEST(QuitMachine, TheUsersQuitAsksAboutAnUnsavedCaptureAndKeepingItEndsTheQuit)
{
    QuitMachine machine;
    machine.ask(Origin::User);
    EXPECT_EQ(machine.shutDownStarts(true, true), CaptureStep::Ask);
    EXPECT_EQ(machine.stage(), Stage::AskingAboutCapture);
    EXPECT_EQ(machine.next(freeProgram()), Step::Nothing); // the user answers
    machine.answered(true);
    EXPECT_EQ(machine.stage(), Stage::Idle);
}

TEST(QuitMachine, LettingTheCaptureGoSavesTheSettingsThenEnds)
{
    QuitMachine machine;
    machine.ask(Origin::User);
    ASSERT_EQ(machine.shutDownStarts(true, true), CaptureStep::Ask);
    machine.answered(false);
    EXPECT_EQ(machine.stage(), Stage::Saving);
    machine.saved();
    EXPECT_EQ(machine.stage(), Stage::Ending);
    machine.ask(Origin::Outside); // too late to change anything
    EXPECT_EQ(machine.stage(), Stage::Ending);
    EXPECT_FALSE(machine.silent());
    // A quit asked while only the closing is left closes at once.
    EXPECT_EQ(machine.next(freeProgram()), Step::StartQuitSequence);
}

// A quit from outside while the user's question is up answers it by a save, and goes on
// whatever the user's answer turns out to be.
TEST(QuitMachine, AQuitFromOutsideTakesOverTheQuestion)
{
    QuitMachine machine;
    machine.ask(Origin::User);
    ASSERT_EQ(machine.shutDownStarts(true, true), CaptureStep::Ask);
    machine.ask(Origin::Outside);
    EXPECT_EQ(machine.next(freeProgram()), Step::SaveCaptureUnasked);
    EXPECT_TRUE(machine.silent());
    machine.answered(true);
    EXPECT_EQ(machine.stage(), Stage::Saving);
}

TEST(QuitMachine, AQuitFromOutsideSavesTheCaptureUnasked)
{
    QuitMachine machine;
    machine.ask(Origin::Outside);
    EXPECT_EQ(machine.shutDownStarts(true, true), CaptureStep::SaveUnasked);
    EXPECT_EQ(machine.stage(), Stage::Saving);
    QuitMachine clean;
    clean.ask(Origin::Outside);
    EXPECT_EQ(clean.shutDownStarts(false, true), CaptureStep::Nothing);
    EXPECT_EQ(clean.stage(), Stage::Saving);
}

// A shut-down on a busy interface refuses: the user's quit is over, one from outside waits.
TEST(QuitMachine, ABusyShutDownRefuses)
{
    QuitMachine user;
    user.ask(Origin::User);
    EXPECT_EQ(user.shutDownStarts(true, false), CaptureStep::Refuse);
    EXPECT_EQ(user.stage(), Stage::Idle);

    QuitMachine outside;
    outside.ask(Origin::Outside);
    EXPECT_EQ(outside.shutDownStarts(false, false), CaptureStep::Refuse);
    EXPECT_EQ(outside.stage(), Stage::Asked);
    EXPECT_EQ(outside.next(freeProgram()), Step::StartQuitSequence);
}

// The palette closed by its close box: a quit nobody asked for is the user's.
TEST(QuitMachine, ACloseOfThePaletteIsTheUsersQuit)
{
    QuitMachine machine;
    EXPECT_EQ(machine.shutDownStarts(true, true), CaptureStep::Ask);
    EXPECT_EQ(machine.origin(), Origin::User);
}

TEST(QuitMachine, ARefusedSequenceDropsOnlyTheUsersQuit)
{
    QuitMachine user;
    user.ask(Origin::User);
    user.refused();
    EXPECT_EQ(user.stage(), Stage::Idle);
    QuitMachine outside;
    outside.ask(Origin::Outside);
    outside.refused();
    EXPECT_EQ(outside.stage(), Stage::Asked);
    // A second quit from outside changes nothing.
    outside.ask(Origin::Outside);
    EXPECT_EQ(outside.stage(), Stage::Asked);
}

} // namespace
