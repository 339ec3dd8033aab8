#include "app/session_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using C = SessionSave::Command;
using Commands = SessionSave::Commands;
using Interaction = SessionSave::Interaction;
using SaveStage = SessionSave::Stage;

SessionSave::Program withCapture()
{
    SessionSave::Program now;
    now.captureUnsaved = true;
    return now;
}

// The save request alone: what the program does for each kind of request and each program, and
// what its answer tells the session: whether the settings reached the disk, its own write (which
// fails in the rows that say so) or the shut-down's.
TEST(SessionSave, EachRequestIsAnsweredForWhatTheProgramHolds)
{
    struct Case {
        const char *name;
        SessionSave::Request request;
        SessionSave::Program now;
        bool ownWriteFails;
        Commands expected;
        SaveStage after;
        bool settingsSaved;
    };
    SessionSave::Program clean;
    SessionSave::Program quitting = withCapture();
    quitting.quitFromOutside = true;
    SessionSave::Program shutDownWrites;
    shutDownWrites.settingsWrittenAnyway = true;
    // The user's quit could not write them and says so in its box, which is still up.
    SessionSave::Program shutDownFailed = shutDownWrites;
    shutDownFailed.settingsWriteFailed = true;
    SessionSave::Program shutDownFailedWithCapture = shutDownFailed;
    shutDownFailedWithCapture.captureUnsaved = true;
    // An earlier write failed; this save writes them again.
    SessionSave::Program earlierFailed;
    earlierFailed.settingsWriteFailed = true;
    const Case cases[] = {
        {"checkpoint, capture unsaved",
         {false, Interaction::Any},
         withCapture(),
         false,
         {C::WriteSettings, C::SaveDone},
         SaveStage::Idle,
         true},
        {"logout, nothing unsaved",
         {true, Interaction::Any},
         clean,
         false,
         {C::WriteSettings, C::SaveDone},
         SaveStage::Idle,
         true},
        {"logout with leave to ask",
         {true, Interaction::Any},
         withCapture(),
         false,
         {C::WriteSettings, C::RequestInteraction},
         SaveStage::AwaitingGrant,
         true},
        {"logout, leave for errors only",
         {true, Interaction::ErrorsOnly},
         withCapture(),
         false,
         {C::WriteSettings, C::SaveCaptureUnasked, C::SaveDone},
         SaveStage::Idle,
         true},
        {"logout without leave",
         {true, Interaction::None},
         withCapture(),
         false,
         {C::WriteSettings, C::SaveCaptureUnasked, C::SaveDone},
         SaveStage::Idle,
         true},
        {"logout during a quit from outside",
         {true, Interaction::Any},
         quitting,
         false,
         {C::WriteSettings, C::SaveCaptureUnasked, C::SaveDone},
         SaveStage::Idle,
         true},
        {"logout while the shut-down writes the settings",
         {true, Interaction::None},
         shutDownWrites,
         false,
         {C::SaveDone},
         SaveStage::Idle,
         true},
        {"checkpoint whose write fails",
         {false, Interaction::Any},
         clean,
         true,
         {C::WriteSettings, C::SaveDone},
         SaveStage::Idle,
         false},
        {"logout whose write fails",
         {true, Interaction::None},
         withCapture(),
         true,
         {C::WriteSettings, C::SaveCaptureUnasked, C::SaveDone},
         SaveStage::Idle,
         false},
        // The shut-down's failure is tried again: the disk may have been mended since (a file
        // size limit lifted, room made), and the answer tells what this write did.
        {"logout while the shut-down's failure is told, failing again",
         {true, Interaction::None},
         shutDownFailed,
         true,
         {C::WriteSettingsAgain, C::SaveDone},
         SaveStage::Idle,
         false},
        {"logout while the shut-down's failure is told, written this time",
         {true, Interaction::None},
         shutDownFailed,
         false,
         {C::WriteSettingsAgain, C::SaveDone},
         SaveStage::Idle,
         true},
        {"logout with leave to ask while the shut-down's failure is told, failing again",
         {true, Interaction::Any},
         shutDownFailed,
         true,
         {C::WriteSettingsAgain, C::SaveDone},
         SaveStage::Idle,
         false},
        {"logout with leave to ask while the shut-down's failure is told, written this time",
         {true, Interaction::Any},
         shutDownFailed,
         false,
         {C::WriteSettingsAgain, C::SaveDone},
         SaveStage::Idle,
         true},
        {"checkpoint while the shut-down's failure is told, failing again",
         {false, Interaction::Any},
         shutDownFailedWithCapture,
         true,
         {C::WriteSettingsAgain, C::SaveDone},
         SaveStage::Idle,
         false},
        {"checkpoint while the shut-down's failure is told, written this time",
         {false, Interaction::Any},
         shutDownFailedWithCapture,
         false,
         {C::WriteSettingsAgain, C::SaveDone},
         SaveStage::Idle,
         true},
        {"logout while the shut-down's failure is told, the capture unsaved, written this time",
         {true, Interaction::None},
         shutDownFailedWithCapture,
         false,
         {C::WriteSettingsAgain, C::SaveCaptureUnasked, C::SaveDone},
         SaveStage::Idle,
         true},
        {"logout after an earlier failure, written this time",
         {true, Interaction::None},
         earlierFailed,
         false,
         {C::WriteSettings, C::SaveDone},
         SaveStage::Idle,
         true},
    };
    for (const Case &c : cases) {
        SessionSave save;
        const Commands commands = save.requested(c.request, c.now);
        EXPECT_EQ(commands, c.expected) << c.name;
        if (!commands.empty() && (commands.front() == C::WriteSettings || commands.front() == C::WriteSettingsAgain))
            save.settingsWritten(!c.ownWriteFails);
        EXPECT_EQ(save.stage(), c.after) << c.name;
        EXPECT_EQ(save.settingsSaved(), c.settingsSaved) << c.name;
    }
}

