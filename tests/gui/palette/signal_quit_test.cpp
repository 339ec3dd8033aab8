// A quit asked from outside (a termination signal) while the program shows a modal window or
// works: information windows close, the quit waits until their callers have returned, the
// question about an unsaved capture is answered by a save, and the settings are written first.
// Its own process: the palette's opening runs once per launch.
#include "busy_support.h"
#include "quit_reset.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_session_manager.h"
#include "startup_support.h"
#include "../capture/capture_window_support.h"

#include "app/app.h"
#include "app/quit_steps.h"
#include "app/prefs_file.h"
#include "app/session_link.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "windows/wininfos.h"
#include "windows/winkey.h"

#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

class SignalQuitTest : public QObject, private StartupHome {
    Q_OBJECT

    QList<int> exitCodes;
    std::unique_ptr<FakeSessionManager> sessionManager;
    std::unique_ptr<SessionLink> sessionLinkOfTest;

    // The program ended, with status 0 each time it was told to (a Die after the end asks again).
    bool endedWithZero() const
    {
        return !exitCodes.isEmpty() && std::all_of(exitCodes.begin(), exitCodes.end(), [](int c) { return c == 0; });
    }

    // A manager of its own for the test, joined as the program joins at its start.
    FakeSessionManager &freshSession()
    {
        sessionLinkOfTest.reset();
        sessionManager = std::make_unique<FakeSessionManager>();
        sessionLinkOfTest = std::make_unique<SessionLink>(*sessionManager);
        return *sessionManager;
    }

    QString prefsPath() const { return QDir(fakes->folders.preferencesPath).filePath(PrefsFile::FileName); }
    // The settings file is removed, so that a write can be seen.
    void forgetPrefs() const { QVERIFY(QFile::remove(prefsPath())); }
    bool prefsWritten() const { return QFileInfo(prefsPath()).isFile(); }

