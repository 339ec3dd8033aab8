// Closing the capture window and the question before quitting: a busy interface refuses, Shift
// hides, an unsaved capture is asked about, and closing the window quits the application.
#include "busy_support.h"
#include "quit_reset.h"
#include "app_test_main.h"
#include "save_fixture.h"

#include "palette/winmain.h"
#include "shared/localisation.h"

#include <QTimer>

// Each slot starts from f.reset(), a visible capture window and initProg set; cleanup has the
// fixture check its dialogs.
class CloseQuitTest : public QObject {
    Q_OBJECT
    CaptureFixture f;
    // Exit codes that the palette's quit would have ended the process with, recorded instead.
    QList<int> exitCodes;

private slots:
    void initTestCase()
    {
        f.setUp();
        winMain().QuitApplication = [this](int exitCode) { exitCodes.append(exitCode); };
        // With no folder the writer stays silent, so the quits in these slots add no messages of
        // their own.
        app().DossierPref = FileRef(); // the preferences writer has nowhere to write
    }
    void init()
    {
        f.reset();
        exitCodes.clear();
        // Clears the quit state left by endQuitForTest or by a quit in an earlier slot.
        resetQuitForTest();
        app().initProg = true;
        winCapt().show();
    }
    void cleanup() { f.checkDialogs(); }

    // While busy, each close attempt is cancelled with one beep, and the question before quitting
    // is refused with one more. Once endQuitForTest has run, the close goes ahead without a beep.
    void aBusyInterfaceRefusesUnlessTheQuitHasRun()
    {
        const Fncts::BusyScope busy;
        const int beeps = f.beeps();
        QVERIFY(winCapt().Event_CancelClose(false));
        QVERIFY(winCapt().Event_CancelClose(true));
        QCOMPARE(f.beeps() - beeps, 2);
        QVERIFY(winCapt().DdeSauvImgAvQuit());
        QCOMPARE(f.beeps() - beeps, 3);
        endQuitForTest();
        QVERIFY(!winCapt().Event_CancelClose(false));
        QCOMPARE(f.beeps() - beeps, 3);
    }

    void quittingClosesWithoutAQuestion()
    {
        winCapt().DrapSauverImg = true;
        // The argument true marks a close that comes from the quit: the unsaved flag does not stop
        // it, and no dialog opens.
        QVERIFY(!winCapt().Event_CancelClose(true));
        QVERIFY(f.dialogs->requests().isEmpty());
    }

    void shiftHidesAndKeepsTheUnsavedCapture()
    {
        winCapt().DrapSauverImg = true;
        // With Shift held, the close only hides the window. True still cancels the close, and the
        // capture stays unsaved.
        f.fakes->keyboard.modifiersDown = Qt::ShiftModifier;
        QVERIFY(winCapt().Event_CancelClose(false));
        QVERIFY(winCapt().isHidden());
        QVERIFY(winCapt().DrapSauverImg);
        QVERIFY(f.dialogs->requests().isEmpty());
    }

    // "Ne pas quitter", and also Escape or the close box: only "Quitter" lets the capture go.
    void theUnsavedCaptureCanBeKept_data()
    {
        QTest::addColumn<int>("answer");
        // 1 is Ne pas quitter, and 0 is an answer with no button, such as Escape or the close box.
        // Both keep the capture.
        QTest::newRow("Ne pas quitter") << 1;
        QTest::newRow("closed otherwise") << 0;
    }

    void theUnsavedCaptureCanBeKept()
    {
        QFETCH(int, answer);
        winCapt().DrapSauverImg = true;
        winCapt().hide();
        const int beeps = f.beeps();
        f.dialogs->answerButton(answer);
        // True means the quit is refused. The window hidden above is shown again, so the kept
        // capture is in sight.
        QVERIFY(winCapt().DdeSauvImgAvQuit());
        QCOMPARE(f.beeps() - beeps, 1);
        const auto asked = f.dialogs->requestsOf(FakeDialogs::Kind::Message).last();
        QCOMPARE(asked.message.message, Localisation::Txt_ImgNonSauv());
        QCOMPARE(asked.message.actionCaption, Localisation::Btn_NePasQuit());
        // The cancel button is Quitter, so only that answer lets the capture go.
        QCOMPARE(asked.message.cancelCaption, Localisation::Btn_Quit());
        QVERIFY(asked.parent.isNull());
        QVERIFY(winCapt().DrapSauverImg);
        QVERIFY(winCapt().isVisible());

        f.dialogs->answerButton(answer);
        // The same question comes with the close box, and the close is then cancelled with no exit
        // recorded.
        QVERIFY(winCapt().Event_CancelClose(false));
        QVERIFY(winCapt().DrapSauverImg);
        QVERIFY(exitCodes.isEmpty());
    }

    void closingWithoutAnUnsavedCaptureQuitsOnce()
    {
        winCapt().DrapSauverImg = true;
        const qsizetype asked = f.dialogs->requestsOf(FakeDialogs::Kind::Message).size();
        // 2 is Quitter.
        f.dialogs->answerButton(2); // quit: asked once, the palette's close does not ask again
        QVERIFY(!winCapt().Event_CancelClose(false));
        QVERIFY(!winCapt().DrapSauverImg);
        // QTRY_COMPARE lets queued events run, since the exit code may be recorded only after the
        // close has returned.
        QTRY_COMPARE(exitCodes, QList<int>{0});
        QCOMPARE(f.dialogs->requestsOf(FakeDialogs::Kind::Message).size(), asked + 1);
    }
};

VANTREL_APP_TEST_MAIN(CloseQuitTest)
#include "close_quit_test.moc"
