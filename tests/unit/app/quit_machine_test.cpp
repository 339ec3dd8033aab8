#include "app/quit_machine.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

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
    QuitMachine machine;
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

// Every stage the machine can be in, with the origin of the quit, and the step it takes in each
// situation. Idle has no origin: a quit asked from there gives the machine its stage and its
// origin at once.
struct StageCase {
    const char *name;
    QuitMachine machine;
};

std::vector<StageCase> everyStageAndOrigin()
{
    std::vector<StageCase> cases;
    cases.push_back({"idle", QuitMachine()});
    for (const Origin origin : {Origin::User, Origin::Outside}) {
        const bool user = origin == Origin::User;
        QuitMachine asked;
        asked.ask(origin);
        cases.push_back({user ? "asked, user" : "asked, outside", asked});
        QuitMachine asking;
        asking.ask(Origin::User);
        asking.shutDownStarts(true, true);
        asking.ask(origin);
        cases.push_back({user ? "asking about the capture, user" : "asking about the capture, outside", asking});
        QuitMachine saving;
        saving.ask(Origin::User);
        saving.shutDownStarts(false, true);
        saving.ask(origin);
        cases.push_back({user ? "saving, user" : "saving, outside", saving});
        QuitMachine ending = saving;
        ending.saved();
        cases.push_back({user ? "ending, user" : "ending, outside", ending});
    }
    return cases;
}

TEST(QuitMachine, EveryStageAndOriginTakesItsStepInEverySituation)
{
    QuitMachine::Situation starting = freeProgram();
    starting.started = false;
    QuitMachine::Situation busy = freeProgram();
    busy.interfaceFree = false;
    QuitMachine::Situation window = busy;
    window.windowInTheWay = true;
    QuitMachine::Situation nested = freeProgram();
    nested.nestedLoop = true;
    QuitMachine::Situation due = freeProgram();
    due.quitSequenceDue = true;
    QuitMachine::Situation sessionQuestion = window;
    sessionQuestion.sessionQuestionUp = true;
    const QuitMachine::Situation situations[] = {freeProgram(), starting, busy, window, nested, due, sessionQuestion};
    const char *situationNames[] = {"free",         "starting",          "busy", "window", "nested loop",
                                    "sequence due", "session's question"};
    using S = Step;
    // One row a case of everyStageAndOrigin(), one column a situation, in their orders.
    const std::vector<std::vector<Step>> expected = {
        // free, starting, busy, window, nested, due, session's question
        {S::Nothing, S::Nothing, S::Nothing, S::Nothing, S::Nothing, S::Nothing, S::Nothing}, // idle
        {S::StartQuitSequence, S::StartQuitSequence, S::StartQuitSequence, S::StartQuitSequence, S::StartQuitSequence,
         S::Nothing, S::StartQuitSequence},                                                   // asked, user
        {S::Nothing, S::Nothing, S::Nothing, S::Nothing, S::Nothing, S::Nothing, S::Nothing}, // asking, user
        {S::Nothing, S::Nothing, S::Nothing, S::Nothing, S::Nothing, S::Nothing, S::Nothing}, // saving, user
        {S::StartQuitSequence, S::StartQuitSequence, S::StartQuitSequence, S::StartQuitSequence, S::StartQuitSequence,
         S::StartQuitSequence, S::StartQuitSequence}, // ending, user
        {S::StartQuitSequence, S::Wait, S::Wait, S::CloseWindowInTheWay, S::WaitForLoop, S::Nothing,
         S::SaveCaptureUnasked}, // asked, outside
        {S::SaveCaptureUnasked, S::SaveCaptureUnasked, S::SaveCaptureUnasked, S::SaveCaptureUnasked, S::SaveCaptureUnasked,
         S::SaveCaptureUnasked, S::SaveCaptureUnasked}, // asking, outside
        {S::Nothing, S::Nothing, S::Nothing, S::CloseWindowInTheWay, S::Nothing, S::Nothing,
         S::CloseWindowInTheWay}, // saving, outside: the settings' failure box goes
        {S::StartQuitSequence, S::StartQuitSequence, S::StartQuitSequence, S::StartQuitSequence, S::StartQuitSequence,
         S::StartQuitSequence, S::StartQuitSequence}, // ending, outside
    };
    const std::vector<StageCase> cases = everyStageAndOrigin();
    ASSERT_EQ(cases.size(), expected.size());
    for (std::size_t row = 0; row < cases.size(); ++row) {
        for (std::size_t column = 0; column < std::size(situations); ++column) {
            QuitMachine machine = cases[row].machine;
            EXPECT_EQ(machine.next(situations[column]), expected[row][column])
                << cases[row].name << ", " << situationNames[column];
        }
    }
}

