// The update check's client against a local HTTP server: what arrives is handed to the
// evaluation through the timer, which waits while the user interface is busy.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"
#include "update_server.h"

#include "palette/winmain.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"

#include <QNetworkReply>
#include <QtTest>
#include <memory>

namespace {

// Lines end in CR LF, and the line after the version holds its notes, each after " -- "; the
// new-version test expects them shown as bullets under the version, so "v.99.0" with "-- First --
// Second" becomes "v.99.0\n• First\n• Second".
const QByteArray versionFile(const QByteArray &versionLine)
{
    return "Release Notes\r\nhttps://vantrel.example/download.html\r\n" + versionLine
           + "\r\n-- First -- Second\r\n\r\nOlder versions\r\nv.0.1 -- Old\r\n";
}

// A loopback port on which nothing listens.
QUrl refusedUrl()
{
    // Port 0 lets the system pick a free loopback port; closing the probe at once leaves that port
    // with no listener, so a fetch from the returned address meets a refused connection.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/Vantrel_V.txt").arg(port));
}

} // namespace

// One server, one set of fakes and one dialogs record serve every test function; init puts the
// server back to a plain 200 "OK" reply with an empty body, and the check's shared state back to
// idle, before each of them.
class UpdateClientTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    // Set in initTestCase; the helpers below dereference it, so they must not run before
    // initTestCase has.
    FakeDialogs *dialogs = nullptr;
    std::unique_ptr<UpdateServer> server;

    // The dialogs' record grows across test functions, so each test compares this count with one
    // taken before its own call.
    qsizetype messagesShown() const { return dialogs->requestsOf(FakeDialogs::Kind::Message).size(); }
    platform::MessageRequest lastMessage() const
    {
        // Needs at least one message in the record; callers use it only after waiting for the
        // count to grow.
        return dialogs->requestsOf(FakeDialogs::Kind::Message).constLast().message;
    }
    // The hand-over is over: the timer off with its 1 ms period, the received text consumed.
    static void verifyIdle()
    {
        // The hand-over ends some time after the message appears, hence the wait; the 1 ms period
        // is checked because a busy wait stretches it to 1000 ms, as
        // replyWhileBusyWaitsForTheUserInterface shows.
        QTRY_VERIFY_WITH_TIMEOUT(!winMain().TimerVerMaJ->isActive(), 5000);
        QCOMPARE(winMain().TimerVerMaJ->interval(), 1);
        QVERIFY(Fncts::TexteVerMaJ.isEmpty());
        QVERIFY(Fncts::InterfaceFree());
        QVERIFY(Fncts::AlertVerAjour);
    }

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        server = std::make_unique<UpdateServer>();
        // Without a listening server every test would fail for the wrong reason, so the whole run
        // stops here.
        QVERIFY(server->listening());
    }

    void init()
    {
        // Test functions that point the check at a refused port or another host leave their
        // address behind; this puts the local server back.
        winMain().VersionFileUrl = server->url();
        winMain().TimerVerMaJ->stop();
        // errorWhileWaitingReplacesTheText starts the timer with a 1000 ms period, so both the
        // running state and the period are reset.
        winMain().TimerVerMaJ->setInterval(1);
        server->status = 200;
        server->reason = "OK";
        server->body.clear();
        server->unended = false;
        // Whatever the check does, it says nothing on its own on the terminal.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        interfaceFreeAfresh();
        // A false value marks an automatic check, as automaticCheckStaysSilentWhenUpToDate sets
        // it; the check sets it back to true when done, and verifyIdle requires that.
        Fncts::AlertVerAjour = true;
        Fncts::TexteVerMaJ.clear();
    }

    void newVersionOffersTheDownloadAndHistoryPages()
    {
        server->body = versionFile("v.99.0");
        const qsizetype shown = messagesShown();
        // The alternate button: the history page beside the fetched file.
        dialogs->answerButton(3);

        // The answer is queued before the call, since the message is answered when it is shown.
        winMain().GetVersionFile();

        QTRY_COMPARE_WITH_TIMEOUT(messagesShown(), shown + 1, 5000);
        QCOMPARE(server->paths.constLast(), QStringLiteral("/Vantrel_V.txt"));
        const platform::MessageRequest shownRequest = lastMessage();
        QCOMPARE(shownRequest.message, Localisation::Txt_Ver_Nouv());
        QCOMPARE(shownRequest.explanation, QStringLiteral("v.99.0\n• First\n• Second"));
        QCOMPARE(shownRequest.actionCaption, Localisation::Btn_SiteWeb());
        QVERIFY(!fakes->desktop.openedUrls.isEmpty());
        QCOMPARE(fakes->desktop.openedUrls.constLast(), server->url(QStringLiteral("/Vantrel_AffV.html")));
        verifyIdle();
    }

    void upToDateAndErrorPagesAreJudgedByContent_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("upToDate");
        // The version line is "v." plus the running application's own version, so no newer release
        // is found.
        QTest::newRow("up to date") << 200 << versionFile("v." + QCoreApplication::applicationVersion().toUtf8()) << true;
        QTest::newRow("404 page") << 404 << QByteArray("<html><body>Not Found</body></html>") << false;
        QTest::newRow("500 empty") << 500 << QByteArray() << false;
        // A version file served with an error status is still a version file.
        QTest::newRow("500 version file") << 500 << versionFile("v." + QCoreApplication::applicationVersion().toUtf8())
                                          << true;
    }

    void upToDateAndErrorPagesAreJudgedByContent()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, upToDate);
        // Any status and reason phrase: each row's outcome is expected from its body alone.
        server->status = status;
        server->reason = "Whatever";
        server->body = body;
        const qsizetype shown = messagesShown();
        const int beeps = fakes->sound.beeps;
        // One queued answer for the one message each row shows, so cleanupTestCase finds none left
        // over.
        dialogs->answerButton(1);

        winMain().GetVersionFile();

        QTRY_COMPARE_WITH_TIMEOUT(messagesShown(), shown + 1, 5000);
        const platform::MessageRequest shownRequest = lastMessage();
        if (upToDate) {
            QCOMPARE(shownRequest.message, Localisation::Txt_Ver_a_jour());
            QCOMPARE(shownRequest.explanation, QStringLiteral("v.") + QCoreApplication::applicationVersion());
            QCOMPARE(fakes->sound.beeps, beeps);
        } else {
            // Wrong content: the failure, with no explanation.
            QCOMPARE(shownRequest.message, Localisation::Txt_Ver_MaJ_impo());
            QVERIFY(shownRequest.explanation.isEmpty());
            QCOMPARE(shownRequest.icon, 1);
            // A failure beeps exactly once; the up-to-date branch expects no beep at all.
            QCOMPARE(fakes->sound.beeps, beeps + 1);
        }
        verifyIdle();
    }

    void failedExchangesReportTheirCode_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("unended");
        QTest::addColumn<int>("code");
        QTest::newRow("connection refused")
            << refusedUrl() << QByteArray() << false << int(QNetworkReply::ConnectionRefusedError);
        // Plain http to another machine is never fetched.
        QTest::newRow("plain http elsewhere") << QUrl(QStringLiteral("http://vantrel.example/Vantrel_V.txt"))
                                              << QByteArray() << false << int(QNetworkReply::ProtocolUnknownError);
        // Far larger than any version file: given up, whether it came whole before its size was
        // watched or is still coming when it is.
        QTest::newRow("too large") << QUrl() << QByteArray(3 * 1024 * 1024, 'x') << false
                                   << int(QNetworkReply::OperationCanceledError);
        // With unended the server announces 2 × 2097152 + 1 = 4194305 bytes and then keeps sending
        // 4096-byte chunks every 20 ms, so this reply ends only by being given up.
        QTest::newRow("too large, still coming")
            << QUrl() << QByteArray(2 * 1024 * 1024, 'x') << true << int(QNetworkReply::OperationCanceledError);
    }

    void failedExchangesReportTheirCode()
    {
        QFETCH(QUrl, url);
        QFETCH(QByteArray, body);
        QFETCH(bool, unended);
        QFETCH(int, code);
        // An empty URL keeps the local server's address that init set.
        if (!url.isEmpty())
            winMain().VersionFileUrl = url;
        server->body = body;
        server->unended = unended;
        const qsizetype requestsBefore = server->paths.size();
        const qsizetype shown = messagesShown();
        const int beeps = fakes->sound.beeps;
        dialogs->answerButton(1);

        winMain().GetVersionFile();

        QTRY_COMPARE_WITH_TIMEOUT(messagesShown(), shown + 1, 10000);
        const platform::MessageRequest shownRequest = lastMessage();
        QCOMPARE(shownRequest.message, Localisation::Txt_Ver_MaJ_impo());
        // The explanation is "Server Error " and the numeric QNetworkReply code, for example
        // "Server Error 1" for a refused connection.
        QCOMPARE(shownRequest.explanation, QStringLiteral("Server Error ") + QString::number(code));
        QCOMPARE(fakes->sound.beeps, beeps + 1);
        // For the other-host row the local server's request count must not have grown either.
        if (url.host() == QStringLiteral("vantrel.example"))
            QCOMPARE(server->paths.size(), requestsBefore);
        verifyIdle();
    }

    void replyWhileBusyWaitsForTheUserInterface()
    {
        server->body = versionFile("v.99.0");
        // A dialog is up: the evaluation must wait.
        std::optional<Fncts::BusyScope> dialog(std::in_place);
        const qsizetype shown = messagesShown();

        winMain().GetVersionFile();

        // The reply is kept as it came, the address in front, and retried every second.
        QTRY_COMPARE_WITH_TIMEOUT(winMain().TimerVerMaJ->interval(), 1000, 5000);
        QVERIFY(winMain().TimerVerMaJ->isActive());
        QVERIFY(winMain().TimerVerMaJ->isSingleShot());
        QCOMPARE(Fncts::TexteVerMaJ, server->url().toString() + QLatin1Char('\r') + QString::fromUtf8(server->body));
        // 1.2 s lets at least one retry pass; it must find the interface still busy, show nothing
        // and arm the timer again.
        QTest::qWait(1200);
        QCOMPARE(messagesShown(), shown);
        QCOMPARE(winMain().TimerVerMaJ->interval(), 1000);
        QVERIFY(winMain().TimerVerMaJ->isActive());

        // The dialog closes: reported within a second.
        dialogs->answerButton(2);
        dialog.reset();
        // 1500 ms covers one full 1000 ms period with margin.
        QTRY_COMPARE_WITH_TIMEOUT(messagesShown(), shown + 1, 1500);
        QCOMPARE(lastMessage().message, Localisation::Txt_Ver_Nouv());
        verifyIdle();
    }

    void errorWhileWaitingReplacesTheText()
    {
        // Set up as if an earlier reply were already parked and the one-second retry running.
        std::optional<Fncts::BusyScope> busy(std::in_place);
        Fncts::TexteVerMaJ = QStringLiteral("https://earlier\rtext");
        winMain().TimerVerMaJ->setInterval(1000);
        winMain().TimerVerMaJ->start();
        winMain().VersionFileUrl = refusedUrl();

        winMain().GetVersionFile();

        // Only the code, without a CR; the period stays at a second.
        QTRY_COMPARE_WITH_TIMEOUT(Fncts::TexteVerMaJ, QString::number(QNetworkReply::ConnectionRefusedError), 5000);
        QCOMPARE(winMain().TimerVerMaJ->interval(), 1000);
        QVERIFY(winMain().TimerVerMaJ->isActive());

        const qsizetype shown = messagesShown();
        dialogs->answerButton(1);
        // Once busy ends, the next retry reports the error code that replaced the parked text.
        busy.reset();
        QTRY_COMPARE_WITH_TIMEOUT(messagesShown(), shown + 1, 1500);
        QCOMPARE(lastMessage().explanation,
                 QStringLiteral("Server Error ") + QString::number(QNetworkReply::ConnectionRefusedError));
        verifyIdle();
    }

    void automaticCheckStaysSilentWhenUpToDate()
    {
        server->body = versionFile("v." + QCoreApplication::applicationVersion().toUtf8());
        // An automatic check: an up-to-date result shows no message at all.
        Fncts::AlertVerAjour = false;
        const qsizetype requestsBefore = server->paths.size();
        const qsizetype shown = messagesShown();

        winMain().GetVersionFile();

        // With no message to wait for, the request reaching the server and the flag's return to
        // true mark the check as done.
        QTRY_COMPARE_WITH_TIMEOUT(server->paths.size(), requestsBefore + 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::AlertVerAjour, 5000);
        verifyIdle();
        QCOMPARE(messagesShown(), shown);
    }

    // Every queued answer must have been taken by a message, so each test queued just as many as
    // it showed.
    void cleanupTestCase() { QCOMPARE(dialogs->unusedAnswers(), 0); }
};

VANTREL_APP_TEST_MAIN(UpdateClientTest)
#include "update_client_test.moc"
