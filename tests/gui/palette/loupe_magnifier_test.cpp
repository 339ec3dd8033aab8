// The magnifier: launched, chosen, brought forward and quit through the Apps service, with the
// "Ouvrir Loupe" and "Quitter Loupe" boxes kept in agreement with it.
#include "busy_support.h"
#include "quit_reset.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The waits of a launch, in milliseconds: one poll of 20 ticks and the settling 30 ticks at least;
// twelve polls when the magnifier never shows up.
constexpr qint64 OnePollLaunchMs = (20 + 30) * 1000 / 60;
// Ticks run at 60 a second: (12 × 20 + 30) × 1000 / 60 = 4500 ms, against (20 + 30) × 1000 / 60 =
// 833 ms for one poll, rounded down by integer division.
constexpr qint64 FullPollLaunchMs = (12 * 20 + 30) * 1000 / 60;

// Writes a one-line shell script and gives its owner the right to run it, so the path can serve as
// a magnifier application. The path is returned even when the file could not be opened.
QString makeExecutable(const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

// FakeHome provides fakes, dialogs and base. The tests work the "Ouvrir Loupe" box
// (CheckBoxLcLoupe) and watch whether "Quitter Loupe" (CheckBoxQtLoupe) is enabled, and they read
// what the fake Apps service records as launched, quitted, activated and running.
class LoupeMagnifierTest : public QObject, private FakeHome {
    Q_OBJECT

    QString kmag;
    // A second magnifier, the one given as the answer when a test chooses another through the file
    // dialog.
    QString xmag;

    static void setBoxQuietly(bool ticked)
    {
        // With initProg false, the box's handler ignores the change, as gateDownIgnoresTheBox
        // shows; the gate is put back up right after.
        app().initProg = false;
        winMain().CheckBoxLcLoupe->setChecked(ticked);
        app().initProg = true;
    }
    // Ticks or unticks "Ouvrir Loupe" as a user click would, its handler running.
    static void clickBox(bool ticked) { winMain().CheckBoxLcLoupe->setChecked(ticked); }

private slots:
    void initTestCase()
    {
        QVERIFY(installHome());
        kmag = makeExecutable(fakes->folders.applicationsPath, QStringLiteral("kmag"));
        xmag = makeExecutable(fakes->folders.applicationsPath, QStringLiteral("xmag"));
        // Quitting becomes a no-op, so the quit sequence in quitSequenceQuitsOnlyWhatItStarted
        // does not end the test run.
        winMain().QuitApplication = [](int) {};
        app().DossierPref = FileRef();
    }

    void init()
    {
        // Each test starts from kmag as the magnifier, no app recorded, launches that succeed and
        // leave the app running, no modifier held, the box unticked and "Quitter Loupe" disabled.
        app().LoupeElt = FileRef(kmag);
        fakes->apps.running.clear();
        fakes->apps.launched.clear();
        fakes->apps.quitted.clear();
        fakes->apps.activated.clear();
        fakes->apps.launchSucceeds = true;
        fakes->apps.launchMakesRunning = true;
        fakes->keyboard.modifiersDown = {};
        interfaceFreeAfresh();
        setBoxQuietly(false);
        winMain().CheckBoxQtLoupe->setEnabled(false);
        winMain().LoupeWasRunning = false;
    }

    void tickingLaunchesAndWaitsUntilItRuns()
    {
        QElapsedTimer clock;
        clock.start();
        clickBox(true);

        QCOMPARE(fakes->apps.launched, QStringList{kmag});
        // Even a launch that shows up at once costs one poll and the settling time, at least 833
        // ms.
        QVERIFY(clock.elapsed() >= OnePollLaunchMs);
        QVERIFY(winMain().CheckBoxLcLoupe->isChecked());
        QVERIFY(winMain().CheckBoxQtLoupe->isEnabled());
        QVERIFY(dialogs->requests().isEmpty());
    }

    void launchThatNeverShowsUpStillCounts()
    {
        fakes->apps.launchMakesRunning = false;
        QElapsedTimer clock;
        clock.start();
        // Launching still returns true after all twelve polls, at least 4500 ms, although the app
        // never shows as running.
        QVERIFY(winMain().LaunchQuitLoupe(true, false));
        QVERIFY(clock.elapsed() >= FullPollLaunchMs);
        QCOMPARE(fakes->apps.launched, QStringList{kmag});
    }

    void launchRefusedByThePlatformUnticks()
    {
        fakes->apps.launchSucceeds = false;
        const int beeps = fakes->sound.beeps;
        QElapsedTimer clock;
        clock.start();
        clickBox(true);

        QVERIFY(!winMain().CheckBoxLcLoupe->isChecked());
        QVERIFY(!winMain().CheckBoxQtLoupe->isEnabled());
        QCOMPARE(fakes->sound.beeps, beeps + 1);
        // Nothing to wait for when nothing was started.
        QVERIFY(clock.elapsed() < OnePollLaunchMs);
    }

    void untickingQuitsOnlyARunningMagnifier()
    {
        // First the box is ticked but kmag is not running: unticking quits nothing yet still
        // disables "Quitter Loupe". Then, with kmag running, unticking quits it and it leaves the
        // running set.
        setBoxQuietly(true);
        winMain().CheckBoxQtLoupe->setEnabled(true);
        clickBox(false);
        QVERIFY(fakes->apps.quitted.isEmpty());
        QVERIFY(!winMain().CheckBoxQtLoupe->isEnabled());

        setBoxQuietly(true);
        fakes->apps.running.insert(kmag);
        clickBox(false);
        QCOMPARE(fakes->apps.quitted, QStringList{kmag});
        QVERIFY(!fakes->apps.running.contains(kmag));
    }

    void commandClickChoosesAnotherMagnifier()
    {
        // Ticking with Control held asks for an application: one file request with the
        // applications folder as its start and no parent window. The answer becomes LoupeElt and
        // is launched.
        fakes->keyboard.modifiersDown = Qt::ControlModifier;
        dialogs->answerPath(xmag);
        clickBox(true);

        const QList<FakeDialogs::Request> asked = dialogs->requestsOf(FakeDialogs::Kind::OpenFile);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().file.prompt, Localisation::Txt_SelectApplic());
        QCOMPARE(QDir(asked.first().file.initialFolder), QDir(fakes->folders.applicationsPath));
        QVERIFY(asked.first().parent.isNull());
        QCOMPARE(app().LoupeElt, FileRef(xmag));
        QCOMPARE(fakes->apps.launched, QStringList{xmag});
        QVERIFY(winMain().CheckBoxLcLoupe->isChecked());
    }

    void cancelledChoiceUnticksAndQuitsNothing()
    {
        // The former magnifier runs: cancelling the choice of another must leave it running.
        fakes->apps.running.insert(kmag);
        fakes->keyboard.modifiersDown = Qt::ControlModifier;
        const qsizetype asked = dialogs->requestsOf(FakeDialogs::Kind::OpenFile).size();
        dialogs->answerPath(QString());
        clickBox(true);

        QCOMPARE(dialogs->requestsOf(FakeDialogs::Kind::OpenFile).size(), asked + 1);
        QVERIFY(!winMain().CheckBoxLcLoupe->isChecked());
        QVERIFY(!winMain().CheckBoxQtLoupe->isEnabled());
        QCOMPARE(app().LoupeElt, FileRef(kmag));
        QVERIFY(fakes->apps.launched.isEmpty());
        QVERIFY(fakes->apps.quitted.isEmpty());
        QVERIFY(app().initProg);
    }

    void missingMagnifierAsksWithoutCommand()
    {
        // The path names nothing in the temporary home, so the file dialog is asked without
        // Control, and its answer becomes the magnifier.
        app().LoupeElt = FileRef(QDir(base.path()).filePath(QStringLiteral("gone/kmag")));
        const qsizetype asked = dialogs->requestsOf(FakeDialogs::Kind::OpenFile).size();
        dialogs->answerPath(kmag);
        clickBox(true);

        QCOMPARE(dialogs->requestsOf(FakeDialogs::Kind::OpenFile).size(), asked + 1);
        QCOMPARE(app().LoupeElt, FileRef(kmag));
        QCOMPARE(fakes->apps.launched, QStringList{kmag});
    }

    void gateDownIgnoresTheBox()
    {
        app().initProg = false;
        winMain().CheckBoxLcLoupe->setChecked(true);
        app().initProg = true;
        QVERIFY(fakes->apps.launched.isEmpty());
        QVERIFY(winMain().CheckBoxLcLoupe->isChecked());
    }

    void menuCommandChoosesLaunchesAndTicks()
    {
        dialogs->answerPath(xmag);
        // The menu command asks through the file dialog, then launches what was chosen.
        App::instance().FichChoixLoupe_Action();

        QCOMPARE(app().LoupeElt, FileRef(xmag));
        QCOMPARE(fakes->apps.launched, QStringList{xmag});
        // Ticked with the gate down: no second launch from the box's handler.
        QVERIFY(winMain().CheckBoxLcLoupe->isChecked());
        QVERIFY(app().initProg);
        // "Quitter Loupe" follows the box although the box's handler did not run.
        QVERIFY(winMain().CheckBoxQtLoupe->isEnabled());

        // Cancelled: the box is left as it was.
        setBoxQuietly(false);
        dialogs->answerPath(QString());
        App::instance().FichChoixLoupe_Action();
        QVERIFY(!winMain().CheckBoxLcLoupe->isChecked());
        QCOMPARE(app().LoupeElt, FileRef(xmag));
        QCOMPARE(fakes->apps.launched, QStringList{xmag});
    }

    void checkFollowsTheMagnifier_data()
    {
        // "usable" false empties LoupeElt. The last three columns give the box state, activation
        // and launch expected after VerifCheckLoupe.
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("tickedAfter");
        QTest::addColumn<bool>("activated");
        QTest::addColumn<bool>("launched");
        QTest::newRow("ticked, running") << true << true << true << true << true << false;
        QTest::newRow("ticked, not running") << true << false << true << true << false << true;
        QTest::newRow("ticked, not usable") << true << false << false << false << false << false;
        QTest::newRow("unticked, running") << false << true << true << true << true << false;
        QTest::newRow("unticked, not running") << false << false << true << false << false << false;
    }

    void checkFollowsTheMagnifier()
    {
        QFETCH(bool, ticked);
        QFETCH(bool, running);
        QFETCH(bool, usable);
        QFETCH(bool, tickedAfter);
        QFETCH(bool, activated);
        QFETCH(bool, launched);
        if (!usable)
            app().LoupeElt = FileRef();
        if (running)
            fakes->apps.running.insert(kmag);
        setBoxQuietly(ticked);

        // Each pass first sets LoupeWasRunning and "Quitter Loupe" opposite to what the check
        // should leave, so the comparisons show what the check itself wrote. The running set is
        // cleared whenever a launch is expected, so each pass launches afresh.
        for (const bool startUp : {false, true}) {
            // Both callers hold the gate down.
            app().initProg = false;
            winMain().LoupeWasRunning = !running;
            winMain().CheckBoxQtLoupe->setEnabled(!tickedAfter);
            fakes->apps.launched.clear();
            fakes->apps.activated.clear();
            if (launched)
                fakes->apps.running.clear();
            setBoxQuietly(ticked);
            app().initProg = false;

            winMain().VerifCheckLoupe(startUp);

            QCOMPARE(winMain().CheckBoxLcLoupe->isChecked(), tickedAfter);
            QCOMPARE(fakes->apps.activated, activated ? QStringList{kmag} : QStringList{});
            QCOMPARE(fakes->apps.launched, launched ? QStringList{kmag} : QStringList{});
            QVERIFY(fakes->apps.quitted.isEmpty());
            if (startUp) {
                // Running as first found, before any launch.
                QCOMPARE(winMain().LoupeWasRunning, running);
                QCOMPARE(winMain().CheckBoxQtLoupe->isEnabled(), tickedAfter);
            } else {
                QCOMPARE(winMain().LoupeWasRunning, !running);
                // Left alone unless the box changed; then it follows the box.
                QCOMPARE(winMain().CheckBoxQtLoupe->isEnabled(), ticked == tickedAfter ? !tickedAfter : tickedAfter);
            }
        }
        app().initProg = true;
    }

    void startUpCheckWithTheInterfaceBusyLeavesQuitDisabled()
    {
        fakes->apps.running.insert(kmag);
        setBoxQuietly(true);
        // While the interface is busy, the start-up check keeps the box ticked but leaves "Quitter
        // Loupe" disabled.
        const Fncts::BusyScope busy;
        app().initProg = false;
        winMain().VerifCheckLoupe(true);
        app().initProg = true;
        QVERIFY(winMain().CheckBoxLcLoupe->isChecked());
        QVERIFY(!winMain().CheckBoxQtLoupe->isEnabled());
    }

    void quitSequenceQuitsOnlyWhatItStarted_data()
    {
        QTest::addColumn<bool>("runningAtStartUp");
        QTest::newRow("already running") << true;
        QTest::newRow("started by the check") << false;
    }

    void quitSequenceQuitsOnlyWhatItStarted()
    {
        QFETCH(bool, runningAtStartUp);
        if (runningAtStartUp)
            fakes->apps.running.insert(kmag);
        setBoxQuietly(true);
        app().initProg = false;
        // After this start-up check kmag is running either way; LoupeWasRunning records whether it
        // already ran before the check.
        winMain().VerifCheckLoupe(true);
        QVERIFY(fakes->apps.running.contains(kmag));

        resetQuitForTest();
        app().initProg = true;
        QVERIFY(winMain().Event_CancelClose(false));
        // The timer is stopped so the quit sequence goes no further than what the check of quitted
        // needs.
        winMain().TimerQuit->stop();

        QCOMPARE(fakes->apps.quitted, runningAtStartUp ? QStringList{} : QStringList{kmag});
        resetQuitForTest();
        app().initProg = true;
    }

    // Every answer queued for the file dialog must have been used by some request.
    void cleanupTestCase() { QCOMPARE(dialogs->unusedAnswers(), 0); }
};

// Starts the application, then runs the slots of LoupeMagnifierTest.
VANTREL_APP_TEST_MAIN(LoupeMagnifierTest)
#include "loupe_magnifier_test.moc"
