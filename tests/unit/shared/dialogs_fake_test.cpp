/*
 * Tests a scripted fake of the platform dialog service. install() puts the fake in place and
 * returns it. The answer calls queue answers that later dialog calls use up in order. requests()
 * records each call with its kind, its request and whether the interface was free at that moment.
 * An empty script, an answer of the wrong kind or a button the dialog could not show causes a
 * non-fatal test failure. The call then returns 0 or an empty value, and the failure is counted in
 * unscripted().
 */
#include "busy_support.h"
#include "platform/services.h"
#include "shared/fncts_flags.h"

#include "fake_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(DialogsFake, AnswersInOrderAndRecordsEachRequest)
{
    FakeDialogs &dialogs = FakeDialogs::install();
    // The chain order matters: the first message call takes the button, saveFile takes the path
    // and chooseColor takes the colour.
    dialogs.answerButton(3).answerPath(QStringLiteral("/tmp/a.png")).answerColor(QColor(Qt::red));

    interfaceFreeAfresh();
    // While the BusyScope in the optional is alive, the message call is recorded as not free.
    // Resetting it before saveFile makes the second record free.
    std::optional<Fncts::BusyScope> busy(std::in_place);
    platform::MessageRequest message;
    message.message = QStringLiteral("Question");
    message.alternateCaption = QStringLiteral("Other");
    EXPECT_EQ(platform::dialogs().message(message), 3);
    busy.reset();
    platform::FileRequest file;
    file.initialFolder = QStringLiteral("/tmp");
    EXPECT_EQ(platform::dialogs().saveFile(file), QStringLiteral("/tmp/a.png"));
    EXPECT_EQ(platform::dialogs().chooseColor(QColor(Qt::blue), QStringLiteral("Colour")), QColor(Qt::red));
    // plainMessage is recorded but takes no scripted answer. That is why four requests use exactly
    // three answers and unusedAnswers ends at zero.
    platform::dialogs().plainMessage(QStringLiteral("Error !"));

    ASSERT_EQ(dialogs.requests().size(), 4);
    EXPECT_EQ(dialogs.requests()[0].message.message, QStringLiteral("Question"));
    EXPECT_FALSE(dialogs.requests()[0].interfaceFree);
    EXPECT_EQ(dialogs.requests()[1].kind, FakeDialogs::Kind::SaveFile);
    EXPECT_EQ(dialogs.requests()[1].file.initialFolder, QStringLiteral("/tmp"));
    EXPECT_TRUE(dialogs.requests()[1].interfaceFree);
    EXPECT_EQ(dialogs.requests()[2].initialColor, QColor(Qt::blue));
    EXPECT_EQ(dialogs.plainMessages(), QStringList{QStringLiteral("Error !")});
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

TEST(DialogsFake, AnUnscriptedDialogFailsTheTestInsteadOfWaiting)
{
    FakeDialogs &dialogs = FakeDialogs::install();
    int answer = -1;
    // With nothing queued, the call fails the test instead of blocking, and it returns 0.
    EXPECT_NONFATAL_FAILURE(answer = platform::dialogs().message({}), "script is empty");
    EXPECT_EQ(answer, 0);

    dialogs.answerButton(1);
    QString path = QStringLiteral("x");
    // A button answer queued for a file dialog is rejected as the wrong kind, and the path comes
    // back empty.
    EXPECT_NONFATAL_FAILURE(path = platform::dialogs().openFile({}), "not for this kind of dialog");
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(dialogs.unscripted(), 2);
}

// Escape or the close box is always possible; the cancel and alternate buttons only when shown.
TEST(DialogsFake, AnswersOnlyWhatTheRealDialogCan)
{
    FakeDialogs &dialogs = FakeDialogs::install();
    platform::MessageRequest onlyAction;
    onlyAction.actionCaption = QStringLiteral("Ok");
    platform::MessageRequest withCancel = onlyAction;
    withCancel.cancelCaption = QStringLiteral("Cancel");

    // Buttons 0 and 1 are accepted from a dialog with only an action caption. Button 2 is accepted
    // only once a cancel caption is set.
    dialogs.answerButton(0).answerButton(1).answerButton(2);
    EXPECT_EQ(platform::dialogs().message(onlyAction), 0);
    EXPECT_EQ(platform::dialogs().message(onlyAction), 1);
    EXPECT_EQ(platform::dialogs().message(withCancel), 2);

    struct Impossible {
        int button;
        platform::MessageRequest request;
    };
    // Each pairing here is refused: 2 without a cancel caption, 3 and 4 with no alternate caption,
    // and a negative button. Each returns 0, so four refusals leave unscripted at 4.
    for (const Impossible &c :
         {Impossible{2, onlyAction}, Impossible{3, withCancel}, Impossible{4, withCancel}, Impossible{-1, onlyAction}}) {
        dialogs.answerButton(c.button);
        int answer = -2;
        EXPECT_NONFATAL_FAILURE(answer = platform::dialogs().message(c.request), "does not have");
        EXPECT_EQ(answer, 0) << c.button;
    }
    EXPECT_EQ(dialogs.unscripted(), 4);
}

} // namespace
