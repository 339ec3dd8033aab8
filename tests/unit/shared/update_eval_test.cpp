/*
 * Checks how a received update text is judged and what the update check then shows and opens.
 * VersionFile's functions are pure: evaluate takes the received text and the running version and
 * returns an outcome with the lines it found, while historyAddress and openableWebPage derive and
 * vet the pages to open. Fncts::VrfVerMaJ reads the text left in Fncts::TexteVerMaJ, shows the
 * dialogs that the fake queue answers, and opens pages through the fake platform.
 * Fncts::AlertVerAjour chooses between the manual check, which reports every outcome, and the
 * automatic one, which reports only a new version.
 */
#include "busy_support.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_update.h"

#include "fake_dialogs.h"
#include "fake_platform.h"

#include <gtest/gtest.h>

namespace {

const QString Address = QStringLiteral("https://vantrel.example/Vantrel_V.txt");
const QString History = QStringLiteral("https://vantrel.example/Vantrel_AffV.html");
const QString Download = QStringLiteral("https://vantrel.example/download.html");

// The received text is the fetched address, a carriage return, then the content; evaluate reads
// the address back as fetchedAddress.
QString reply(const QString &content) { return Address + QLatin1Char('\r') + content; }

QString versionFile(const QString &versionLine, const QString &notes = QStringLiteral("-- Fixed"),
                    const QString &download = Download)
{
    // A well-formed file: a first line starting "Release Notes", the download address, the version
    // line and the notes, then an "Older versions" section whose text must never reach the notes.
    return reply(QStringLiteral("Release Notes Vantrel\n") + download + QLatin1Char('\n') + versionLine + QLatin1Char('\n')
                 + notes + QStringLiteral("\n\nOlder versions\nv.0.9 -- ancient"));
}

// ---- The pure evaluation ----

TEST(UpdateEvalParse, OutcomeByVersionLine)
{
    using VersionFile::Outcome;
    struct Case {
        const char *versionLine;
        Outcome expected;
    };
    // The version line is compared whole with "v." and the running version, the prefix in either
    // case: any other text, whether older, newer or with a trailing space, is a new version, and a
    // line without the prefix is malformed.
    const Case cases[] = {
        {"v.3.1", Outcome::UpToDate},   {"V.3.1", Outcome::UpToDate},    {"v.3.0", Outcome::NewVersion},
        {"v.3.2", Outcome::NewVersion}, {"v.3.1 ", Outcome::NewVersion}, {"3.1", Outcome::Malformed},
    };
    for (const Case &c : cases) {
        const auto result = VersionFile::evaluate(versionFile(QString::fromLatin1(c.versionLine)), QStringLiteral("3.1"));
        EXPECT_EQ(result.outcome, c.expected) << c.versionLine;
    }
}

TEST(UpdateEvalParse, FormOfTheFirstThreeLines)
{
    using VersionFile::Outcome;
    struct Case {
        QString content;
        Outcome expected;
    };
    // The first line must start with "Release Notes" and the second must be an http or https
    // address, both in any case; any other form, or fewer than three lines, is malformed.
    const Case cases[] = {
        {QStringLiteral("Release Notes\nhttp://vantrel.example/dl\nv.2"), Outcome::NewVersion},
        {QStringLiteral("RELEASE NOTES\nHTTPS://vantrel.example/dl\nv.2"), Outcome::NewVersion},
        {QStringLiteral("Release Notes\nftp://vantrel.example/dl\nv.2"), Outcome::Malformed},
        {QStringLiteral("Release Notes\njavascript:alert(1)\nv.2"), Outcome::Malformed},
        {QStringLiteral("<html><body>404</body></html>"), Outcome::Malformed},
        {QString(), Outcome::Malformed},
        // The cut at "Older versions" applies before the lines are counted.
        {QStringLiteral("Release Notes\nhttp://vantrel.example/dl\nOlder versions\nv.2"), Outcome::Malformed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VersionFile::evaluate(reply(c.content), QStringLiteral("1")).outcome, c.expected)
            << c.content.toStdString();
}

TEST(UpdateEvalParse, ErrorCodeAndEmptyTextHaveNoReply)
{
    // Text with no address and carriage return before it, such as a bare error code, is no reply;
    // it is kept in received so that the dialog can show it.
    const auto code = VersionFile::evaluate(QStringLiteral("103"), QStringLiteral("1"));
    EXPECT_EQ(code.outcome, VersionFile::Outcome::NoReply);
    EXPECT_EQ(code.received, QStringLiteral("103"));
    EXPECT_EQ(VersionFile::evaluate(QString(), QStringLiteral("1")).outcome, VersionFile::Outcome::NoReply);
}

TEST(UpdateEvalParse, LineEndsAreAllAlike)
{
    // The notes hold a separator, so the splitting of the notes is also compared across the three
    // kinds of line end.
    const QString lf = versionFile(QStringLiteral("v.2"), QStringLiteral("-- A -- B"));
    QString crlf = lf;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString cr = lf;
    // Every line end becomes a lone CR here, including the carriage return after the address.
    cr.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const auto a = VersionFile::evaluate(lf, QStringLiteral("1"));
    for (const QString &other : {crlf, cr}) {
        const auto b = VersionFile::evaluate(other, QStringLiteral("1"));
        EXPECT_EQ(b.outcome, a.outcome);
        EXPECT_EQ(b.downloadLine, a.downloadLine);
        EXPECT_EQ(b.versionLine, a.versionLine);
        EXPECT_EQ(b.releaseNotes, a.releaseNotes);
    }
    EXPECT_EQ(a.downloadLine, Download);
    EXPECT_EQ(a.fetchedAddress, Address);
}

TEST(UpdateEvalParse, ReleaseNotesBecomeBulletLines)
{
    struct Case {
        QString notes;
        QString shown;
    };
    // Each " -- " and a leading "--" start a bullet, and bullets and lines are joined with CR; a
    // "--" that begins a later line stays as written, and empty notes give empty text.
    const Case cases[] = {
        {QStringLiteral("-- First -- Second -- Third"), QStringLiteral("\u2022 First\r\u2022 Second\r\u2022 Third")},
        {QStringLiteral("Fixed -- Added"), QStringLiteral("Fixed\r\u2022 Added")},
        {QStringLiteral("-- First\n-- Second"), QStringLiteral("\u2022 First\r-- Second")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        const auto result = VersionFile::evaluate(versionFile(QStringLiteral("v.2"), c.notes), QStringLiteral("1"));
        EXPECT_EQ(result.releaseNotes, c.shown) << c.notes.toStdString();
        EXPECT_FALSE(result.releaseNotes.contains(QStringLiteral("ancient")));
    }
}

TEST(UpdateEvalParse, HistoryAddressAndOpenablePages)
{
    // The history page keeps the address up to its last underscore and appends a fixed ending;
    // with no underscore nothing is kept, as "abc" shows.
    EXPECT_EQ(VersionFile::historyAddress(Address), History);
    EXPECT_EQ(VersionFile::historyAddress(QStringLiteral("abc")), QStringLiteral("_AffV.html"));

    EXPECT_TRUE(VersionFile::openableWebPage(QStringLiteral("http://vantrel.example/dl")));
    EXPECT_TRUE(VersionFile::openableWebPage(QStringLiteral("HTTPS://vantrel.example/dl?x=1")));
    // A page must have an http or https scheme, a host and no space: a scheme alone, an empty
    // host, other schemes, a missing scheme and empty text are all refused.
    for (const char *unsafe : {"http://", "https:///etc/passwd", "file:///etc/passwd", "javascript:alert(1)",
                               "http://exa mple.com/", "vantrel.example/dl", ""})
        EXPECT_FALSE(VersionFile::openableWebPage(QString::fromLatin1(unsafe))) << unsafe;
}

// ---- The evaluation with its dialogs ----

class UpdateEvalCheck : public ::testing::Test {
protected:
    UpdateEvalCheck()
    {
        interfaceFreeAfresh();
        // Set for the manual check, which reports every outcome; tests of the automatic check
        // clear it first.
        Fncts::AlertVerAjour = true;
        Fncts::TexteVerMaJ.clear();
    }

    bool evaluate()
    {
        // The running version is "3.1"; then come the three messages for up to date, new version
        // and check impossible, and the four button captions. It returns true only when the
        // interface is busy and the check must be called again.
        return Fncts::VrfVerMaJ(QStringLiteral("3.1"), QStringLiteral("up to date"), QStringLiteral("new version"),
                                QStringLiteral("impossible"), QStringLiteral("Ok"), QStringLiteral("History"),
                                QStringLiteral("Web site"), QStringLiteral("Close"));
    }

    // After every evaluation: text consumed, everything reported from now on, UI free.
    void expectFinished(bool returned)
    {
        EXPECT_FALSE(returned);
        EXPECT_TRUE(Fncts::TexteVerMaJ.isEmpty());
        EXPECT_TRUE(Fncts::AlertVerAjour);
        EXPECT_TRUE(Fncts::InterfaceFree());
        // A queued answer left over means that a dialog the test expected was never shown.
        EXPECT_EQ(dialogs.unusedAnswers(), 0);
    }

    FakePlatform platform;
    // Answers are queued here before each evaluate; each dialog shown takes the next one and is
    // recorded in requests().
    FakeDialogs &dialogs = FakeDialogs::install();
};

TEST_F(UpdateEvalCheck, BusyUserInterfaceAsksToBeCalledAgain)
{
    // While BusyScope lives, the interface is held busy; the check must then leave the text, the
    // flag and the interface as they were, show and sound nothing, and return true.
    const Fncts::BusyScope busy;
    Fncts::AlertVerAjour = false;
    Fncts::TexteVerMaJ = versionFile(QStringLiteral("v.9"));
    const QString before = Fncts::TexteVerMaJ;
    EXPECT_TRUE(evaluate());
    EXPECT_EQ(Fncts::TexteVerMaJ, before);
    EXPECT_FALSE(Fncts::AlertVerAjour);
    EXPECT_FALSE(Fncts::InterfaceFree());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(platform.sound.beeps, 0);
}

TEST_F(UpdateEvalCheck, NewVersionOffersTheDownloadPage)
{
    Fncts::TexteVerMaJ = versionFile(QStringLiteral("v.3.2"), QStringLiteral("-- A -- B"));
    // Button 1 is the action button, here "Web site", which opens the download line.
    dialogs.answerButton(1);
    expectFinished(evaluate());

    ASSERT_EQ(dialogs.requests().size(), 1);
    const auto &asked = dialogs.requests().first();
    // The interface is held busy while the dialog is up, and the dialog has no parent window.
    EXPECT_FALSE(asked.interfaceFree);
    EXPECT_EQ(asked.message.message, QStringLiteral("new version"));
    // The explanation is the version line followed by the bullet lines, with their CRs shown as
    // line breaks.
    EXPECT_EQ(asked.message.explanation, QStringLiteral("v.3.2\n\u2022 A\n\u2022 B"));
    EXPECT_EQ(asked.message.actionCaption, QStringLiteral("Web site"));
    EXPECT_EQ(asked.message.cancelCaption, QStringLiteral("Close"));
    EXPECT_EQ(asked.message.alternateCaption, QStringLiteral("History"));
    EXPECT_EQ(asked.message.icon, 0);
    EXPECT_EQ(asked.parent, nullptr);
    EXPECT_EQ(platform.desktop.openedUrls, QList<QUrl>{QUrl(Download)});
    EXPECT_EQ(platform.sound.beeps, 0); // the manual check beeps only when the check is impossible
}

TEST_F(UpdateEvalCheck, NewVersionButtonsHistoryAndClose)
{
    Fncts::TexteVerMaJ = versionFile(QStringLiteral("v.3.0"));
    // Button 3 is the alternate button, "History", which opens the history page; button 2,
    // "Close", opens nothing, so only the one page from before is listed.
    dialogs.answerButton(3);
    expectFinished(evaluate());
    EXPECT_EQ(platform.desktop.openedUrls, QList<QUrl>{QUrl(History)});

    Fncts::TexteVerMaJ = versionFile(QStringLiteral("v.3.0"));
    dialogs.answerButton(2);
    expectFinished(evaluate());
    EXPECT_EQ(platform.desktop.openedUrls.size(), 1);
}

// Escape or the close box answers 0: no page is opened, whichever button is the cancel one.
TEST_F(UpdateEvalCheck, ClosedOtherwiseOpensNothing)
{
    // Both the new-version dialog and the up-to-date dialog are answered 0.
    for (const QString &version : {QStringLiteral("v.3.0"), QStringLiteral("v.3.1")}) {
        Fncts::TexteVerMaJ = versionFile(version);
        dialogs.answerButton(0);
        expectFinished(evaluate());
    }
    EXPECT_EQ(dialogs.requests().size(), 2);
    EXPECT_TRUE(platform.desktop.openedUrls.isEmpty());
}

TEST_F(UpdateEvalCheck, AutomaticCheckBeepsAndReportsOnlyANewVersion)
{
    // Cleared, which makes this the automatic check: it beeps and shows only a new version.
    Fncts::AlertVerAjour = false;
    Fncts::TexteVerMaJ = versionFile(QStringLiteral("v.4"));
    dialogs.answerButton(2);
    expectFinished(evaluate());
    EXPECT_EQ(platform.sound.beeps, 1);
    EXPECT_EQ(dialogs.requests().size(), 1);

    // Up to date, error code, malformed: silent, and every later check reports all.
    for (const QString &text :
         {versionFile(QStringLiteral("v.3.1")), QStringLiteral("103"), reply(QStringLiteral("junk"))}) {
        // Cleared on each pass, since every evaluation sets it back.
        Fncts::AlertVerAjour = false;
        Fncts::TexteVerMaJ = text;
        expectFinished(evaluate());
    }
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(platform.sound.beeps, 1);
}

TEST_F(UpdateEvalCheck, UpToDateOffersTheHistoryPage)
{
    Fncts::TexteVerMaJ = versionFile(QStringLiteral("V.3.1"));
    // In this dialog button 2 is the cancel button, captioned "History", and it opens the history
    // page; the version line is shown as received, in capitals.
    dialogs.answerButton(2);
    expectFinished(evaluate());
    ASSERT_EQ(dialogs.requests().size(), 1);
    const auto &asked = dialogs.requests().first().message;
    EXPECT_EQ(asked.message, QStringLiteral("up to date"));
    EXPECT_EQ(asked.explanation, QStringLiteral("V.3.1"));
    EXPECT_EQ(asked.actionCaption, QStringLiteral("Ok"));
    EXPECT_EQ(asked.cancelCaption, QStringLiteral("History"));
    EXPECT_TRUE(asked.alternateCaption.isEmpty());
    EXPECT_EQ(platform.desktop.openedUrls, QList<QUrl>{QUrl(History)});
    EXPECT_EQ(platform.sound.beeps, 0);
}

TEST_F(UpdateEvalCheck, ErrorCodeIsReportedAfterABeep)
{
    Fncts::TexteVerMaJ = QStringLiteral("103");
    // The callback runs as the dialog is shown, so it proves that the beep comes before the
    // dialog.
    dialogs.answerButton(1, [this](const FakeDialogs::Request &) { EXPECT_EQ(platform.sound.beeps, 1); });
    expectFinished(evaluate());
    ASSERT_EQ(dialogs.requests().size(), 1);
    const auto &asked = dialogs.requests().first().message;
    EXPECT_EQ(asked.message, QStringLiteral("impossible"));
    // A bare error code is shown after a fixed prefix, with icon 1 rather than the 0 of a new
    // version.
    EXPECT_EQ(asked.explanation, QStringLiteral("Server Error 103"));
    EXPECT_EQ(asked.actionCaption, QStringLiteral("Ok"));
    EXPECT_TRUE(asked.cancelCaption.isEmpty());
    EXPECT_EQ(asked.icon, 1);
}

TEST_F(UpdateEvalCheck, MalformedFileIsReportedWithoutExplanation)
{
    Fncts::TexteVerMaJ = reply(QStringLiteral("<html>Not Found</html>"));
    dialogs.answerButton(1);
    expectFinished(evaluate());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().message.message, QStringLiteral("impossible"));
    // A malformed file shows no explanation, so none of the received text reaches the user.
    EXPECT_TRUE(dialogs.requests().first().message.explanation.isEmpty());
    EXPECT_EQ(platform.sound.beeps, 1);
    EXPECT_TRUE(platform.desktop.openedUrls.isEmpty());
}

// An address that is no web page (a space in it, no host) is never opened, and the user is told
// why nothing opens, with the address to copy.
TEST_F(UpdateEvalCheck, UnsafeDownloadAddressIsNeverOpenedAndSaysWhy)
{
    for (const QString &address :
         {QStringLiteral("http://"), QStringLiteral("https://vantrel.example/dl/Vantrel 3.2.tar.gz")}) {
        Fncts::TexteVerMaJ = versionFile(QStringLiteral("v.9"), QStringLiteral("-- x"), address);
        const int beeps = platform.sound.beeps;
        const qsizetype asked = dialogs.requests().size();
        // The first answer picks "Web site" in the new-version dialog; the second closes the
        // dialog that says the address cannot be opened.
        dialogs.answerButton(1).answerButton(1);
        expectFinished(evaluate());
        EXPECT_TRUE(platform.desktop.openedUrls.isEmpty());
        // One beep per refused address, counted from the value before this pass because the counts
        // carry over between passes.
        EXPECT_EQ(platform.sound.beeps, beeps + 1);
        ASSERT_EQ(dialogs.requests().size(), asked + 2);
        // The last request is the second dialog: a fixed message, the address as its explanation
        // so it can be copied, and an Ok button.
        const platform::MessageRequest told = dialogs.requests().last().message;
        EXPECT_EQ(told.message.toStdString(),
                  std::string(
                      "Cette adresse n’est pas celle d’une page web et ne peut pas être ouverte. Vous pouvez la copier :"));
        EXPECT_EQ(told.explanation, address);
        EXPECT_EQ(told.actionCaption, QStringLiteral("Ok"));
    }
}

TEST_F(UpdateEvalCheck, ReleaseNotesStayPlainText)
{
    Fncts::TexteVerMaJ = versionFile(QStringLiteral("v.9"), QStringLiteral("<b>bold</b> -- <a href='x'>y</a>"));
    dialogs.answerButton(2);
    expectFinished(evaluate());
    // Markup passes through unchanged, neither stripped nor rendered, and is only split into
    // bullets.
    EXPECT_EQ(dialogs.requests().first().message.explanation, QStringLiteral("v.9\n<b>bold</b>\n\u2022 <a href='x'>y</a>"));
}

TEST_F(UpdateEvalCheck, AFailingDialogStillFreesTheUserInterface)
{
    Fncts::TexteVerMaJ = versionFile(QStringLiteral("v.9"));
    // The callback throws as the dialog is shown, so the dialog fails partway through the
    // evaluation.
    dialogs.answerButton(1, [](const FakeDialogs::Request &) { throw std::runtime_error("dialog failed"); });
    EXPECT_THROW(evaluate(), std::runtime_error);
    // Even when the exception leaves VrfVerMaJ, the interface is freed and the text cleared.
    EXPECT_TRUE(Fncts::InterfaceFree());
    EXPECT_TRUE(Fncts::TexteVerMaJ.isEmpty());
}

} // namespace