// The answer that comes later, after the question about the capture, still tells the settings'
// failure; the next request, whose write succeeds, tells success again.
TEST(SessionSave, ALaterAnswerTellsTheSettingsOfItsOwnRequest)
{
    SessionSave save;
    EXPECT_EQ(save.requested({true, Interaction::Any}, withCapture()), (Commands{C::WriteSettings, C::RequestInteraction}));
    save.settingsWritten(false);
    EXPECT_EQ(save.granted(withCapture()), Commands{C::AskAboutCapture});
    EXPECT_EQ(save.answered(true), (Commands{C::InteractionCancels, C::SaveDone}));
    EXPECT_FALSE(save.settingsSaved());

    EXPECT_EQ(save.requested({false, Interaction::Any}, withCapture()), (Commands{C::WriteSettings, C::SaveDone}));
    save.settingsWritten(true);
    EXPECT_TRUE(save.settingsSaved());
}

// A request that comes while the question is up, once the shut-down has failed to write the
// settings: the settings are written again, and the closed question's answer tells what that
// write did.
TEST(SessionSave, TheClosedQuestionTellsTheShutDownsFailure)
{
    for (const bool writtenAgain : {false, true}) {
        SCOPED_TRACE(writtenAgain ? "written again" : "failing again");
        SessionSave save;
        save.requested({true, Interaction::Any}, withCapture());
        save.settingsWritten(true);
        save.granted(withCapture());
        SessionSave::Program failed = withCapture();
        failed.quitFromOutside = true;
        failed.settingsWrittenAnyway = true;
        failed.settingsWriteFailed = true;
        EXPECT_EQ(save.requested({true, Interaction::None}, failed),
                  (Commands{C::WriteSettingsAgain, C::SaveCaptureUnasked, C::CloseQuestion}));
        save.settingsWritten(writtenAgain);
        EXPECT_EQ(save.answered(false), (Commands{C::InteractionDone, C::SaveDone}));
        EXPECT_EQ(save.settingsSaved(), writtenAgain);
    }
}

