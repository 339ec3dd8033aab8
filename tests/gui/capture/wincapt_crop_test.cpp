// The crop frame drawn with the mouse on the canvas, its corners, moving it, the crop itself,
// the arrow keys, the centre and erase buttons and the window's cursor.
#include "busy_support.h"
#include "app_test_main.h"
#include "capture_window_support.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "capture/wincapt.h"
#include "shared/localisation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace capture_test;

// Every test loads its own image through loaded(), so the view and frame start afresh. The shared
// fakes collect beeps, tics and messages over the whole run.
class WinCaptCropTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    FakeDialogs *dialogs = nullptr;
    // The temporary directory is handed to loadedWindow for each image it loads. initTestCase
    // requires it to be valid.
    QTemporaryDir dir;

    WinCapt &loaded(int width, int height, int dpi) { return loadedWindow(dir, fakes->keyboard, width, height, dpi); }

    void hold(Qt::KeyboardModifiers modifiers) { fakes->keyboard.modifiersDown = modifiers; }

    // A frame drawn with Option from one corner to the other.
    void drawFrame(WinCapt &w, QPoint from, QPoint to)
    {
        hold(Qt::AltModifier);
        // The drag passes the midpoint before ending at the far corner, so the frame is built
        // through a move and not only at the release.
        dragThrough(w.CanvImg, from, {(from + to) / 2, to});
        hold({});
    }

    // Shown in TxtFieldCrop when there is no frame: the waiting text on both sides of " x ".
    static QString noFrameText() { return Localisation::Txt_Attente() + " x " + Localisation::Txt_Attente(); }

    static void expectCorners(const WinCapt &w, int ox, int oy, int rx, int ry)
    {
        const CropGeometry::Frame f = w.cropFrame();
        // The four corners are compared as one list, so a failure prints all of them. orgX/orgY is
        // the anchor corner and rectX/rectY the moving one.
        QCOMPARE(QList<int>({f.orgX, f.orgY, f.rectX, f.rectY}), QList<int>({ox, oy, rx, ry}));
    }

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        QVERIFY(dir.isValid());
    }

    void aFrameDrawnWithOptionIsShownAndCropsItsInside()
    {
        // With the 670 x 394 canvas centred on the image, the corner is (335 - 500, 197 - 300). A
        // canvas point (x, y) therefore shows image pixel (x + 165, y + 103).
        WinCapt &w = loaded(1000, 600, 72); // the view's corner lies at (-165, -103)
        w.DrapSauverImg = true;
        QVERIFY(!w.PushButtCrop->isEnabled());
        drawFrame(w, {10, 10}, {20, 20});
        expectCorners(w, 10, 10, 20, 20);
        QCOMPARE(w.TxtFieldCrop->text(), QStringLiteral("10 x 10"));
        QVERIFY(w.PushButtCrop->isEnabled());
        QVERIFY(w.PushButtEffCadrCrop->isEnabled());
        QVERIFY(w.TxtFieldCrop->isEnabled());

        const QImage shot = w.CanvImg->grab().toImage();
        const QRgb frameColour = qRgb(255, 255, 51);
        // The frame drawn from 10 to 20 paints columns and rows 10 and 19. Its inside is therefore
        // 11 to 18, eight pixels, while the read-out gives the corner difference, 10 x 10.
        QCOMPARE(shot.pixel(10, 10), frameColour);
        QCOMPARE(shot.pixel(19, 15), frameColour);
        QCOMPARE(shot.pixel(15, 19), frameColour);
        QCOMPARE(shot.pixel(11, 11), patternAt(176, 114));
        // Point 20 is past the frame's line and shows the image again: pixel (20 + 165, 20 + 103).
        QCOMPARE(shot.pixel(20, 20), patternAt(185, 123));

        w.PushButtCrop->click();
        QCOMPARE(w.imgCapt().size(), QSize(8, 8));
        QCOMPARE(w.imgCapt().pixel(0, 0), patternAt(176, 114));
        // The 8 x 8 cut runs from image pixel (176, 114) to (183, 121): canvas 11 to 18 plus the
        // view's offset.
        QCOMPARE(w.imgCapt().pixel(7, 7), patternAt(183, 121));
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 8 x 8"));
        // canvX/canvY is where the image's centre sits on the canvas, (335, 197) at first. The cut
        // now covers canvas 11 to 18, so its centre is 11 + 4 = 15.
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(15, 15));
        // An OrgX of -1 marks that no frame exists. The crop clears the frame, so its buttons and
        // read-out go off.
        QCOMPARE(w.OrgX, std::int16_t(-1));
        QCOMPARE(w.TxtFieldCrop->text(), noFrameText());
        QVERIFY(!w.PushButtCrop->isEnabled());
        QVERIFY(!w.PushButtEffCadrCrop->isEnabled());
        QVERIFY(!w.TxtFieldCrop->isEnabled());
        QVERIFY(w.DrapSauverImg); // a crop does not count as a save
        // The cut part is shown where it was.
        QCOMPARE(w.CanvImg->grab().toImage().pixel(11, 11), patternAt(176, 114));
        QVERIFY(dialogs->plainMessages().isEmpty());
    }

    void theCutFollowsTheDpiFactorAndTheCoefficient()
    {
        WinCapt &w = loaded(2000, 1200, 144);
        // Each canvas point then covers two view pixels and four image pixels.
        w.UpDownArowDim->downButton()->click(); // /2: the view is 1000 x 600 pixels, 500 x 300 points at (85, 47)
        drawFrame(w, {100, 100}, {110, 110});
        w.PushButtCrop->click();
        // The inside, 101 to 108, is 8 points, and 8 × 4 = 32 pixels. Its corner, (101 - 85, 101 -
        // 47) = (16, 54) points, becomes image pixel (64, 216).
        QCOMPARE(w.imgCapt().size(), QSize(32, 32));
        QCOMPARE(w.imgCapt().pixel(0, 0), patternAt(64, 216));
        // The cut keeps the image's 144 dpi, and the coefficient and dpi factor stay as they were.
        QCOMPARE(CaptureView::dpiOfDotsPerMeter(w.imgCapt().dotsPerMeterX()), std::int16_t(144));
        QCOMPARE(w.coeffDim(), -2.0);
        QCOMPARE(w.coeffDpi(), std::int16_t(2));
    }

    void aFrameReachingPastTheViewIsClippedAndTheCutStaysInPlace()
    {
        // The view starts at (335 - 50, 197 - 25) and so ends at (384, 221).
        WinCapt &w = loaded(100, 50, 72); // shown from (285, 172)
        drawFrame(w, {280, 170}, {300, 190});
        const QRgb shownBefore = w.CanvImg->grab().toImage().pixel(290, 180);
        w.PushButtCrop->click();
        // The inside, 281 to 298 by 171 to 188, is clipped to the view's 285 and 172. That leaves
        // columns 285 to 298 (14) and rows 172 to 188 (17).
        QCOMPARE(w.imgCapt().size(), QSize(14, 17));
        // The cut's centre stays where it was shown: 285 + 7 = 292 and 172 + 8.5, which gives 181.
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(292, 181));
        QCOMPARE(w.CanvImg->grab().toImage().pixel(290, 180), shownBefore);
    }

    void aFrameBesideTheViewOrWithoutInsideOnlyBeeps()
    {
        WinCapt &w = loaded(100, 50, 72);
        drawFrame(w, {10, 10}, {40, 40});
        int beeps = fakes->sound.beeps;
        w.PushButtCrop->click();
        // A frame wholly outside the view crops nothing: one beep, with the frame and the 100 x 50
        // image unchanged.
        QCOMPARE(fakes->sound.beeps, beeps + 1);
        expectCorners(w, 10, 10, 40, 40);
        QCOMPARE(w.imgCapt().size(), QSize(100, 50));

        QVERIFY(dialogs->plainMessages().isEmpty());
    }

    // At 3000 % a 3000-pixel-wide image makes a view of 90000 pixels: its corner lies far beyond
    // what 16 bits hold, and the cut is still the part under the frame.
    void theCropAtTheLargestScaleCutsWhatTheFrameShows()
    {
        WinCapt &w = loaded(3000, 2000, 72);
        w.TxtFieldEch->setText(QStringLiteral("3000"));
        // The typed 3000 is a display scale of 30.0, so each image pixel is 30 points wide.
        QCOMPARE(w.echAff(), 30.0);
        // The canvas's centre (335, 197) shows the image's centre (1500, 1000); the frame's inside
        // is 89 points, three pixels, around it.
        drawFrame(w, {290, 152}, {380, 242});
        const int beeps = fakes->sound.beeps;
        w.PushButtCrop->click();
        // No beep means the crop was accepted although the view's corner is far outside the int16
        // range.
        QCOMPARE(fakes->sound.beeps, beeps);
        const QImage cut = w.imgCapt();
        QVERIFY2(cut.width() >= 2 && cut.width() <= 4 && cut.height() >= 2 && cut.height() <= 4,
                 qPrintable(QStringLiteral("%1 x %2").arg(cut.width()).arg(cut.height())));
        for (int y = 0; y < cut.height(); ++y)
            for (int x = 0; x < cut.width(); ++x) {
                // patternAt: red is x % 256, green y % 256.
                QVERIFY(std::abs(qRed(cut.pixel(x, y)) - 1500 % 256) <= 3);
                QVERIFY(std::abs(qGreen(cut.pixel(x, y)) - 1000 % 256) <= 3);
            }
    }

    // Inside the frame lie image columns 142.93 to 147.07 and rows 97.83 to 101.77: the crop keeps
    // the pixels whose larger part lies there, and the view stays on them.
    void theCropAtALargeScaleKeepsThePixelsMostlyInsideTheFrame()
    {
        WinCapt &w = loaded(300, 200, 72);
        w.TxtFieldEch->setText(QStringLiteral("3000"));
        drawFrame(w, {122, 131}, {248, 251});
        w.PushButtCrop->click();
        const QImage cut = w.imgCapt();
        // Of columns 142.93 to 147.07, pixels 143 to 146 lie mostly inside, and so do rows 98 to
        // 101: 4 x 4.
        QCOMPARE(cut.size(), QSize(4, 4));
        QCOMPARE(cut.pixel(0, 0), patternAt(143, 98));
        QCOMPARE(cut.pixel(3, 3), patternAt(146, 101));
        // Shown from (125, 137), 120 points a side, where they were.
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(185, 197));
    }

    void aClickWithOptionAndNoDragLeavesNoFrame()
    {
        WinCapt &w = loaded(100, 50, 72);
        hold(Qt::AltModifier);
        press(w.CanvImg, {300, 190});
        // Until a drag gives it a size, the frame crops nothing: its buttons stay off.
        QVERIFY(!w.PushButtCrop->isEnabled());
        QVERIFY(!w.PushButtEffCadrCrop->isEnabled());
        release(w.CanvImg, {300, 190});
        hold({});
        // A click with Option and no drag, away from any frame, leaves no frame. It differs from
        // the click on a narrow frame's corner further down, which keeps it.
        QVERIFY(!w.cropFrame().exists());
        QCOMPARE(w.TxtFieldCrop->text(), noFrameText());
        QVERIFY(!w.PushButtCrop->isEnabled());
        QVERIFY(!w.PushButtEffCadrCrop->isEnabled());
        QVERIFY(!w.TxtFieldCrop->isEnabled());
        QCOMPARE(w.imgCapt().size(), QSize(100, 50));

        // A frame drawn afterwards is a frame as ever.
        drawFrame(w, {10, 10}, {40, 40});
        expectCorners(w, 10, 10, 40, 40);
        QVERIFY(w.PushButtCrop->isEnabled());
    }

    void theCropWithoutFrameBeepsAndTellsOnlyWhenThereIsAnImage()
    {
        WinCapt &w = loaded(100, 50, 72);
        int beeps = fakes->sound.beeps;
        // The action is called directly because the button is off. With an image loaded it beeps
        // and shows the internal error message.
        w.PushButtCrop_Action();
        QCOMPARE(fakes->sound.beeps, beeps + 1);
        QCOMPARE(dialogs->plainMessages(),
                 QStringList{
                     QStringLiteral("Error ! Please contact the authors.\n"
                                    "BtnCrop, ImgDest is Nil or CropCadre is Nil. This bouton should be disabled !")});
        WinCapt &empty = startedWindow();
        beeps = fakes->sound.beeps;
        // A started window without an image only beeps: the message count stays at the one from
        // the loaded window.
        empty.PushButtCrop_Action();
        QCOMPARE(fakes->sound.beeps, beeps + 1);
        QCOMPARE(dialogs->plainMessages().size(), 1);
    }

    void aCornerWithinThreePointsIsGrabbedWithATic()
    {
        WinCapt &w = loaded(100, 50, 72);
        drawFrame(w, {100, 100}, {200, 150});
        hold(Qt::AltModifier);
        // (102, 148) is within 3 points of the corner (100, 150). That corner is grabbed with a
        // tic, jumps to the press point, and the opposite corner (200, 100) becomes the anchor.
        press(w.CanvImg, {102, 148});
        QCOMPARE(fakes->sound.playCount(platform::SoundId::Tic), 1);
        expectCorners(w, 200, 100, 102, 148);
        // On the anchor's column (200) the moving corner is pushed 3 points aside, to 203. From
        // 199 it goes to 197, 3 on the side the pointer is on, so the frame is never narrower than
        // 3.
        moveHeld(w.CanvImg, {200, 130}); // onto the anchor's column: 3 to its right
        expectCorners(w, 200, 100, 203, 130);
        moveHeld(w.CanvImg, {199, 130});
        expectCorners(w, 200, 100, 197, 130);
        QCOMPARE(w.TxtFieldCrop->text(), QStringLiteral("3 x 30"));
        release(w.CanvImg, {199, 130});
        // Four points away: the press moves the whole frame, without a tic.
        press(w.CanvImg, {193, 100});
        moveHeld(w.CanvImg, {203, 90});
        release(w.CanvImg, {203, 90});
        expectCorners(w, 210, 90, 207, 120);
        QCOMPARE(fakes->sound.playCount(platform::SoundId::Tic), 1);
    }

    void aPressFarFromTheFrameMovesItByThePointersDisplacement()
    {
        WinCapt &w = loaded(100, 50, 72);
        drawFrame(w, {100, 100}, {200, 150});
        hold(Qt::AltModifier);
        // The pointer moves (+20, -20) in total, and every corner moves by exactly that. The size
        // stays 100 x 50.
        dragThrough(w.CanvImg, {500, 300}, {{505, 290}, {520, 280}});
        expectCorners(w, 120, 80, 220, 130);
        QCOMPARE(w.TxtFieldCrop->text(), QStringLiteral("100 x 50"));
    }

    void draggingWithoutOptionMovesTheViewOnly()
    {
        WinCapt &w = loaded(100, 50, 72);
        drawFrame(w, {10, 10}, {40, 40});
        // Without Option the view follows the whole (+700, -100) drag, even past the canvas. The
        // frame is in canvas points and stays put.
        dragThrough(w.CanvImg, {300, 200}, {{310, 190}, {1000, 100}});
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(335 + 700, 197 - 100));
        expectCorners(w, 10, 10, 40, 40);
    }

    void arrowKeysMoveTheViewOrWithOptionTheFrame()
    {
        WinCapt &w = loaded(100, 50, 72);
        w.show();
        auto key = [&](QSet<int> held, Qt::KeyboardModifiers mods, Qt::Key k) {
            // The held key codes in keysDown decide the move, not the clicked key. With 124 held
            // the view moves one point right, 335 to 336.
            fakes->keyboard.keysDown = held;
            hold(mods);
            QTest::keyClick(w.CanvImg, k);
            fakes->keyboard.keysDown.clear();
            hold({});
        };
        key({124}, {}, Qt::Key_Right);
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(336, 197));
        // Shift makes the step 10 points: 197 to 187.
        key({126}, Qt::ShiftModifier, Qt::Key_Up);
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(336, 187));
        key({123, 124, 125}, {}, Qt::Key_Down); // Left and Right cancel out
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(336, 188));
        // With Option and no frame, the arrows move neither the view nor anything else.
        key({124}, Qt::AltModifier, Qt::Key_Right); // Option without frame: nothing
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(336, 188));

        drawFrame(w, {10, 10}, {40, 40});
        // With Option and a frame, the frame moves instead of the view, here 10 points down with
        // Shift.
        key({125}, Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Down);
        expectCorners(w, 10, 20, 40, 50);
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(336, 188));

        QVERIFY(!w.CanvImg_KeyDown(QStringLiteral("\t")));
        QVERIFY(w.CanvImg_KeyDown(QStringLiteral("a")));

        WinCapt &empty = startedWindow();
        fakes->keyboard.keysDown = {124};
        // A started window without an image ignores the arrows: its centre stays at (335, 197).
        empty.CanvImg_KeyDown(QString());
        fakes->keyboard.keysDown.clear();
        QCOMPARE(QPoint(empty.canvX(), empty.canvY()), QPoint(335, 197));
    }

    void returnPushesTheSaveButtonUnlessAnArrowIsHeld()
    {
        WinCapt &w = loaded(100, 50, 72);
        // Cutting the window's own handler lets the spy count clicks without running a save.
        QObject::disconnect(w.PushButtSaveFich, &QPushButton::clicked, &w, nullptr); // the save itself is tested elsewhere
        QSignalSpy clicks(w.PushButtSaveFich, &QPushButton::clicked);
        fakes->keyboard.keysDown = {123};
        // Return with an arrow key held is consumed but does not press the save button.
        QVERIFY(w.CanvImg_KeyDown(QStringLiteral("\r")));
        QCOMPARE(clicks.count(), 0);
        fakes->keyboard.keysDown.clear();
        QVERIFY(w.CanvImg_KeyDown(QStringLiteral("\r")));
        QCOMPARE(clicks.count(), 1);
    }

    void theCentreButtonCentresTheViewOrWithOptionTheFrame()
    {
        WinCapt &w = loaded(100, 50, 72);
        drawFrame(w, {300, 200}, {100, 120}); // from bottom-right to top-left
        // The view is dragged by (-280, -170), so its centre moves from (335, 197) to (55, 27)
        // before the centre button is tried.
        dragThrough(w.CanvImg, {300, 200}, {{20, 30}});
        hold(Qt::AltModifier);
        w.PushButtCentrImg->click();
        // Centring with Option puts the 200 x 80 frame around the canvas centre: 335 - 100 = 235
        // and 197 - 40 = 157. The origin comes out top-left although the frame was drawn from
        // bottom-right, and the view does not move.
        expectCorners(w, 235, 157, 435, 237);
        QCOMPARE(w.TxtFieldCrop->text(), QStringLiteral("200 x 80"));
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(55, 27));
        hold({});
        // Without Option only the view is recentred, and the frame stays where it was.
        w.PushButtCentrImg->click();
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(335, 197));
        expectCorners(w, 235, 157, 435, 237);

        w.PushButtEffCadrCrop->click();
        QCOMPARE(w.OrgX, std::int16_t(-1));
        QCOMPARE(w.TxtFieldCrop->text(), noFrameText());
        QVERIFY(!w.PushButtCrop->isEnabled());
        hold(Qt::AltModifier);
        w.PushButtCentrImg_Action(); // Option without frame: nothing
        QCOMPARE(w.OrgX, std::int16_t(-1));
        hold({});
    }

    void theCursorTellsWhatTheMouseActsOn()
    {
        WinCapt &w = loaded(100, 50, 72);
        w.CanvImg_MouseEnter();
        QCOMPARE(w.cursor().shape(), Qt::PointingHandCursor);
        hold(Qt::AltModifier);
        w.CanvImg_MouseMove(5, 5);
        QCOMPARE(w.cursor().shape(), Qt::SizeAllCursor);
        hold({});
        press(w.CanvImg, {50, 50});
        QCOMPARE(w.cursor().shape(), Qt::ClosedHandCursor);
        release(w.CanvImg, {50, 50});
        QCOMPARE(w.cursor().shape(), Qt::PointingHandCursor);
        press(w.CanvImg, {50, 50});
        // A release outside the canvas leaves the arrow cursor instead of the pointing hand.
        release(w.CanvImg, {700, 50}); // released beside the canvas
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        w.CanvImg_MouseEnter();
        w.CanvImg_MouseExit();
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);

        // While the busy scope lives, EnableMenuBoutons turns the canvas off, and entering it
        // shows only the arrow.
        std::optional<Fncts::BusyScope> dialog(std::in_place); // a dialog is up
        app().EnableMenuBoutons();
        QVERIFY(!w.CanvImg->isEnabled());
        w.CanvImg_MouseEnter();
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        dialog.reset(); // re-applies the enabling
    }

    // A frame 3 points wide: every corner is near both of its sides.
    void aClickWithOptionOnACornerOfANarrowFrameKeepsIt()
    {
        WinCapt &w = loaded(100, 50, 72);
        drawFrame(w, {100, 100}, {101, 150});
        // The frame drawn one point wide is widened to the 3-point minimum, so each corner lies
        // within 3 points of both of its sides.
        expectCorners(w, 100, 100, 103, 150);
        for (const QPoint corner : {QPoint(103, 150), QPoint(100, 100), QPoint(103, 100), QPoint(100, 150)}) {
            hold(Qt::AltModifier);
            press(w.CanvImg, corner);
            release(w.CanvImg, corner);
            hold({});
            QVERIFY(w.cropFrame().exists());
            QCOMPARE(w.TxtFieldCrop->text(), QStringLiteral("3 x 50"));
            QVERIFY(w.PushButtCrop->isEnabled());
        }
    }
};

VANTREL_APP_TEST_MAIN(WinCaptCropTest)
#include "wincapt_crop_test.moc"
