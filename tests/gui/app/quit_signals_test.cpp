// Quits from outside the program: a termination signal arrives on the main thread instead of
// ending the process, and the session manager's request for data writes the settings without
// changing what the user sees.
#include "app_test_main.h"
#include "fake_home.h"

#include "app/app.h"
#include "app/quit_steps.h"
#include "app/prefs_file.h"
#include "app/quit_signals.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

class QuitSignalsTest : public QObject, private FakeHome {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(installHomeWithPreferences());
        app().DateDuJour = QDateTime::currentDateTime();
        QVERIFY(app().PrefsCharger());
    }

    void signalsArriveOnTheMainThread_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalsArriveOnTheMainThread()
    {
        QFETCH(int, signalNumber);
        QuitSignals handlers;
        QVERIFY(handlers.installed());
        QSignalSpy received(&handlers, &QuitSignals::received);
        // Twice in a row, before the event loop runs: neither ends the process.
        QCOMPARE(std::raise(signalNumber), 0);
        QCOMPARE(std::raise(signalNumber), 0);
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received.at(0).at(0).toInt(), signalNumber);
    }

    // The handlers go only as the program ends, whose quit has begun: a signal then (TERM
    // after HUP, Ctrl+C twice) is absorbed instead of turning the end into a death by signal.
    void signalsAfterTheHandlersAreGoneAreAbsorbed()
    {
        {
            QuitSignals handlers;
            QVERIFY(handlers.installed());
        }
        for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
            QCOMPARE(std::raise(signalNumber), 0);
        // And set up again, they are heard again.
        QuitSignals again;
        QVERIFY(again.installed());
        QSignalSpy received(&again, &QuitSignals::received);
        QCOMPARE(std::raise(SIGHUP), 0);
        QTRY_COMPARE(received.size(), 1);
    }

    void theSessionsRequestWritesTheSettingsAndKeepsTheVeil()
    {
        const QString prefs = QDir(fakes->folders.preferencesPath).filePath(PrefsFile::FileName);
        app().openingDone = false; // the start-up has not run to its end: nothing to write yet
        saveSettingsForSession();
        QVERIFY(!QFileInfo::exists(prefs));

        app().openingDone = true;
        app().initProg = true;
        winTransp().SetFullScreen(true);
        saveSettingsForSession();
        QVERIFY(QFileInfo(prefs).isFile());
        QVERIFY(winTransp().FullScreen());
        QVERIFY(app().initProg);
        QVERIFY(!app().DrapOkQuit());
        QVERIFY(dialogs->plainMessages().isEmpty());
    }
};

VANTREL_APP_TEST_MAIN(QuitSignalsTest)
#include "quit_signals_test.moc"