// The box of the user's quit stays up over several requests: each writes again and tells its
// own write's result, so that a disk mended between two requests is heard at the second; a
// shut-down that has written them answers for them with no write.
TEST(SessionSave, EachRequestAfterTheShutDownsFailureWritesAgain)
{
    SessionSave save;
    SessionSave::Program failed;
    failed.settingsWrittenAnyway = true;
    failed.settingsWriteFailed = true;
    EXPECT_EQ(save.requested({false, Interaction::Any}, failed), (Commands{C::WriteSettingsAgain, C::SaveDone}));
    save.settingsWritten(false);
    EXPECT_FALSE(save.settingsSaved());
    EXPECT_EQ(save.requested({false, Interaction::Any}, failed), (Commands{C::WriteSettingsAgain, C::SaveDone}));
    save.settingsWritten(true);
    EXPECT_TRUE(save.settingsSaved());
    SessionSave::Program writtenNow = failed;
    writtenNow.settingsWriteFailed = false;
    EXPECT_EQ(save.requested({true, Interaction::Any}, writtenNow), Commands{C::SaveDone});
    EXPECT_TRUE(save.settingsSaved());
}

TEST(SessionSave, TheGrantBringsTheQuestionAndItsAnswerTellsTheSession)
{
    for (const bool keep : {false, true}) {
        SessionSave save;
        save.requested({true, Interaction::Any}, withCapture());
        EXPECT_EQ(save.granted(withCapture()), (Commands{C::AskAboutCapture}));
        EXPECT_TRUE(save.questionUp());
        EXPECT_EQ(save.answered(keep), (Commands{keep ? C::InteractionCancels : C::InteractionDone, C::SaveDone}));
        // "Quitter" holds until the session really ends.
        EXPECT_EQ(save.stage(), keep ? SaveStage::Idle : SaveStage::CaptureLetGo);
    }
}

// A quit from outside while the grant is awaited answers at once, and gives the grant back
// when it comes; the same quit later, or a Die, changes nothing more.
TEST(SessionSave, AQuitFromOutsideWhileTheGrantIsAwaitedAnswersAtOnce)
{
    SessionSave save;
    save.requested({true, Interaction::Any}, withCapture());
    EXPECT_EQ(save.quitFromOutside(), (Commands{C::SaveCaptureUnasked, C::SaveDone}));
    EXPECT_EQ(save.stage(), SaveStage::GrantOwed);
    EXPECT_EQ(save.quitFromOutside(), Commands{});
    SessionSave::Program after;
    after.quitFromOutside = true;
    EXPECT_EQ(save.granted(after), Commands{C::InteractionDone});
    EXPECT_EQ(save.stage(), SaveStage::Idle);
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
    EXPECT_EQ(waiting.stage(), SaveStage::Idle);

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
    EXPECT_EQ(save.stage(), SaveStage::GrantOwed);
    EXPECT_EQ(save.granted(withCapture()), Commands{C::InteractionDone});
}

// Every stage a save can be in, each reached from a fresh save with a capture unsaved the way
// the session reaches it.
enum class SaveFrom { Idle, AwaitingGrant, Asking, ClosingAfterCancel, ClosingAfterQuit, GrantOwed, CaptureLetGo };

const char *saveFromName(SaveFrom from)
{
    switch (from) {
    case SaveFrom::Idle: return "idle";
    case SaveFrom::AwaitingGrant: return "awaiting the grant";
    case SaveFrom::Asking: return "asking";
    case SaveFrom::ClosingAfterCancel: return "closing the question after a cancel";
    case SaveFrom::ClosingAfterQuit: return "closing the question after a quit from outside";
    case SaveFrom::GrantOwed: return "grant owed";
    case SaveFrom::CaptureLetGo: return "capture let go";
    }
    return "";
}

