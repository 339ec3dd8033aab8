// A quit asked from outside (a termination signal) while the program shows a modal window or
// works: information windows close, the quit waits until their callers have returned, the
// question about an unsaved capture is answered by a save, and the settings are written first.
// Its own process: the palette's opening runs once per launch.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "startup_support.h"
#include "../capture/capture_window_support.h"

#include "app/app.h"
#include "app/prefs_file.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "windows/wininfos.h"
#include "windows/winkey.h"

#include <QDialog>
#include <QFileInfo>
#include <QPointer>
#include <QtTest>
#include <functional>
#include <memory>

class SignalQuitTest : public QObject, private StartupHome {
    Q_OBJECT

    QList<int> exitCodes;

    QString prefsPath() const { return QDir(fakes->folders.preferencesPath).filePath(PrefsFile::FileName); }
    // The settings file is removed, so that a write can be seen.
    void forgetPrefs() const { QVERIFY(QFile::remove(prefsPath())); }
    bool prefsWritten() const { return QFileInfo(prefsPath()).isFile(); }

    // The state of a running program whose quit sequence has not run.
    void backToRunning()
    {
        exitCodes.clear();
        app().DrapOkQuit = false;
        app().initProg = true;
        interfaceFreeAfresh();
        winCapt().DrapSauverImg = false;
        winMain().TimerQuit->stop();
        QVERIFY(!quitFromOutsidePending());
    }

