// The display scale, dpi factor and dimension coefficient through the window's arrows, typed
// scale field and default buttons.
#include "app_test_main.h"
#include "capture_window_support.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "capture/wincapt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace capture_test;

// Each test loads its own image, so the scale, coefficient and dpi factor start at their defaults.
// Option is the Alt modifier on the shared fake keyboard.
class WinCaptScaleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    FakeDialogs *dialogs = nullptr;
    QTemporaryDir dir;

    WinCapt &loaded(int width, int height, int dpi) { return loadedWindow(dir, fakes->keyboard, width, height, dpi); }

    void option(bool held) { fakes->keyboard.modifiersDown = held ? Qt::AltModifier : Qt::NoModifier; }

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        QVERIFY(dir.isValid());
    }

    void scaleArrowsStepAlongTheLadderOrByOnePercentWithOption()
    {
        WinCapt &w = loaded(200, 100, 72);
        // The arrows step along a ladder: 100 to 75, back to 100, then 150. At 75 % the 200 x 100
        // image becomes ImgDest 150 x 75.
        w.UpDownArowEch->downButton()->click();
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("75%"));
        QCOMPARE(w.ImgDest.size(), QSize(150, 75));
        w.UpDownArowEch->upButton()->click();
        w.UpDownArowEch->upButton()->click();
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("150%"));
        option(true); // read at the moment of the click
        w.UpDownArowEch->downButton()->click();
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("149%"));
        QCOMPARE(w.echAff(), 1.49);
        option(false);
        // A plain step from 149, which is off the ladder, goes to the next entry below, 100.
        w.UpDownArowEch->downButton()->click();
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("100%"));
        // The read-outs show the size at the coefficient, never at the display scale.
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 200 x 100"));
    }

    void stepsNeverMoveTheViewEvenAtABound()
    {
        WinCapt &w = loaded(200, 100, 72);
        // At 3000 % ImgDest is 200 × 30 by 100 × 30, which is 6000 x 3000. The upper arrow there
        // keeps 3000 % without a beep.
        w.TxtFieldEch->setText(QStringLiteral("3000"));
        fakes->keyboard.keysDown = {124};
        // The view is moved one point off centre first, so that an unwanted recentring at the
        // bound would show.
        w.CanvImg_KeyDown(QString());
        fakes->keyboard.keysDown.clear();
        const QPoint before(w.canvX(), w.canvY());
        const int beeps = fakes->sound.beeps;
        w.UpDownArowEch->upButton()->click();
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("3000%"));
        QCOMPARE(w.ImgDest.size(), QSize(6000, 3000));
        QCOMPARE(QPoint(w.canvX(), w.canvY()), before);
        QCOMPARE(fakes->sound.beeps, beeps);
    }

    void typedScales_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("150") << "150" << true << 1.5 << "150%";
        QTest::newRow("spaced") << "1 5 0 %" << true << 1.5 << "150%";
        QTest::newRow("with sign") << "150%" << true << 1.5 << "150%";
        QTest::newRow("fraction") << "12.345%" << true << 0.12345 << "12.345%";
        QTest::newRow("lowest") << "5%" << true << 0.05 << "5%";
        QTest::newRow("highest") << "3000" << true << 30.0 << "3000%";
        // Accepted scales run from 5 % to 3000 %. Spaces and the percent sign are ignored, and any
        // refused text beeps and brings back the previous 80 %.
        QTest::newRow("too small") << "4%" << false << 0.8 << "80%";
        QTest::newRow("too large") << "3001%" << false << 0.8 << "80%";
        QTest::newRow("letters") << "abc" << false << 0.8 << "80%";
        QTest::newRow("empty") << "" << false << 0.8 << "80%";
    }

    void typedScales()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(double, scale);
        QFETCH(QString, shown);
        WinCapt &w = loaded(200, 100, 72);
        // 80 is not on the ladder, and it is shown back as "80%". This gives every row the same
        // starting value to fall back to.
        w.TxtFieldEch->setText(QStringLiteral("80"));
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("80%"));
        const int beeps = fakes->sound.beeps;
        w.TxtFieldEch->setText(typed);
        QCOMPARE(fakes->sound.beeps, beeps + (accepted ? 0 : 1));
        QCOMPARE(w.echAff(), scale);
        QCOMPARE(w.TxtFieldEch->text(), shown);
        if (typed == QStringLiteral("12.345%"))
            QCOMPARE(w.ImgDest.size(), QSize(25, 12)); // Round(24.69) x Round(12.345)
    }

    // The view makes no picture of its own: no display scale is too large for it, and the save
    // stays on.
    void theLargestScaleShowsTheImageAndKeepsTheSave()
    {
        WinCapt &w = loaded(1000, 800, 72);
        const int beeps = fakes->sound.beeps;
        // At 30000 x 24000 pixels there is no beep, and the save button stays enabled.
        w.TxtFieldEch->setText(QStringLiteral("3000")); // 30000 x 24000 pixels
        QCOMPARE(fakes->sound.beeps, beeps);
        QCOMPARE(w.echAff(), 30.0);
        QCOMPARE(w.ImgDest.size(), QSize(30000, 24000));
        QVERIFY(w.PushButtSaveFich->isEnabled());
        // The canvas's centre (335, 197) shows the image's centre, each pixel 30 points wide: the
        // middle of pixel (500, 400) lies at (350, 212).
        const QImage shot = w.CanvImg->grab().toImage();
        const QRgb seen = shot.pixel(350, 212), wanted = patternAt(500, 400);
        QVERIFY2(std::abs(qRed(seen) - qRed(wanted)) <= 2 && std::abs(qGreen(seen) - qGreen(wanted)) <= 2
                     && std::abs(qBlue(seen) - qBlue(wanted)) <= 2,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(seen, 0, 16).arg(wanted, 0, 16)));
        w.PushButtEchDef->click();
        QCOMPARE(w.ImgDest.size(), QSize(1000, 800));
        QVERIFY(w.PushButtSaveFich->isEnabled());
    }

    void typingOneDigitOverTheSelectedScaleIsRefused()
    {
        WinCapt &w = loaded(200, 100, 72);
        w.show();
        w.TxtFieldEch->setFocus();
        w.TxtFieldEch->selectAll();
        const int beeps = fakes->sound.beeps;
        // Typing over the selected "100%" would leave 1 %, below the 5 % bound. It beeps and the
        // text and scale stay at 100.
        QTest::keyClick(w.TxtFieldEch, Qt::Key_1);
        QCOMPARE(fakes->sound.beeps, beeps + 1);
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("100%"));
        QCOMPARE(w.echAff(), 1.0);
        // Inserting a digit that keeps the text within the bounds applies at once.
        w.TxtFieldEch->setCursorPosition(1);
        // After the first character, "1" + "5" + "00%" gives 1500 %, which is within bounds and
        // applied at once.
        QTest::keyClick(w.TxtFieldEch, Qt::Key_5);
        QCOMPARE(w.echAff(), 15.0);
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("1500%"));
    }

    void aTypedScaleBetweenTwoEntriesStepsToEitherNeighbour()
    {
        WinCapt &w = loaded(200, 100, 72);
        w.TxtFieldEch->setText(QStringLiteral("80%"));
        // From 80, between the ladder's 75 and 100, down goes to 75 and up to 100.
        w.UpDownArowEch->downButton()->click();
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("75%"));
        w.TxtFieldEch->setText(QStringLiteral("80%"));
        w.UpDownArowEch->upButton()->click();
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("100%"));
    }

    void dpiArrowsAndTheDefaultButton()
    {
        // At 1440 dpi the factor is 1440 / 72 = 20, the top of its range, so the up arrow leaves
        // it at 20. Option has no effect on these arrows.
        WinCapt &w = loaded(40, 20, 1440);
        QCOMPARE(w.TxtFieldDpi->text(), QStringLiteral("@20x - 1440 x 1440"));
        option(true); // never fine
        w.UpDownArowDpi->upButton()->click();
        QCOMPARE(w.coeffDpi(), std::int16_t(20));
        w.UpDownArowDpi->downButton()->click();
        // One step down gives factor 19, and 19 × 72 = 1368 dpi.
        QCOMPARE(w.TxtFieldDpi->text(), QStringLiteral("@19x - 1368 x 1368"));
        w.PushButtDpiDef->click();
        // The default button restores the image's own factor. AffEnCours is false once it has run.
        QCOMPARE(w.TxtFieldDpi->text(), QStringLiteral("@20x - 1440 x 1440"));
        QVERIFY(!w.AffEnCours);

        WinCapt &low = loaded(40, 20, 72);
        // At 72 dpi the factor is 1, the bottom of its range. Twelve steps up stop at 10, 720 dpi,
        // which ImgDest takes on.
        low.UpDownArowDpi->downButton()->click();
        QCOMPARE(low.coeffDpi(), std::int16_t(1));
        for (int i = 0; i < 12; ++i)
            low.UpDownArowDpi->upButton()->click();
        QCOMPARE(low.TxtFieldDpi->text(), QStringLiteral("@10x - 720 x 720"));
        QCOMPARE(CaptureView::dpiOfDotsPerMeter(low.ImgDest.dotsPerMeterX()), std::int16_t(720));
    }

    void coefficientArrowsAndTheDefaultButton()
    {
        WinCapt &w = loaded(100, 100, 72);
        w.UpDownArowDim->downButton()->click();
        // The down arrow from x1 goes to /2, halving the 100 x 100 image to 50 x 50.
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("/2 - 50 x 50"));
        QCOMPARE(w.ImgDest.size(), QSize(50, 50));
        option(true);
        w.UpDownArowDim->upButton()->click(); // no tenths in the divisor half
        w.UpDownArowDim->downButton()->click();
        // An Option step up followed by one down returns to /2, so the divisor side has no tenths.
        QCOMPARE(w.coeffDim(), -2.0);
        option(false);
        w.UpDownArowDim->upButton()->click();
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 100 x 100"));
        option(true);
        w.UpDownArowDim->downButton()->click();
        // Above the divisors, Option steps by a tenth: x1 to x0.9, giving 90 x 90.
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x0.9 - 90 x 90"));
        option(false);
        w.UpDownArowDim->upButton()->click();
        w.UpDownArowDim->upButton()->click();
        // Two plain steps up from x0.9 reach x2: 200 x 200.
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x2 - 200 x 200"));
        w.TxtFieldEch->setText(QStringLiteral("50"));
        w.PushButtDimDef->click();
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 100 x 100"));
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("50%")); // each default button sets its own number only
        w.PushButtEchDef->click();
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("100%"));
        QVERIFY(!w.AffEnCours);
    }

    void theRetinaExamplesAtCoefficientHalfAndScaleHalf()
    {
        WinCapt &w = loaded(2880, 1800, 144);
        w.UpDownArowDim->downButton()->click();
        w.TxtFieldEch->setText(QStringLiteral("50"));
        // The /2 coefficient gives 1440 x 900, and the 50 % scale then halves ImgDest again, to
        // 720 x 450. The read-out shows the first, not the second.
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("/2 - 1440 x 900"));
        QCOMPARE(w.TxtFieldDpi->text(), QStringLiteral("@2x - 144 x 144"));
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("50%"));
        QCOMPARE(w.ImgDest.size(), QSize(720, 450));
    }

    void aNewImageStartsAfreshAtScaleAndCoefficientOne()
    {
        WinCapt &w = loaded(100, 100, 72);
        w.UpDownArowDim->upButton()->click();
        w.UpDownArowEch->upButton()->click();
        w.UpDownArowDpi->upButton()->click();
        // Loading again resets the coefficient, dpi factor and scale that were raised on the
        // previous image.
        WinCapt &again = loaded(100, 100, 72);
        QCOMPARE(again.TxtFieldDim->text(), QStringLiteral("x1 - 100 x 100"));
        QCOMPARE(again.TxtFieldDpi->text(), QStringLiteral("@1x - 72 x 72"));
        QCOMPARE(again.TxtFieldEch->text(), QStringLiteral("100%"));
        QVERIFY(dialogs->plainMessages().isEmpty());
    }
};

VANTREL_APP_TEST_MAIN(WinCaptScaleTest)
#include "wincapt_scale_test.moc"