SessionSave sessionSaveIn(SaveFrom from)
{
    SessionSave save;
    if (from == SaveFrom::Idle)
        return save;
    save.requested({true, Interaction::Any}, withCapture());
    switch (from) {
    case SaveFrom::GrantOwed: save.quitFromOutside(); break;
    case SaveFrom::Asking: save.granted(withCapture()); break;
    case SaveFrom::ClosingAfterCancel:
        save.granted(withCapture());
        save.shutdownCancelled();
        break;
    case SaveFrom::ClosingAfterQuit:
        save.granted(withCapture());
        save.quitFromOutside();
        break;
    case SaveFrom::CaptureLetGo:
        save.granted(withCapture());
        save.answered(false);
        break;
    case SaveFrom::Idle:
    case SaveFrom::AwaitingGrant: break;
    }
    return save;
}

// What comes to the save: each kind of request, and the session's other events.
enum class SaveEvent {
    CheckpointNone,
    CheckpointAny,
    LogoutNone,
    LogoutErrorsOnly,
    LogoutAny,
    Grant,
    Outside,
    Die,
    Cancel
};

const char *saveEventName(SaveEvent event)
{
    switch (event) {
    case SaveEvent::CheckpointNone: return "checkpoint without leave";
    case SaveEvent::CheckpointAny: return "checkpoint with leave";
    case SaveEvent::LogoutNone: return "logout without leave";
    case SaveEvent::LogoutErrorsOnly: return "logout with leave for errors";
    case SaveEvent::LogoutAny: return "logout with leave";
    case SaveEvent::Grant: return "grant";
    case SaveEvent::Outside: return "quit from outside";
    case SaveEvent::Die: return "die";
    case SaveEvent::Cancel: return "shutdown cancelled";
    }
    return "";
}

Commands deliverToSave(SessionSave &save, SaveEvent event)
{
    switch (event) {
    case SaveEvent::CheckpointNone: return save.requested({false, Interaction::None}, withCapture());
    case SaveEvent::CheckpointAny: return save.requested({false, Interaction::Any}, withCapture());
    case SaveEvent::LogoutNone: return save.requested({true, Interaction::None}, withCapture());
    case SaveEvent::LogoutErrorsOnly: return save.requested({true, Interaction::ErrorsOnly}, withCapture());
    case SaveEvent::LogoutAny: return save.requested({true, Interaction::Any}, withCapture());
    case SaveEvent::Grant: return save.granted(withCapture());
    case SaveEvent::Outside: return save.quitFromOutside();
    case SaveEvent::Die: return save.died();
    case SaveEvent::Cancel: return save.shutdownCancelled();
    }
    return {};
}