// The stage and origin each case stands for, so that the table above reads what it says.
TEST(QuitMachine, TheTablesCasesAreTheStagesTheyName)
{
    const std::vector<StageCase> cases = everyStageAndOrigin();
    const Stage stages[] = {Stage::Idle,   Stage::Asked, Stage::AskingAboutCapture, Stage::Saving,
                            Stage::Ending, Stage::Asked, Stage::AskingAboutCapture, Stage::Saving,
                            Stage::Ending};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].machine.stage(), stages[i]) << cases[i].name;
        EXPECT_EQ(cases[i].machine.silent(), i >= 5) << cases[i].name;
    }
}

// The settings are the shut-down's to write from the moment it has answered for the capture.
TEST(QuitMachine, TheShutDownOwnsTheSettingsFromSavingOn)
{
    const std::vector<StageCase> cases = everyStageAndOrigin();
    for (const StageCase &c : cases) {
        const bool owned = c.machine.stage() == Stage::Saving || c.machine.stage() == Stage::Ending;
        EXPECT_EQ(c.machine.settingsInTheShutDownsHands(), owned) << c.name;
        EXPECT_EQ(c.machine.ended(), c.machine.stage() == Stage::Ending) << c.name;
    }
}

// A window that ignores its close is asked again less and less often, then the quit goes on
// without it; in the shut-down's own box as before the sequence.
TEST(QuitMachine, AWindowThatIgnoresItsCloseIsAskedABoundedNumberOfTimes)
{
    int stubborn = 0;
    QuitMachine::Situation window = freeProgram();
    window.interfaceFree = false;
    window.windowInTheWay = true;
    window.topWindow = &stubborn;
    for (const bool saving : {false, true}) {
        QuitMachine machine;
        if (saving) {
            machine.ask(Origin::User);
            machine.shutDownStarts(false, true);
        }
        machine.ask(Origin::Outside);
        int previousDelay = -1;
        int total = 0;
        for (int attempt = 0; attempt < QuitMachine::CloseAttempts; ++attempt) {
            ASSERT_EQ(machine.next(window), Step::CloseWindowInTheWay) << attempt;
            const int delay = machine.closeRetryDelayMs();
            EXPECT_GE(delay, previousDelay) << attempt;
            EXPECT_LE(delay, QuitMachine::LongestCloseRetryMs) << attempt;
            previousDelay = delay;
            total += delay;
        }
        EXPECT_GT(previousDelay, 0);
        EXPECT_LT(total, 5000);
        EXPECT_EQ(machine.next(window), Step::EndPastTheWindow) << (saving ? "saving" : "asked");
    }
}

// Each window that goes lets the next start afresh: a chain of windows that do close is never
// cut short.
TEST(QuitMachine, EachWindowInTheWayHasItsOwnAsks)
{
    int windows[2 * QuitMachine::CloseAttempts] = {};
    QuitMachine machine;
    machine.ask(Origin::Outside);
    for (int &w : windows) {
        QuitMachine::Situation now = freeProgram();
        now.windowInTheWay = true;
        now.topWindow = &w;
        EXPECT_EQ(machine.next(now), Step::CloseWindowInTheWay);
        EXPECT_EQ(machine.closeRetryDelayMs(), 0);
    }
    EXPECT_EQ(machine.next(freeProgram()), Step::StartQuitSequence);
}

// The platform's quit request asks the windows once at a time.
TEST(QuitMachine, TheWindowsAreAskedOnceAtATime)
{
    QuitMachine machine;
    EXPECT_FALSE(machine.windowsAskedToClose());
    EXPECT_TRUE(machine.startAskingWindows());
    EXPECT_TRUE(machine.windowsAskedToClose());
    EXPECT_FALSE(machine.startAskingWindows());
    machine.windowsAnswered();
    EXPECT_FALSE(machine.windowsAskedToClose());
    EXPECT_TRUE(machine.startAskingWindows());
}

} // namespace
