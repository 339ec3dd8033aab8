#include "app/session_save.h"

#include <gtest/gtest.h>

namespace {

using C = SessionSave::Command;
using Commands = SessionSave::Commands;
using Interaction = SessionSave::Interaction;
using Stage = SessionSave::Stage;

SessionSave::Program withCapture()
{
    SessionSave::Program now;
    now.captureUnsaved = true;
    return now;
}

// The save request alone: what the program does for each kind of request and each program.
TEST(SessionSave, EachRequestIsAnsweredForWhatTheProgramHolds)
{
    struct Case {
        const char *name;
        SessionSave::Request request;
        SessionSave::Program now;
        Commands expected;
        Stage after;
    };
    SessionSave::Program clean;
    SessionSave::Program quitting = withCapture();
    quitting.quitFromOutside = true;
    SessionSave::Program shutDownWrites;
    shutDownWrites.settingsWrittenAnyway = true;
    const Case cases[] = {
        {"checkpoint, capture unsaved",
         {false, Interaction::Any},
         withCapture(),
         {C::WriteSettings, C::SaveDone},
         Stage::Idle},
        {"logout, nothing unsaved", {true, Interaction::Any}, clean, {C::WriteSettings, C::SaveDone}, Stage::Idle},
        {"logout with leave to ask",
         {true, Interaction::Any},
         withCapture(),
         {C::WriteSettings, C::RequestInteraction},
         Stage::AwaitingGrant},
        {"logout, leave for errors only",
         {true, Interaction::ErrorsOnly},
         withCapture(),
         {C::WriteSettings, C::SaveCaptureUnasked, C::SaveDone},
         Stage::Idle},
        {"logout without leave",
         {true, Interaction::None},
         withCapture(),
         {C::WriteSettings, C::SaveCaptureUnasked, C::SaveDone},
         Stage::Idle},
        {"logout during a quit from outside",
         {true, Interaction::Any},
         quitting,
         {C::WriteSettings, C::SaveCaptureUnasked, C::SaveDone},
         Stage::Idle},
        {"logout while the shut-down writes the settings",
         {true, Interaction::None},
         shutDownWrites,
         {C::SaveDone},
         Stage::Idle},
    };
    for (const Case &c : cases) {
        SessionSave save;
        EXPECT_EQ(save.requested(c.request, c.now), c.expected) << c.name;
        EXPECT_EQ(save.stage(), c.after) << c.name;
    }
}

TEST(SessionSave, TheGrantBringsTheQuestionAndItsAnswerTellsTheSession)
{
    for (const bool keep : {false, true}) {
        SessionSave save;
        save.requested({true, Interaction::Any}, withCapture());
        EXPECT_EQ(save.granted(withCapture()), (Commands{C::AskAboutCapture}));
        EXPECT_TRUE(save.questionUp());
        EXPECT_EQ(save.answered(keep), (Commands{keep ? C::InteractionCancels : C::InteractionDone, C::SaveDone}));
        EXPECT_EQ(save.stage(), Stage::Idle);
    }
}

// A quit from outside while the grant is awaited answers at once, and gives the grant back
// when it comes; the same quit later, or a Die, changes nothing more.
TEST(SessionSave, AQuitFromOutsideWhileTheGrantIsAwaitedAnswersAtOnce)
{
    SessionSave save;
    save.requested({true, Interaction::Any}, withCapture());
    EXPECT_EQ(save.quitFromOutside(), (Commands{C::SaveCaptureUnasked, C::SaveDone}));
    EXPECT_EQ(save.stage(), Stage::GrantOwed);
    EXPECT_EQ(save.quitFromOutside(), Commands{});
    SessionSave::Program after;
    after.quitFromOutside = true;
    EXPECT_EQ(save.granted(after), Commands{C::InteractionDone});
    EXPECT_EQ(save.stage(), Stage::Idle);
}

// While the question is up, the quit's own save answers it: the question returns "go on".
TEST(SessionSave, AQuitFromOutsideDuringTheQuestionLeavesTheAnswerToTheQuestion)
{
    SessionSave save;
    save.requested({true, Interaction::Any}, withCapture());
    save.granted(withCapture());
    EXPECT_EQ(save.quitFromOutside(), Commands{});
    EXPECT_EQ(save.answered(false), (Commands{C::InteractionDone, C::SaveDone}));
}

TEST(SessionSave, AGrantForACaptureSavedMeanwhileAsksNothing)
{
    SessionSave save;
    save.requested({true, Interaction::Any}, withCapture());
    EXPECT_EQ(save.granted(SessionSave::Program{}), (Commands{C::InteractionDone, C::SaveDone}));
    SessionSave quitting;
    quitting.requested({true, Interaction::Any}, withCapture());
    SessionSave::Program outside = withCapture();
    outside.quitFromOutside = true;
    EXPECT_EQ(quitting.granted(outside), (Commands{C::SaveCaptureUnasked, C::InteractionDone, C::SaveDone}));
}

TEST(SessionSave, AGrantNobodyWaitsForIsGivenBack)
{
    SessionSave save;
    EXPECT_EQ(save.granted(withCapture()), Commands{C::InteractionDone});
    EXPECT_EQ(save.answered(true), Commands{});
}

TEST(SessionSave, TheEndCalledOffStopsTheWaitOrTheQuestion)
{
    SessionSave waiting;
    waiting.requested({true, Interaction::Any}, withCapture());
    EXPECT_EQ(waiting.shutdownCancelled(), Commands{C::SaveDone});
    EXPECT_EQ(waiting.stage(), Stage::Idle);

    SessionSave asking;
    asking.requested({true, Interaction::Any}, withCapture());
    asking.granted(withCapture());
    EXPECT_EQ(asking.shutdownCancelled(), Commands{C::CloseQuestion});
    // The closed question keeps the capture; the session, already going on, hears only that
    // the save is done.
    EXPECT_EQ(asking.answered(true), Commands{C::SaveDone});

    SessionSave idle;
    EXPECT_EQ(idle.shutdownCancelled(), Commands{});
}

// A new request while the grant is awaited replaces the old one; its grant is given back.
TEST(SessionSave, ARequestOvertakingTheWaitGivesItsGrantBack)
{
    SessionSave save;
    save.requested({true, Interaction::Any}, withCapture());
    EXPECT_EQ(save.requested({false, Interaction::None}, withCapture()), (Commands{C::WriteSettings, C::SaveDone}));
    EXPECT_EQ(save.stage(), Stage::GrantOwed);
    EXPECT_EQ(save.granted(withCapture()), Commands{C::InteractionDone});
}

} // namespace
