// The quit sequence: a quit request is refused and hands over to the quit timer, whose first
// firing closes the palette (the shut-down) and whose second quits with exit code 0.
#include "busy_support.h"
#include "quit_reset.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "app/quit_steps.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "shared/fncts_flags.h"
#include "windows/winkey.h"

#include <QtTest>
#include <memory>

class WinMainQuitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    FakeDialogs *dialogs = nullptr;
    QList<int> exitCodes;

    // Fires the armed quit timer now, so that the state between the two steps can be seen.
    static void fireQuitTimer()
    {
        QVERIFY(winMain().TimerQuit->isActive());
        QVERIFY(winMain().TimerQuit->isSingleShot());
        QCOMPARE(winMain().TimerQuit->interval(), 10);
        winMain().TimerQuit->stop();
        winMain().TimerQuit_Action();
    }

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        winMain().QuitApplication = [this](int exitCode) { exitCodes.append(exitCode); };
        // No preferences folder: the writer has nowhere to write.
        app().DossierPref = FileRef();
    }

    void init()
    {
        // The state of a palette whose opening has run, the user interface free.
        exitCodes.clear();
        resetQuitForTest();
        app().initProg = true;
        app().WKeyAff = false;
        interfaceFreeAfresh();
        winCapt().DrapSauverImg = false;
        winCapt().hide();
        winMain().TimerQuit->stop();
    }

    void quitRequestRunsBothSteps()
    {
        requestAppQuit();
        // First pass: refused, nothing shut down yet, the timer armed once.
        QVERIFY(winMain().TimerQuit->isActive());
        QVERIFY(!app().DrapOkQuit());
        QVERIFY(app().initProg);
        QVERIFY(exitCodes.isEmpty());

        fireQuitTimer();
        // The timer closed the palette: the shut-down ran and armed the timer again.
        QVERIFY(app().DrapOkQuit());
        QVERIFY(!app().initProg);
        QVERIFY(!Fncts::InterfaceFree());
        QVERIFY(exitCodes.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 2000);
        QVERIFY(dialogs->plainMessages().isEmpty());
    }

    void unsavedCaptureKeptThenQuit()
    {
        winCapt().DrapSauverImg = true;
        const int beepsBefore = fakes->sound.beeps;
        dialogs->answerButton(1); // "Ne pas quitter"
        requestAppQuit();
        fireQuitTimer();
        // The quit was abandoned: the quit timer, the only way to the exit, is not armed again.
        QVERIFY(!winMain().TimerQuit->isActive());
        QVERIFY(exitCodes.isEmpty());
        QVERIFY(!app().DrapOkQuit());
        QVERIFY(app().initProg);
        QVERIFY(Fncts::InterfaceFree());
        QVERIFY(winCapt().isVisible());
        QVERIFY(winCapt().DrapSauverImg);
        QCOMPARE(fakes->sound.beeps, beepsBefore + 1);

        // A second quit asks again; "Quitter" goes through, with no second question.
        dialogs->answerButton(2);
        requestAppQuit();
        fireQuitTimer();
        QVERIFY(app().DrapOkQuit());
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 2000);
        QCOMPARE(dialogs->requestsOf(FakeDialogs::Kind::Message).size(), 2);
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

    void busyUserInterfaceAbandonsTheQuit()
    {
        const Fncts::BusyScope turn; // a rotation is running
        const int beepsBefore = fakes->sound.beeps;
        requestAppQuit();
        fireQuitTimer();
        QVERIFY(!winMain().TimerQuit->isActive());
        QCOMPARE(fakes->sound.beeps, beepsBefore + 1);
        QVERIFY(exitCodes.isEmpty());
        QVERIFY(!app().DrapOkQuit());
        QVERIFY(app().initProg);
        QVERIFY(!Fncts::InterfaceFree());
    }

    void closeBoxSkipsTheFirstTimerStep()
    {
        QVERIFY(!winMain().close());
        QVERIFY(app().DrapOkQuit());
        QVERIFY(winMain().TimerQuit->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 2000);
    }

    void keyCodeWindowRecordedAsOpen()
    {
        app().WKeyAff = true;
        winKey().show();
        QVERIFY(winKeyExists());
        QVERIFY(!winMain().close());
        QTRY_VERIFY(!winKeyExists() || !winKey().isVisible());
        QVERIFY(app().WKeyAff);
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 2000);
    }

    void afterTheShutDownClosesAreAllowed()
    {
        QVERIFY(!winMain().close());
        QVERIFY(app().DrapOkQuit());
        // A second quit request during the last 10 ms: allowed at once, without a message.
        requestAppQuit();
        QCOMPARE(exitCodes, QList<int>{0});
        QVERIFY(dialogs->plainMessages().isEmpty());

        // A plain close now is a fault of the caller: reported, then allowed.
        QVERIFY(winMain().close());
        QCOMPARE(dialogs->plainMessages(),
                 QStringList{QStringLiteral("Error ! Please contact the authors.\nThe application should be quitting!")});
    }
};

VANTREL_APP_TEST_MAIN(WinMainQuitTest)
#include "winmain_quit_test.moc"
