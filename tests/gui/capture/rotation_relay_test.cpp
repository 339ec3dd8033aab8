// Flipping on the main thread and turning on the worker thread, end to end through the palette's
// relay timer: the busy interface during a turn, the progress bar, the end of the turn, a wrong
// code, a turn that waits for a pending firing, and the timer's dispatch.
#include "busy_support.h"
#include "app_test_main.h"
#include "save_fixture.h"

#include "app/menubar1.h"
#include "palette/winmain.h"
#include "shared/localisation.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTransform>

using EnablingRules::Command;

namespace {

constexpr int TurnTimeoutMs = 30000;

QImage turned(const QImage &image, int degrees) { return image.transformed(QTransform().rotate(degrees)); }

} // namespace

class RotationRelayTest : public QObject {
    Q_OBJECT
    CaptureFixture f;
    QImage source; // 300 x 200 at 144 x 72 dpi
    QString sourcePath;

    static bool idle()
    {
        return app().ThrPt1.isEmpty() && app().ThrPn1 == -1 && !winMain().TimerAct->isActive() && Fncts::InterfaceFree();
    }
    void open()
    {
        winCapt().ActOuvrF(FileRef(sourcePath));
        QCOMPARE(winCapt().ImgDest.size(), QSize(300, 200));
    }
    static QImage view() { return winCapt().ImgDest.convertToFormat(QImage::Format_ARGB32); }

private slots:
    void initTestCase()
    {
        f.setUp();
        source = patternImage(300, 200, 144, 72);
        sourcePath = writePng(f.sourceDir, QStringLiteral("turn.png"), source);
        source = readBack(sourcePath);
        app().ThrPn1 = -1;
        app().ThrPt1.clear();
        winMain().TimerAct->stop();
    }
    void init() { f.reset(); }
    void cleanup()
    {
        QTRY_VERIFY_WITH_TIMEOUT(idle(), TurnTimeoutMs);
        f.checkDialogs();
    }

    void flipsMirrorTheImageAtOnce()
    {
        open();
        WinCapt &capture = winCapt();
        capture.DrapSauverImg = true;
        capture.PushButtSymAxeH->click();
        QVERIFY(samePixels(view(), source.mirrored(false, true)));
        // Once the image is 32 bits a pixel, a flip works within its pixels: nothing is copied.
        const uchar *pixels = capture.imgCapt().constBits();
        capture.PushButtSymAxeV->click();
        QCOMPARE(capture.imgCapt().constBits(), pixels);
        QVERIFY(samePixels(view(), source.mirrored(true, true)));
        capture.PushButtSymAxeH->click();
        capture.PushButtSymAxeV->click();
        QVERIFY(samePixels(view(), source));
        QVERIFY(capture.DrapSauverImg);
        QVERIFY(!capture.AffEnCours);
        QVERIFY(idle());
    }

    void withoutAnImageTurnsDoNothingAndFlipsOnlyRebuild()
    {
        WinCapt &capture = winCapt();
        capture.PushButtRotD->click();
        capture.PushButtRotC->click();
        capture.PushButtRotG->click();
        QVERIFY(idle());
        QVERIFY(capture.ProgBarCalcul->isHidden());
        capture.PushButtSymAxeH->click();
        capture.PushButtSymAxeV->click();
        QVERIFY(capture.ImgDest.isNull());
        QVERIFY(!capture.AffEnCours);
    }