// Every request and event crossed with every stage: what the program does, the stage it is left
// in, and what the session's question, if it is up, tells the session once "Quitter" answers or
// the question closes. Whatever comes, the session hears at most one answer to its leave to talk
// and one "saved", in the protocol's order.
TEST(SessionSave, EveryEventInEveryStage)
{
    struct Case {
        SaveFrom from;
        SaveEvent event;
        Commands commands;
        SaveStage after;
        Commands thenAnswer; // answered(false) afterwards
    };
    const Commands none;
    const Commands goOn{C::InteractionDone, C::SaveDone};
    const Commands savedOnly{C::SaveDone};
    const Commands checkpoint{C::WriteSettings, C::SaveDone};
    const Commands savedUnasked{C::WriteSettings, C::SaveCaptureUnasked, C::SaveDone};
    const Commands asks{C::WriteSettings, C::RequestInteraction};
    const Commands closes{C::WriteSettings, C::SaveCaptureUnasked, C::CloseQuestion};
    const Case cases[] = {
        {SaveFrom::Idle, SaveEvent::CheckpointNone, checkpoint, SaveStage::Idle, none},
        {SaveFrom::Idle, SaveEvent::CheckpointAny, checkpoint, SaveStage::Idle, none},
        {SaveFrom::Idle, SaveEvent::LogoutNone, savedUnasked, SaveStage::Idle, none},
        {SaveFrom::Idle, SaveEvent::LogoutErrorsOnly, savedUnasked, SaveStage::Idle, none},
        {SaveFrom::Idle, SaveEvent::LogoutAny, asks, SaveStage::AwaitingGrant, none},
        {SaveFrom::Idle, SaveEvent::Grant, {C::InteractionDone}, SaveStage::Idle, none},
        {SaveFrom::Idle, SaveEvent::Outside, none, SaveStage::Idle, none},
        {SaveFrom::Idle, SaveEvent::Die, none, SaveStage::Idle, none},
        {SaveFrom::Idle, SaveEvent::Cancel, none, SaveStage::Idle, none},

        // A request that overtakes the wait replaces it; its grant is given back.
        {SaveFrom::AwaitingGrant, SaveEvent::CheckpointNone, checkpoint, SaveStage::GrantOwed, none},
        {SaveFrom::AwaitingGrant, SaveEvent::CheckpointAny, checkpoint, SaveStage::GrantOwed, none},
        {SaveFrom::AwaitingGrant, SaveEvent::LogoutNone, savedUnasked, SaveStage::GrantOwed, none},
        {SaveFrom::AwaitingGrant, SaveEvent::LogoutErrorsOnly, savedUnasked, SaveStage::GrantOwed, none},
        {SaveFrom::AwaitingGrant, SaveEvent::LogoutAny, asks, SaveStage::AwaitingGrant, none},
        {SaveFrom::AwaitingGrant, SaveEvent::Grant, {C::AskAboutCapture}, SaveStage::Asking, goOn},
        {SaveFrom::AwaitingGrant, SaveEvent::Outside, {C::SaveCaptureUnasked, C::SaveDone}, SaveStage::GrantOwed, none},
        {SaveFrom::AwaitingGrant, SaveEvent::Die, none, SaveStage::AwaitingGrant, none},
        {SaveFrom::AwaitingGrant, SaveEvent::Cancel, savedOnly, SaveStage::Idle, none},

        // A second request while asking: one that lets nobody be asked closes the question as a
        // quit from outside does, and the question's answer comes before "saved".
        {SaveFrom::Asking, SaveEvent::CheckpointNone, closes, SaveStage::Closing, goOn},
        {SaveFrom::Asking, SaveEvent::CheckpointAny, closes, SaveStage::Closing, goOn},
        {SaveFrom::Asking, SaveEvent::LogoutNone, closes, SaveStage::Closing, goOn},
        {SaveFrom::Asking, SaveEvent::LogoutErrorsOnly, closes, SaveStage::Closing, goOn},
        {SaveFrom::Asking, SaveEvent::LogoutAny, {C::WriteSettings}, SaveStage::Asking, goOn},
        {SaveFrom::Asking, SaveEvent::Grant, {C::InteractionDone}, SaveStage::Asking, goOn},
        {SaveFrom::Asking, SaveEvent::Outside, none, SaveStage::Closing, goOn},
        {SaveFrom::Asking, SaveEvent::Die, none, SaveStage::Asking, goOn},
        {SaveFrom::Asking, SaveEvent::Cancel, {C::CloseQuestion}, SaveStage::Closing, savedOnly},

        {SaveFrom::ClosingAfterCancel, SaveEvent::CheckpointNone, {C::WriteSettings}, SaveStage::Closing, savedOnly},
        {SaveFrom::ClosingAfterCancel, SaveEvent::CheckpointAny, {C::WriteSettings}, SaveStage::Closing, savedOnly},
        {SaveFrom::ClosingAfterCancel,
         SaveEvent::LogoutNone,
         {C::WriteSettings, C::SaveCaptureUnasked},
         SaveStage::Closing,
         savedOnly},
        {SaveFrom::ClosingAfterCancel,
         SaveEvent::LogoutErrorsOnly,
         {C::WriteSettings, C::SaveCaptureUnasked},
         SaveStage::Closing,
         savedOnly},
        {SaveFrom::ClosingAfterCancel,
         SaveEvent::LogoutAny,
         {C::WriteSettings, C::SaveCaptureUnasked},
         SaveStage::Closing,
         savedOnly},
        {SaveFrom::ClosingAfterCancel, SaveEvent::Grant, {C::InteractionDone}, SaveStage::Closing, savedOnly},
        {SaveFrom::ClosingAfterCancel, SaveEvent::Outside, none, SaveStage::Closing, savedOnly},
        {SaveFrom::ClosingAfterCancel, SaveEvent::Die, none, SaveStage::Closing, savedOnly},
        {SaveFrom::ClosingAfterCancel, SaveEvent::Cancel, none, SaveStage::Closing, savedOnly},

        {SaveFrom::ClosingAfterQuit,
         SaveEvent::LogoutNone,
         {C::WriteSettings, C::SaveCaptureUnasked},
         SaveStage::Closing,
         goOn},
        {SaveFrom::ClosingAfterQuit, SaveEvent::Outside, none, SaveStage::Closing, goOn},
        // Called off meanwhile: the session, going on, hears only "saved".
        {SaveFrom::ClosingAfterQuit, SaveEvent::Cancel, none, SaveStage::Closing, savedOnly},

        {SaveFrom::GrantOwed, SaveEvent::CheckpointNone, checkpoint, SaveStage::GrantOwed, none},
        {SaveFrom::GrantOwed, SaveEvent::CheckpointAny, checkpoint, SaveStage::GrantOwed, none},
        {SaveFrom::GrantOwed, SaveEvent::LogoutNone, savedUnasked, SaveStage::GrantOwed, none},
        {SaveFrom::GrantOwed, SaveEvent::LogoutErrorsOnly, savedUnasked, SaveStage::GrantOwed, none},
        {SaveFrom::GrantOwed, SaveEvent::LogoutAny, asks, SaveStage::AwaitingGrant, none},
        {SaveFrom::GrantOwed, SaveEvent::Grant, {C::InteractionDone}, SaveStage::Idle, none},
        {SaveFrom::GrantOwed, SaveEvent::Outside, none, SaveStage::GrantOwed, none},
        {SaveFrom::GrantOwed, SaveEvent::Die, none, SaveStage::GrantOwed, none},
        {SaveFrom::GrantOwed, SaveEvent::Cancel, none, SaveStage::Idle, none},

        // "Quitter" answered: the capture goes at Die and only then; a cancelled end, or a new
        // round of requests, guards it again.
        {SaveFrom::CaptureLetGo, SaveEvent::CheckpointNone, checkpoint, SaveStage::Idle, none},
        {SaveFrom::CaptureLetGo, SaveEvent::CheckpointAny, checkpoint, SaveStage::Idle, none},
        {SaveFrom::CaptureLetGo, SaveEvent::LogoutNone, savedUnasked, SaveStage::Idle, none},
        {SaveFrom::CaptureLetGo, SaveEvent::LogoutErrorsOnly, savedUnasked, SaveStage::Idle, none},
        {SaveFrom::CaptureLetGo, SaveEvent::LogoutAny, asks, SaveStage::AwaitingGrant, none},
        {SaveFrom::CaptureLetGo, SaveEvent::Grant, {C::InteractionDone}, SaveStage::CaptureLetGo, none},
        {SaveFrom::CaptureLetGo, SaveEvent::Outside, none, SaveStage::CaptureLetGo, none},
        {SaveFrom::CaptureLetGo, SaveEvent::Die, {C::LetCaptureGo}, SaveStage::Idle, none},
        {SaveFrom::CaptureLetGo, SaveEvent::Cancel, none, SaveStage::Idle, none},
    };
    for (const Case &c : cases) {
        SessionSave save = sessionSaveIn(c.from);
        const std::string name = std::string(saveFromName(c.from)) + ", " + saveEventName(c.event);
        EXPECT_EQ(deliverToSave(save, c.event), c.commands) << name;
        EXPECT_EQ(save.stage(), c.after) << name;
        EXPECT_EQ(save.answered(false), c.thenAnswer) << name;
    }
}