    // The state of a running program whose quit sequence has not run.
    void backToRunning()
    {
        exitCodes.clear();
        resetQuitForTest();
        app().initProg = true;
        interfaceFreeAfresh();
        winCapt().DrapSauverImg = false;
        winMain().TimerQuit->stop();
        // The session manager's Die after an earlier case's end closed the windows for good, as
        // it does in a program that has ended.
        if (!winMain().isVisible())
            winMain().show();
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
        QVERIFY(app().DrapOkQuit());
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
        QVERIFY(app().DrapOkQuit());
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
        FakeSessionManager &manager = freshSession();
        QTemporaryDir pictures;
        QTemporaryDir captures;
        QVERIFY(pictures.isValid() && captures.isValid());
        WinCapt &capture = capture_test::loadedWindow(pictures, fakes->keyboard, 40, 30, 72);
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("Capt session"));
        app().DossImg = FileRef(captures.path());
        dialogs->answerButton(0, [&manager](const FakeDialogs::Request &) {
            manager.logout(FakeSessionManager::Interaction::None);
            QVERIFY(QTest::qWaitFor([&manager] { return !manager.savesDone.isEmpty(); }, 5000));
        });
        requestAppQuit();
        QTRY_VERIFY_WITH_TIMEOUT(endedWithZero(), 5000);
        QCOMPARE(manager.savesDone, QList<bool>{true});
        QCOMPARE(QImage(captures.filePath(QStringLiteral("Capt session.png"))).size(), QSize(40, 30));
        QVERIFY(!capture.DrapSauverImg);
        QVERIFY(app().DrapOkQuit());
    }

    // The manager lets the program ask: "Ne pas quitter" cancels the end, "Quitter" lets the
    // capture go, and the manager's Die then ends the program.
    void theSessionsEndAsksAboutAnUnsavedCapture()
    {
        backToRunning();
        FakeSessionManager &manager = freshSession();
        winCapt().DrapSauverImg = true;
        dialogs->answerButton(1);
        manager.logout(FakeSessionManager::Interaction::Any);
        QTRY_COMPARE_WITH_TIMEOUT(manager.savesDone, QList<bool>{true}, 5000);
        QCOMPARE(manager.interactionsDone, QList<bool>{true});
        QVERIFY(winCapt().DrapSauverImg);
        QVERIFY(exitCodes.isEmpty());

        dialogs->answerButton(2);
        manager.logout(FakeSessionManager::Interaction::Any);
        QTRY_COMPARE_WITH_TIMEOUT(manager.savesDone, (QList<bool>{true, true}), 5000);
        QCOMPARE(manager.interactionsDone, (QList<bool>{true, false}));
        QVERIFY(!winCapt().DrapSauverImg);
        QTRY_VERIFY_WITH_TIMEOUT(endedWithZero(), 5000);
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

    // The manager holds its leave to ask (another program's dialog has the user). A quit from
    // outside meanwhile, a signal or Die, saves the capture unasked, answers the manager at
    // once and ends the program; the leave, when it comes at last, is given back unused.
    void aQuitFromOutsideWhileTheLeaveIsHeldSavesAndAnswers_data()
    {
        QTest::addColumn<bool>("die");
        QTest::newRow("signal") << false;
        QTest::newRow("Die") << true;
    }

    void aQuitFromOutsideWhileTheLeaveIsHeldSavesAndAnswers()
    {
        QFETCH(bool, die);
        backToRunning();
        FakeSessionManager &manager = freshSession();
        manager.holdGrant = true;
        QTemporaryDir pictures;
        QTemporaryDir captures;
        QVERIFY(pictures.isValid() && captures.isValid());
        WinCapt &capture = capture_test::loadedWindow(pictures, fakes->keyboard, 40, 30, 72);
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("Capt held"));
        app().DossImg = FileRef(captures.path());
        const qsizetype asked = dialogs->requests().size();
        manager.logout(FakeSessionManager::Interaction::Any);
        QTRY_VERIFY_WITH_TIMEOUT(manager.interactionRequested, 5000);
        QVERIFY(manager.savesDone.isEmpty());
        if (die)
            manager.die();
        else
            requestAppQuitFromOutside();
        QTRY_VERIFY_WITH_TIMEOUT(endedWithZero(), 5000);
        QCOMPARE(manager.savesDone, QList<bool>{true});
        QCOMPARE(QImage(captures.filePath(QStringLiteral("Capt held.png"))).size(), QSize(40, 30));
        QCOMPARE(dialogs->requests().size(), asked); // nobody was asked
        manager.grant();
        QTRY_COMPARE_WITH_TIMEOUT(manager.interactionsDone, QList<bool>{false}, 5000);
        QCOMPARE(dialogs->requests().size(), asked);
    }

    // A quit from outside while the session's question is up: the capture is saved, and the
    // session hears "go on", not a cancel.
    void aQuitFromOutsideDuringTheSessionsQuestionLetsTheSessionGoOn()
    {
        backToRunning();
        FakeSessionManager &manager = freshSession();
        QTemporaryDir pictures;
        QTemporaryDir captures;
        QVERIFY(pictures.isValid() && captures.isValid());
        WinCapt &capture = capture_test::loadedWindow(pictures, fakes->keyboard, 40, 30, 72);
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("Capt asked"));
        app().DossImg = FileRef(captures.path());
        // Closed by the quit, the question gives its "keep" answer.
        dialogs->answerButton(1, [](const FakeDialogs::Request &) { requestAppQuitFromOutside(); });
        manager.logout(FakeSessionManager::Interaction::Any);
        QTRY_COMPARE_WITH_TIMEOUT(manager.savesDone, QList<bool>{true}, 5000);
        QCOMPARE(manager.interactionsDone, QList<bool>{false});
        QCOMPARE(QImage(captures.filePath(QStringLiteral("Capt asked.png"))).size(), QSize(40, 30));
        QTRY_VERIFY_WITH_TIMEOUT(endedWithZero(), 5000);
    }

    void withoutLeaveToAskTheCaptureIsSavedUnderAFreeName()
    {
        backToRunning();
        FakeSessionManager &manager = freshSession();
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
        manager.logout(FakeSessionManager::Interaction::None);
        QTRY_COMPARE_WITH_TIMEOUT(manager.savesDone, QList<bool>{true}, 5000);
        QCOMPARE(dialogs->requests().size(), asked); // nobody is asked anything
        QVERIFY(manager.interactionsDone.isEmpty());
        QFile kept(taken);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("not a picture"));
        const QImage saved(folder.filePath(QStringLiteral("Capt 2026-12-14 2.png")));
        QCOMPARE(saved.size(), QSize(40, 30));
        QVERIFY(!capture.DrapSauverImg);
        QTRY_VERIFY_WITH_TIMEOUT(endedWithZero(), 5000);
    }

    // A checkpoint: the settings are written, the capture stays unsaved, nobody is asked, with
    // or without leave to ask.
    void aCheckpointLeavesTheCaptureAsItIs()
    {
        backToRunning();
        FakeSessionManager &manager = freshSession();
        winCapt().DrapSauverImg = true;
        const qsizetype asked = dialogs->requests().size();
        for (const auto interaction : {FakeSessionManager::Interaction::Any, FakeSessionManager::Interaction::None}) {
            forgetPrefs();
            const qsizetype saves = manager.savesDone.size();
            manager.checkpoint(interaction);
            QTRY_COMPARE_WITH_TIMEOUT(manager.savesDone.size(), saves + 1, 5000);
            QVERIFY(prefsWritten());
            QVERIFY(winCapt().DrapSauverImg);
        }
        QCOMPARE(dialogs->requests().size(), asked);
        QVERIFY(!manager.interactionRequested);
        QVERIFY(exitCodes.isEmpty());
    }

    // A capture folder that cannot be written: the capture goes to the Desktop for this save,
    // and the capture folder stays the user's.
    void aFallbackForOneSaveKeepsTheUsersFolder()
    {
        backToRunning();
        FakeSessionManager &manager = freshSession();
        QTemporaryDir pictures;
        QVERIFY(pictures.isValid());
        WinCapt &capture = capture_test::loadedWindow(pictures, fakes->keyboard, 40, 30, 72);
        capture.DrapSauverImg = true;
        capture.TxtFieldNomSauv->setText(QStringLiteral("Capt fallback"));
        const FileRef gone(pictures.filePath(QStringLiteral("gone")));
        app().DossImg = gone;
        QVERIFY(QDir().mkpath(fakes->folders.desktopPath));
        manager.logout(FakeSessionManager::Interaction::None);
        QTRY_COMPARE_WITH_TIMEOUT(manager.savesDone, QList<bool>{true}, 5000);
        QCOMPARE(QImage(QDir(fakes->folders.desktopPath).filePath(QStringLiteral("Capt fallback.png"))).size(),
                 QSize(40, 30));
        QCOMPARE(app().DossImg.path(), gone.path());
        QVERIFY(!capture.DrapSauverImg);
    }

    // A window that ignores every close (here a modal dialog that neither rejects nor closes)
    // is asked less and less often, a bounded number of times, then the quit goes on without
    // it: no core spins on it, and the program ends.
    void aWindowThatIgnoresItsCloseCannotHoldTheQuit()
    {
        backToRunning();
        class Stubborn : public QDialog {
        public:
            int asks = 0;
            void reject() override { ++asks; }

        protected:
            void closeEvent(QCloseEvent *event) override { event->ignore(); }
        };
        Stubborn box;
        box.setWindowModality(Qt::ApplicationModal);
        QElapsedTimer clock;
        whenModalUp([&box](QWidget *w) { return w == &box; },
                    [&clock] {
                        clock.start();
                        requestAppQuitFromOutside();
                    });
        // The test's own stand-in for the end of the process, which would take the box with it.
        QTimer release;
        release.setInterval(10);
        connect(&release, &QTimer::timeout, &box, [this, &box] {
            if (!exitCodes.isEmpty())
                box.done(0);
        });
        release.start();
        box.exec();
        QVERIFY(endedWithZero());
        QCOMPARE(box.asks, QuitMachine::CloseAttempts);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }

    // The user's quit is writing the settings and its failure box is up (the settings cannot be
    // written): a quit from outside closes the box, the settings are not written a second time,
    // and the program ends.
    void aQuitFromOutsideDuringTheSettingsBoxClosesItAndWritesNothingTwice_data()
    {
        QTest::addColumn<bool>("session");
        QTest::newRow("signal") << false;
        QTest::newRow("the session's end and its Die") << true;
    }

    void aQuitFromOutsideDuringTheSettingsBoxClosesItAndWritesNothingTwice()
    {
        QFETCH(bool, session);
        backToRunning();
        FakeSessionManager &manager = freshSession();
        int writes = 0;
        int writesAtTheBox = -1;
        QString shownBox;
        // A folder where the settings file should be: no write can replace it, root's neither.
        QFile::remove(prefsPath());
        QVERIFY(QDir().mkdir(prefsPath()));
        // The box is a real modal window here, as the failure's box is for the program.
        QMessageBox *box = nullptr;
        dialogs->onPlainMessage([&](const QString &text) {
            ++writes;
            shownBox = text;
            writesAtTheBox = writes;
            QMessageBox shown(QMessageBox::Critical, QString(), text);
            box = &shown;
            QTimer::singleShot(0, [&manager, session] {
                if (session)
                    manager.logout(FakeSessionManager::Interaction::None);
                else
                    requestAppQuitFromOutside();
            });
            shown.exec();
            box = nullptr;
        });
        requestAppQuit();
        const bool ended = QTest::qWaitFor([this] { return endedWithZero(); }, 10000);
        QVERIFY(QDir().rmdir(prefsPath()));
        dialogs->onPlainMessage(nullptr);
        QVERIFY(ended);
        QCOMPARE(writes, 1);
        QCOMPARE(writesAtTheBox, 1);
        QVERIFY(box == nullptr);
        if (session) {
            // The settings could not be written: the session is told so, not told of a save.
            QCOMPARE(manager.savesDone, QList<bool>{false});
            QCOMPARE(manager.diesSent, 1);
        }
    }
};

VANTREL_APP_TEST_MAIN(SignalQuitTest)
#include "signal_quit_test.moc"