    void aQuarterTurnRunsThroughTheRelay()
    {
        open();
        WinCapt &capture = winCapt();
        capture.OrgX = 5;
        capture.OrgY = 6;
        QSignalSpy progress(capture.ProgBarCalcul, &QProgressBar::valueChanged);
        capture.PushButtRotD->click();

        // Started: the interface busy, the bar shown at 0 of the source width, the relay repeating.
        QVERIFY(!Fncts::InterfaceFree());
        QCOMPARE(app().ThrPn1, 1);
        QVERIFY(capture.ProgBarCalcul->isVisible());
        QCOMPARE(capture.ProgBarCalcul->maximum(), 300);
        QVERIFY(!capture.PushButtRotG->isEnabled());
        QVERIFY(!capture.TxtFieldNomSauv->isEnabled());
        QVERIFY(!App::instance().commandEnabled(Command::CaptSelect));
        QVERIFY(!App::instance().menuBar1().item(QStringLiteral("CaptChoiFich"))->isEnabled());
        // A close beeps and is refused, a quit question too.
        const int beeps = f.beeps();
        QVERIFY(capture.Event_CancelClose(false));
        QVERIFY(capture.DdeSauvImgAvQuit());
        QCOMPARE(f.beeps() - beeps, 2);
        // A drop only beeps.
        capture.CanvImg_DropObject({QUrl::fromLocalFile(sourcePath)});
        QCOMPARE(f.beeps() - beeps, 3);

        QTRY_VERIFY_WITH_TIMEOUT(idle(), TurnTimeoutMs);
        QVERIFY(capture.ProgBarCalcul->isHidden());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.first().first().toInt(), 0);
        for (const QList<QVariant> &value : progress)
            QVERIFY(value.first().toInt() >= 0 && value.first().toInt() <= 300);
        QVERIFY(samePixels(view(), turned(source, 90)));
        QVERIFY(capture.PushButtRotG->isEnabled());
        QVERIFY(App::instance().commandEnabled(Command::CaptSelect));
        // The crop frame and the unsaved mark stay as they were.
        QCOMPARE(capture.OrgX, 5);
        QCOMPARE(capture.OrgY, 6);
        QVERIFY(!capture.DrapSauverImg);
        QVERIFY(app().ThrPt2.isEmpty() && !app().ThrPd1 && !app().ThrPd2 && !app().ThrPd3);
        QVERIFY(f.dialogs->plainMessages().isEmpty());
    }

    void everyKindOfTurn_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("maximum");
        QTest::newRow("half") << 2 << 180 << 200;
        QTest::newRow("counter-clockwise") << 3 << 270 << 300;
    }
    void everyKindOfTurn()
    {
        QFETCH(int, button);
        QFETCH(int, degrees);
        QFETCH(int, maximum);
        open();
        QPushButton *push = button == 2 ? winCapt().PushButtRotC : winCapt().PushButtRotG;
        push->click();
        QCOMPARE(winCapt().ProgBarCalcul->maximum(), maximum);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), TurnTimeoutMs);
        QVERIFY(samePixels(view(), turned(source, degrees)));
    }

    void aTurnedImageIsWhatGetsSaved()
    {
        open();
        winCapt().PushButtRotG->click();
        QTRY_VERIFY_WITH_TIMEOUT(idle(), TurnTimeoutMs);
        winCapt().PushButtSymAxeV->click();
        winCapt().TxtFieldNomSauv->setText(QStringLiteral("turned"));
        winCapt().ActSauvF(false);
        const QString path = QDir(f.captureDir).filePath(QStringLiteral("turned.png"));
        QVERIFY(samePixels(readBack(path), turned(source, 270).mirrored(true, false)));
        QFile::remove(path);
    }

    void aTurnWaitsForAPendingFiring()
    {
        open();
        QTimer *relay = winMain().TimerAct;
        // An earlier user's single firing is still due.
        app().ThrPt1 = QStringLiteral("PivotImg-Encours");
        relay->setInterval(150);
        relay->setSingleShot(true);
        relay->start();
        winCapt().PushButtRotC->click();
        QVERIFY(relay->isSingleShot());
        QCOMPARE(relay->interval(), 150);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), TurnTimeoutMs);
        QVERIFY(samePixels(view(), turned(source, 180)));
    }

    // Esc, Tab and Space stop a turn, in whichever window they are struck; the picture stays as
    // it was. A pending firing of the relay holds the turn at its start, so that the key surely
    // comes while it runs; the worker then finds the stop flag at its first band.
    void stopKeysEndATurnAndKeepThePicture_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("inPalette");
        QTest::addColumn<bool>("stops");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false << true;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << false << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << false << true;
        QTest::newRow("Esc in the palette") << int(Qt::Key_Escape) << true << true;
        QTest::newRow("Space in the palette") << int(Qt::Key_Space) << true << true;
        QTest::newRow("a letter does not stop") << int(Qt::Key_A) << false << false;
        QTest::newRow("Return does not stop") << int(Qt::Key_Return) << false << false;
    }
    void stopKeysEndATurnAndKeepThePicture()
    {
        QFETCH(int, key);
        QFETCH(bool, inPalette);
        QFETCH(bool, stops);
        open();
        WinCapt &capture = winCapt();
        capture.show();
        capture.CanvImg->setFocus();
        QTimer *relay = winMain().TimerAct;
        app().ThrPt1 = QStringLiteral("PivotImg-Encours");
        relay->setInterval(60000);
        relay->setSingleShot(true);
        relay->start();
        capture.PushButtRotD->click();
        QVERIFY(!Fncts::InterfaceFree());

        QWidget *target = inPalette ? static_cast<QWidget *>(&winMain()) : capture.CanvImg;
        QWidget *focusBefore = QApplication::focusWidget();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(bool(Fncts::ArretUrg), stops);
        if (stops)
            QCOMPARE(QApplication::focusWidget(), focusBefore); // Tab was taken, not passed on
        relay->stop();
        QTRY_VERIFY_WITH_TIMEOUT(idle(), TurnTimeoutMs);
        QVERIFY(samePixels(view(), stops ? source : turned(source, 90)));
        QCOMPARE(capture.ImgDest.size(), stops ? QSize(300, 200) : QSize(200, 300));
        QVERIFY(capture.ProgBarCalcul->isHidden());
        QVERIFY(!Fncts::ArretUrg);
        QVERIFY(f.dialogs->plainMessages().isEmpty());

        // Once the turn is over the keys are the window's again.
        QTest::keyClick(capture.CanvImg, Qt::Key_Escape);
        QVERIFY(!Fncts::ArretUrg);
        capture.hide();
    }

    void aWrongCodeIsReportedAndTheImageKept()
    {
        open();
        winCapt().PivotImgA(5);
        QCOMPARE(f.dialogs->plainMessages(), QStringList{QStringLiteral("Error ! Please contact the authors, PivotImgA\n"
                                                                        "CetRotat should be 1, 2 or 3 and is 5 !")});
        QTRY_VERIFY_WITH_TIMEOUT(idle(), TurnTimeoutMs);
        QCOMPARE(f.dialogs->plainMessages().size(), 1); // the end of the turn does not check again
        QVERIFY(samePixels(view(), source));
        QVERIFY(!Fncts::ArretUrg);
    }

    void theEndChecksTheCode()
    {
        open();
        Fncts::ArretUrg = false;
        winCapt().turnBusy.emplace(); // as the turn's start takes the interface
        app().ThrPt1 = QStringLiteral("PivotImg-Fin");
        app().ThrPn1 = 7;
        winMain().TimerAct_Action();
        QCOMPARE(f.dialogs->plainMessages().last(),
                 QStringLiteral("Error ! Please contact the authors, PivotImgB\nCetRotat should be 1, 2 or 3 and is 7 !"));
        QVERIFY(idle());
        QVERIFY(winCapt().ProgBarCalcul->isHidden());
    }

    void theRelayShowsProgressAndNamesAnUnknownWord()
    {
        WinCapt &capture = winCapt();
        capture.ProgBarCalcul->setMaximum(100);
        Fncts::FnctsPivImgNbre = 42;
        app().ThrPt1 = QStringLiteral("PivotImg-Encours");
        winMain().TimerAct_Action();
        QCOMPARE(capture.ProgBarCalcul->value(), 42);

        app().ThrPt1.clear();
        const qsizetype before = f.dialogs->plainMessages().size();
        winMain().TimerAct_Action();
        QCOMPARE(f.dialogs->plainMessages().size(), before + 1);
        QCOMPARE(f.dialogs->plainMessages().last(),
                 QStringLiteral("Please contact the authors.\nTimerAct\nApp.ThrPt1 = ''"));
        QVERIFY(!winMain().TimerAct->isActive());
    }
};

VANTREL_APP_TEST_MAIN(RotationRelayTest)
#include "rotation_relay_test.moc"