// The end called off after "Quitter" (another program kept its data): the program is as it was
// before the question. A Die that comes later, after a new round, lets nothing go unasked, and
// the next logout asks again.
TEST(SessionSave, AnEndCalledOffAfterQuitterLeavesTheCaptureGuarded)
{
    SessionSave save = sessionSaveIn(SaveFrom::CaptureLetGo);
    EXPECT_EQ(save.shutdownCancelled(), Commands{});
    EXPECT_EQ(save.stage(), SaveStage::Idle);
    EXPECT_EQ(save.died(), Commands{});
    EXPECT_EQ(save.requested({true, Interaction::Any}, withCapture()), (Commands{C::WriteSettings, C::RequestInteraction}));
    EXPECT_EQ(save.granted(withCapture()), Commands{C::AskAboutCapture});
    EXPECT_EQ(save.answered(false), (Commands{C::InteractionDone, C::SaveDone}));
    EXPECT_EQ(save.died(), Commands{C::LetCaptureGo});
    EXPECT_EQ(save.died(), Commands{});
}


// "Quitter" let the capture on show go; a new capture taken before the end comes was never
// asked about: Die lets nothing go, and the quit that follows saves it.
TEST(SessionSave, ANewCaptureAfterQuitterIsGuardedAtDie)
{
    SessionSave save = sessionSaveIn(SaveFrom::CaptureLetGo);
    save.captureReplaced();
    EXPECT_EQ(save.stage(), SaveStage::Idle);
    EXPECT_EQ(save.died(), Commands{});
    // Elsewhere a new capture changes nothing.
    for (const SaveFrom from : {SaveFrom::Idle, SaveFrom::AwaitingGrant, SaveFrom::Asking, SaveFrom::GrantOwed}) {
        SessionSave other = sessionSaveIn(from);
        const SaveStage before = other.stage();
        other.captureReplaced();
        EXPECT_EQ(other.stage(), before) << saveFromName(from);
    }
}

} // namespace