    // Runs the action from the event loop as soon as a modal window of the given kind is up.
    static void whenModalUp(const std::function<bool(QWidget *)> &isIt, const std::function<void()> &action)
    {
        auto *poll = new QTimer(qApp);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, isIt, action] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible() || !isIt(modal))
                return;
            poll->stop();
            poll->deleteLater();
            action();
        });
        poll->start();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(installStartupHome());
        winMain().QuitApplication = [this](int exitCode) { exitCodes.append(exitCode); };
        winMain().VersionFileUrl = QUrl(QStringLiteral("http://127.0.0.1:9/Vantrel_V.txt"));
    }

    void theFirstRunAboutWindowClosesAndTheProgramQuits()
    {
        bool aboutWasUp = false;
        whenModalUp([](QWidget *w) { return qobject_cast<WinInfos *>(w) != nullptr; },
                    [&aboutWasUp] {
                        aboutWasUp = true;
                        requestAppQuitFromOutside();
                    });
        // The opening: it returns once the about window has closed, nobody pressing a button.
        winMain().show();
        QVERIFY(aboutWasUp);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 5000);
        QVERIFY(QFileInfo(prefsPath()).isFile());
        QVERIFY(dialogs->requests().isEmpty());
    }

    // An internal-error box (here from the key-code window's key handler), a notice or the about
    // window opened from the menu: closed, and the quit comes only once the code that opened it
    // has gone on, so that the shut-down never closes a window under a caller still running.
    void aModalWindowClosesAndItsCallerGoesOnFirst_data()
    {
        QTest::addColumn<bool>("aboutWindow");
        QTest::newRow("message box") << false;
        QTest::newRow("about window") << true;
    }

    void aModalWindowClosesAndItsCallerGoesOnFirst()
    {
        QFETCH(bool, aboutWindow);
        backToRunning();
        app().WKeyAff = true;
        winKey().show();
        QPointer<WinKey> keyWindow = &winKey();
        forgetPrefs();

        bool settingsWrittenFirst = false;
        whenModalUp([](QWidget *) { return true; },
                    [this, &settingsWrittenFirst] {
                        requestAppQuitFromOutside();
                        settingsWrittenFirst = prefsWritten();
                    });
        // The caller: shows its modal window, then goes on with its own window.
        bool callerWentOn = false;
        if (aboutWindow) {
            winInfos().exec();
        } else {
            QDialog box(keyWindow);
            box.setWindowModality(Qt::ApplicationModal);
            box.exec();
        }
        callerWentOn = !keyWindow.isNull() && keyWindow->isVisible();
        QVERIFY(callerWentOn);
        QVERIFY(settingsWrittenFirst);
        QVERIFY(exitCodes.isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 5000);
        QVERIFY(app().DrapOkQuit);
        QVERIFY(app().WKeyAff); // recorded as open by the shut-down
    }

    // The veil's activation handling lowers the activation gate for a moment (another window
    // became active: the closing reminder, the window manager). A quit whose shut-down falls in
    // that moment still writes the settings.
    void theShutDownWritesTheSettingsWhileTheVeilHoldsTheGateDown()
    {
        backToRunning();
        forgetPrefs();
        requestAppQuit();
        QVERIFY(winMain().TimerQuit->isActive());
        winTransp().Event_Deactivate();
        QVERIFY(!app().initProg);
        winMain().TimerQuit->stop();
        winMain().TimerQuit_Action(); // the shut-down
        QVERIFY(app().DrapOkQuit);
        QVERIFY(prefsWritten());
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 5000);
    }

    // A signal while the user's question about the unsaved capture is up: nobody waits for the
    // answer. The capture is saved into the capture folder and the quit goes on, whatever the
    // question's caller hears.
    void aSignalDuringTheQuestionSavesTheCaptureAndQuits()
    {
        backToRunning();
        QTemporaryDir pictures;
        QTemporaryDir captures;
        QVERIFY(pictures.isValid() && captures.isValid());
        WinCapt &capture = capture_test::loadedWindow(pictures, fakes->keyboard, 40, 30, 72);
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("Capt signal"));
        app().DossImg = FileRef(captures.path());
        forgetPrefs();
        bool settingsWrittenFirst = false;
        // The question is closed unanswered, as "Ne pas quitter" would be heard.
        dialogs->answerButton(1, [&settingsWrittenFirst, this](const FakeDialogs::Request &) {
            requestAppQuitFromOutside();
            settingsWrittenFirst = prefsWritten();
        });
        requestAppQuit();
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 5000);
        QVERIFY(settingsWrittenFirst);
        QCOMPARE(QImage(captures.filePath(QStringLiteral("Capt signal.png"))).size(), QSize(40, 30));
        QVERIFY(!capture.DrapSauverImg);
        QCOMPARE(dialogs->requestsOf(FakeDialogs::Kind::Message).size(), 1);
    }

    // The veil's activation change holds the gate down until its timer's turn: a signal that
    // comes in between still ends the program.
    void aSignalWhileTheActivationGateIsDownQuits()
    {
        backToRunning();
        winTransp().Event_Deactivate();
        QVERIFY(!app().initProg);
        requestAppQuitFromOutside();
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 5000);
    }

    void aBusyUserInterfaceDelaysTheQuitUntilItIsFree()
    {
        backToRunning();
        auto turn = std::make_unique<Fncts::BusyScope>(); // a turn of the picture runs
        forgetPrefs();
        requestAppQuitFromOutside();
        QVERIFY(prefsWritten());
        QVERIFY(quitFromOutsidePending());
        QVERIFY(exitCodes.isEmpty());
        QVERIFY(!winMain().TimerQuit->isActive());
        // The turn ends: its scope's end goes on with the quit, with no poll.
        turn.reset();
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 5000);
    }

    // A turn of the picture runs in a worker: the settings are written at once, the quit waits
    // for the turn's end, and nothing crashes.
    void aTurnDelaysTheQuitUntilItEnds()
    {
        backToRunning();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WinCapt &capture = capture_test::loadedWindow(folder, fakes->keyboard, 600, 400, 72);
        capture.show();
        capture.DrapSauverImg = false;
        forgetPrefs();
        capture.PushButtRotD->click();
        QVERIFY(!Fncts::InterfaceFree()); // the turn runs
        requestAppQuitFromOutside();
        QVERIFY(prefsWritten());
        QVERIFY(quitFromOutsidePending());
        QVERIFY(exitCodes.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 20000);
        QCOMPARE(app().ThrPn1, -1); // the turn ended before the quit
    }

    // A quit asked from outside just before a capture is given, or while the capture waits for
    // the relay to start the screenshot tool: the capture is dropped, the tool never starts (its
    // picker would hold the keyboard and the pointer until someone answered it), and the program
    // quits.
    void aQuitSignalDropsTheCaptureBeforeTheToolStarts_data()
    {
        QTest::addColumn<bool>("signalFirst");
        QTest::newRow("signal while the capture waits") << false;
        QTest::newRow("signal just before the capture") << true;
    }

    void aQuitSignalDropsTheCaptureBeforeTheToolStarts()
    {
        QFETCH(bool, signalFirst);
        backToRunning();
        QTemporaryDir captures;
        QVERIFY(captures.isValid());
        app().DossImg = FileRef(captures.path());
        const qsizetype runs = fakes->processes.calls.size();
        if (signalFirst) {
            requestAppQuitFromOutside();
            QVERIFY(winMain().TimerQuit->isActive()); // the request is made at once
        }
        app().CmdShellCaptEcrA(QStringLiteral("s"), false);
        QCOMPARE(app().ThrPt1, QStringLiteral("FinCdeShellSCapt"));
        if (!signalFirst)
            requestAppQuitFromOutside();
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 5000);
        QCOMPARE(fakes->processes.calls.size(), runs);
        QVERIFY(app().ThrPt1.isEmpty());
        QVERIFY(!winCapt().DrapSauverImg);
        QVERIFY(!quitFromOutsidePending());
    }

    // The quit's question about the unsaved capture is up when the session ends without leave to
    // ask: the capture is saved, and the question, closed unanswered, no longer holds the quit.
    void theSessionsEndDuringTheQuitsQuestionSavesTheCaptureAndQuits()
    {
        backToRunning();
        QTemporaryDir pictures;
        QTemporaryDir captures;
        QVERIFY(pictures.isValid() && captures.isValid());
        WinCapt &capture = capture_test::loadedWindow(pictures, fakes->keyboard, 40, 30, 72);
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("Capt session"));
        app().DossImg = FileRef(captures.path());
        bool sessionSaved = false;
        dialogs->answerButton(0, [&sessionSaved](const FakeDialogs::Request &) {
            sessionSaved = saveDataForSessionEnd([] { return false; });
        });
        requestAppQuit();
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 5000);
        QVERIFY(sessionSaved);
        QCOMPARE(QImage(captures.filePath(QStringLiteral("Capt session.png"))).size(), QSize(40, 30));
        QVERIFY(!capture.DrapSauverImg);
        QVERIFY(app().DrapOkQuit);
    }

    void theSessionsEndAsksOrSavesAnUnsavedCapture()
    {
        backToRunning();
        winCapt().DrapSauverImg = true;
        // The session manager lets the program ask: "Ne pas quitter" cancels the end.
        dialogs->answerButton(1);
        QVERIFY(!saveDataForSessionEnd([] { return true; }));
        QVERIFY(winCapt().DrapSauverImg);
        // "Quitter" lets the capture go.
        dialogs->answerButton(2);
        QVERIFY(saveDataForSessionEnd([] { return true; }));
        QVERIFY(!winCapt().DrapSauverImg);
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

    void withoutLeaveToAskTheCaptureIsSavedUnderAFreeName()
    {
        backToRunning();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WinCapt &capture = capture_test::loadedWindow(folder, fakes->keyboard, 40, 30, 72);
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("Capt 2026-12-14"));
        app().DossImg = FileRef(folder.path());
        // A file already has the name that Save proposes: it is kept as it is.
        const QString taken = folder.filePath(QStringLiteral("Capt 2026-12-14.png"));
        QFile existing(taken);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("not a picture");
        existing.close();

        const qsizetype asked = dialogs->requests().size();
        QVERIFY(saveDataForSessionEnd([] { return false; }));
        QCOMPARE(dialogs->requests().size(), asked); // nobody is asked anything
        QFile kept(taken);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("not a picture"));
        const QImage saved(folder.filePath(QStringLiteral("Capt 2026-12-14 2.png")));
        QCOMPARE(saved.size(), QSize(40, 30));
        QVERIFY(!capture.DrapSauverImg);
    }

    // A checkpoint: the settings are written, the capture stays unsaved, nobody is asked, with
    // or without leave to ask.
    void aCheckpointLeavesTheCaptureAsItIs()
    {
        backToRunning();
        winCapt().DrapSauverImg = true;
        const qsizetype asked = dialogs->requests().size();
        for (const bool mayAsk : {true, false}) {
            forgetPrefs();
            QVERIFY(saveDataForSessionEnd([mayAsk] { return mayAsk; }, false));
            QVERIFY(prefsWritten());
            QVERIFY(winCapt().DrapSauverImg);
        }
        QCOMPARE(dialogs->requests().size(), asked);
    }

    // A capture folder that cannot be written: the capture goes to the Desktop for this save,
    // and the capture folder stays the user's.
    void aFallbackForOneSaveKeepsTheUsersFolder()
    {
        backToRunning();
        QTemporaryDir pictures;
        QVERIFY(pictures.isValid());
        WinCapt &capture = capture_test::loadedWindow(pictures, fakes->keyboard, 40, 30, 72);
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("Capt fallback"));
        const FileRef gone(pictures.filePath(QStringLiteral("gone")));
        app().DossImg = gone;
        QVERIFY(QDir().mkpath(fakes->folders.desktopPath));
        QVERIFY(saveDataForSessionEnd([] { return false; }));
        QCOMPARE(QImage(QDir(fakes->folders.desktopPath).filePath(QStringLiteral("Capt fallback.png"))).size(),
                 QSize(40, 30));
        QCOMPARE(app().DossImg.path(), gone.path());
        QVERIFY(!capture.DrapSauverImg);
    }
};

VANTREL_APP_TEST_MAIN(SignalQuitTest)
#include "signal_quit_test.moc"