// In every stage, a request that comes once the shut-down has failed to write the settings
// writes them again before anything else, and the save's answer tells what that write did.
TEST(SessionSave, TheShutDownsFailureIsWrittenAgainInEveryStage)
{
    const SaveFrom stages[] = {SaveFrom::Idle,
                               SaveFrom::AwaitingGrant,
                               SaveFrom::Asking,
                               SaveFrom::ClosingAfterCancel,
                               SaveFrom::ClosingAfterQuit,
                               SaveFrom::GrantOwed,
                               SaveFrom::CaptureLetGo};
    const SessionSave::Request requests[] = {
        {false, Interaction::None}, {false, Interaction::Any}, {true, Interaction::None}, {true, Interaction::Any}};
    for (const SaveFrom from : stages) {
        for (const SessionSave::Request &request : requests) {
            for (const bool writtenAgain : {false, true}) {
                SessionSave save = sessionSaveIn(from);
                SessionSave::Program failed;
                failed.captureUnsaved = true;
                failed.quitFromOutside = true; // the box of a quit: nobody is asked
                failed.settingsWrittenAnyway = true;
                failed.settingsWriteFailed = true;
                const std::string name = std::string(saveFromName(from)) + (request.shutdown ? ", logout" : ", checkpoint")
                                         + (writtenAgain ? ", written again" : ", failing again");
                const Commands commands = save.requested(request, failed);
                ASSERT_FALSE(commands.empty()) << name;
                EXPECT_EQ(commands.front(), C::WriteSettingsAgain) << name;
                EXPECT_EQ(std::count(commands.begin(), commands.end(), C::WriteSettings), 0) << name;
                save.settingsWritten(writtenAgain);
                EXPECT_EQ(save.settingsSaved(), writtenAgain) << name;
            }
        }
    }
}
