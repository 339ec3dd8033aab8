// Drawing on the veil with the mouse and the keys: the shape follows the events and the
// modifiers held at each one, and the palette's read-outs follow the shape.
#include "app_test_main.h"
#include "veil_keys.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/localisation.h"

#include <QtTest>
#include <memory>

namespace {

using namespace veil_keys;

// Holds the four palette read-outs as text, so that one snapshot can be compared field by field
// after a gesture.
struct ReadOuts {
    QString mouse, size, diagonal, angle;
};

// Reads the mouse, size, diagonal and angle labels from the palette singleton at call time, so it
// must be called after the events whose effect it checks.
ReadOuts readOuts()
{
    const WinMain &palette = winMain();
    return {palette.StTextCoordMouse->text(), palette.StTextTaillRect->text(), palette.StTextDiagRect->text(),
            palette.StTextAngRect->text()};
}

// Converts the veil's shape into a QRect from its left, top, width and height, so that it can be
// compared directly with the expected boxes in the tables.
QRect boxOf(const WinTransp &veil)
{
    const ShapeModel::Shape &s = veil.Shape();
    return {s.RectL, s.RectT, s.RectW, s.RectH};
}

} // namespace

class VeilDrawTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    // Points to the application's veil singleton, which every case reuses; init resets it between
    // cases.
    WinTransp *veil = nullptr;

    // The QTest events carry no modifiers: the veil reads modifiers and held keys from the fake
    // keyboard that hold sets.
    void press(QPoint at) { QTest::mousePress(veil, Qt::LeftButton, Qt::NoModifier, at); }
    void drag(QPoint to) { QTest::mouseMove(veil, to); }
    void release(QPoint at) { QTest::mouseRelease(veil, Qt::LeftButton, Qt::NoModifier, at); }
    // A full press, drag and release with the modifiers currently held. For example, (100,100) to
    // (150,130) leaves a 51 by 31 box, because both end pixels count.
    void drawShape(QPoint anchor, QPoint point)
    {
        press(anchor);
        drag(point);
        release(point);
    }
    // Sets the fake keyboard's state. That state remains until the next hold, so a case that sets
    // modifiers affects all of its later events until it clears them.
    void hold(Qt::KeyboardModifiers modifiers, QSet<int> keys = {})
    {
        fakes->keyboard.modifiersDown = modifiers;
        fakes->keyboard.keysDown = keys;
    }
    // The key sent hardly matters to the arrow handling, which reads held keys from the fake
    // keyboard. Escape and Backspace, however, are acted on from the event itself.
    void key(Qt::Key which) { QTest::keyClick(veil, which); }

private slots:
    // Installs the fake platform and dialog stubs before the veil is first fetched. The 400 by 300
    // window holds every point the cases send through real events.
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        FakeDialogs::install();
        veil = &winTransp();
        veil->setGeometry(0, 0, 400, 300);
        veil->show();
        QVERIFY(QTest::qWaitForWindowExposed(veil));
    }

    // Each case starts with no modifiers, no shape and the button up. MouseDwn is cleared here so
    // that a case ending mid-drag does not affect the next one.
    void init()
    {
        hold(Qt::NoModifier);
        veil->EffDessForm(20, 20, false, false, false, false, true);
        veil->MouseDwn = false;
    }

    // Checks the read-outs of an erased veil: the waiting text for both size fields, for the
    // diagonal, and with a degree sign for the angle. Other cases call it as a check after
    // erasing.
    void openingErases()
    {
        const QString waiting = Localisation::Txt_Attente();
        QVERIFY(!veil->DrapDess);
        const ReadOuts shown = readOuts();
        QCOMPARE(shown.size, waiting + QStringLiteral(", ") + waiting);
        QCOMPARE(shown.diagonal, waiting);
        QCOMPARE(shown.angle, waiting + QStringLiteral("°"));
    }

    // In each row the diagonal is the box's rounded diagonal: sqrt(51²+31²) ≈ 59.7 gives 60, and a
    // 1 by 1 box gives 1.
    void dragDraws_data()
    {
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("diagonal");
        QTest::addColumn<QString>("angle");

        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int option = Qt::AltModifier;
        QTest::newRow("free") << QPoint(100, 100) << QPoint(150, 130) << none << QRect(100, 100, 51, 31) << "51, 31"
                              << "60"
                              << "-31°";
        // With Shift, the side is the shorter offset plus one: from (100,100) to (60,70) the
        // offsets are 40 and 30, giving a side of 31. The box grows toward the point, from 70 to
        // 100.
        QTest::newRow("square") << QPoint(100, 100) << QPoint(60, 70) << shift << QRect(70, 70, 31, 31) << "31, 31"
                                << "44"
                                << "135°";
        // With Alt, the anchor is the centre: offsets 30 and 10 give 2*30+1 = 61 by 2*10+1 = 21,
        // from 170 to 230 across and 190 to 210 down.
        QTest::newRow("centre") << QPoint(200, 200) << QPoint(230, 190) << option << QRect(170, 190, 61, 21) << "61, 21"
                                << "65"
                                << "18°";
        // With Alt and Shift together, the shorter offset of 10 gives a square of 21 centred on
        // (200,200).
        QTest::newRow("centreSquare") << QPoint(200, 200) << QPoint(230, 190) << (option | shift) << QRect(190, 190, 21, 21)
                                      << "21, 21"
                                      << "30"
                                      << "45°";
        QTest::newRow("onePixel") << QPoint(100, 100) << QPoint(100, 100) << none << QRect(100, 100, 1, 1) << "1, 1"
                                  << "1"
                                  << "90°";
    }

    void dragDraws()
    {
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, point);
        QFETCH(int, modifiers);
        QFETCH(QRect, box);
        QFETCH(QString, size);
        QFETCH(QString, diagonal);
        QFETCH(QString, angle);

        // The modifiers count at each event, as the keyboard is at that moment.
        hold(Qt::KeyboardModifiers(modifiers));
        // The press alone already sets both the button-down and drawing flags.
        press(anchor);
        QVERIFY(veil->MouseDwn);
        QVERIFY(veil->DrapDess);
        drag(point);
        release(point);
        QVERIFY(!veil->MouseDwn);
        QCOMPARE(boxOf(*veil), box);
        const ReadOuts shown = readOuts();
        // The mouse read-out shows the last point, not a corner of the box.
        QCOMPARE(shown.mouse, QStringLiteral("%1, %2").arg(point.x()).arg(point.y()));
        QCOMPARE(shown.size, size);
        QCOMPARE(shown.diagonal, diagonal);
        QCOMPARE(shown.angle, angle);
    }

    // Ctrl asks for an oval at the first drag. Replacing it with Shift changes the next request,
    // which is no longer oval and is squared: offsets 40 and 30 give a side of 31.
    void commandDrawsAnOvalAndModifiersCountAtEachEvent()
    {
        hold(Qt::ControlModifier);
        press(QPoint(50, 50));
        drag(QPoint(90, 70));
        QVERIFY(veil->LastRequest().oval);
        // Shift pressed during the drag: the next event squares the shape.
        hold(Qt::ShiftModifier);
        drag(QPoint(90, 80));
        release(QPoint(90, 80));
        QVERIFY(!veil->LastRequest().oval);
        QCOMPARE(boxOf(*veil), QRect(50, 50, 31, 31));
    }

    // After the release, motion updates only the mouse read-out; the size text and the 21 by 31
    // box stay as drawn.
    void moveWithoutButtonOnlyShowsThePosition()
    {
        drawShape(QPoint(10, 10), QPoint(30, 40));
        const QString size = winMain().StTextTaillRect->text();
        drag(QPoint(120, 7));
        QCOMPARE(winMain().StTextCoordMouse->text(), QStringLiteral("120, 7"));
        QCOMPARE(winMain().StTextTaillRect->text(), size);
        QCOMPARE(boxOf(*veil), QRect(10, 10, 21, 31));
    }

    // The box is 51 by 31. Pressing at (200,220) with Space puts its corner there, so left =
    // 200-50 = 150 and top = 220-30 = 190, and the anchor (MemX, MemY) becomes that top-left.
    void pressWithSpaceCarriesTheShape()
    {
        drawShape(QPoint(100, 100), QPoint(150, 130));
        hold(Qt::NoModifier, {Space});
        press(QPoint(200, 220));
        // The box's lower-right corner jumps under the mouse; no new anchor is taken.
        QCOMPARE(boxOf(*veil), QRect(150, 190, 51, 31));
        QCOMPARE(veil->Shape().MemX, 150);
        QCOMPARE(veil->Shape().MemY, 190);
        // Still carried: the box moves 10 to the right, taking the anchor to (160,190). Drawing
        // from there to (170,200) gives 11 by 11.
        drag(QPoint(210, 220));
        hold(Qt::NoModifier);
        // Space released: drawing goes on from the carried anchor.
        drag(QPoint(170, 200));
        release(QPoint(170, 200));
        QCOMPARE(boxOf(*veil), QRect(160, 190, 11, 11));
        QCOMPARE(winMain().StTextTaillRect->text(), QStringLiteral("11, 11"));
    }

    // With no shape, Space does not carry anything. The press starts a shape anchored at the press
    // point, and a request becomes move-only only at the release.
    void pressWithSpaceAndNoShapeStartsOne()
    {
        hold(Qt::NoModifier, {Space});
        press(QPoint(30, 30));
        QVERIFY(veil->DrapDess);
        QCOMPARE(veil->Shape().MemX, 30);
        QVERIFY(!veil->LastRequest().moveOnly);
        // Space still held at the release: the new shape is carried.
        release(QPoint(40, 35));
        QVERIFY(veil->LastRequest().moveOnly);
    }

    void arrowsMoveThePoint_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QSet<int>>("keys");
        QTest::addColumn<QString>("mouse");
        QTest::addColumn<QRect>("box");

        // Each arrow moves the point by one, or by ten with Shift. Shift also squares the result:
        // moving up by 10 leaves offsets 50 and 20, giving a 21 by 21 box.
        QTest::newRow("right") << int(Qt::NoModifier) << QSet<int>{Right} << "151, 130" << QRect(100, 100, 52, 31);
        QTest::newRow("shiftUpIsTenAndSquare")
            << int(Qt::ShiftModifier) << QSet<int>{Up} << "150, 120" << QRect(100, 100, 21, 21);
        QTest::newRow("twoArrowsDiagonal")
            << int(Qt::NoModifier) << QSet<int>{Left, Down} << "149, 131" << QRect(100, 100, 50, 32);
        QTest::newRow("oppositeArrowsCancel")
            << int(Qt::NoModifier) << QSet<int>{Left, Right} << "150, 130" << QRect(100, 100, 51, 31);
        // With Space the whole box moves instead of the point: the top-left moves with it, and the
        // size stays 51 by 31.
        QTest::newRow("spaceMovesByOne") << int(Qt::NoModifier) << QSet<int>{Space, Right} << "151, 130"
                                         << QRect(101, 100, 51, 31);
        QTest::newRow("spaceShiftMovesByTen")
            << int(Qt::ShiftModifier) << QSet<int>{Space, Down} << "150, 140" << QRect(100, 110, 51, 31);
        QTest::newRow("noArrow") << int(Qt::NoModifier) << QSet<int>{} << "150, 130" << QRect(100, 100, 51, 31);
    }

    void arrowsMoveThePoint()
    {
        QFETCH(int, modifiers);
        QFETCH(QSet<int>, keys);
        QFETCH(QString, mouse);
        QFETCH(QRect, box);

        drawShape(QPoint(100, 100), QPoint(150, 130));
        hold(Qt::KeyboardModifiers(modifiers), keys);
        // The arrows are read from the keyboard's state, whatever key the event carries.
        key(Qt::Key_A);
        QCOMPARE(winMain().StTextCoordMouse->text(), mouse);
        QCOMPARE(boxOf(*veil), box);
    }

    void escapeAndBackspaceErase_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("escape") << int(Qt::Key_Escape);
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
    }

    // Escape and Backspace both erase and reset the read-outs. After that, arrows leave the mouse
    // read-out alone because there is no shape to move.
    void escapeAndBackspaceErase()
    {
        QFETCH(int, which);
        drawShape(QPoint(100, 100), QPoint(150, 130));
        key(Qt::Key(which));
        QVERIFY(!veil->DrapDess);
        QCOMPARE(boxOf(*veil), QRect(0, 0, 0, 0));
        openingErases();
        // No shape: the arrows do nothing until a new press.
        hold(Qt::NoModifier, {Right});
        const QString mouse = winMain().StTextCoordMouse->text();
        key(Qt::Key_Right);
        QCOMPARE(winMain().StTextCoordMouse->text(), mouse);
        QVERIFY(!veil->DrapDess);
    }

    // While the button is down, Escape neither erases nor lets arrows move the point; the 11 by 11
    // box from (10,10) to (20,20) stays.
    void keysDoNothingWhileTheButtonIsHeld()
    {
        press(QPoint(10, 10));
        drag(QPoint(20, 20));
        key(Qt::Key_Escape);
        QVERIFY(veil->DrapDess);
        hold(Qt::NoModifier, {Right});
        key(Qt::Key_Right);
        QCOMPARE(boxOf(*veil), QRect(10, 10, 11, 11));
        release(QPoint(20, 20));
    }

    // Event_KeyDown reports a letter, the Escape character and, with a shape, a Tab as handled.
    void everyKeyIsConsumed()
    {
        QVERIFY(veil->Event_KeyDown(QStringLiteral("a")));
        QVERIFY(veil->Event_KeyDown(QString(QChar(27))));
        drawShape(QPoint(5, 5), QPoint(9, 9));
        QVERIFY(veil->Event_KeyDown(QStringLiteral("\t")));
    }

    // Calls the handlers directly with points left of and above the window. The box spans -5 to 10
    // across, which is 16 pixels, and -20 to 10 down, which is 31 pixels.
    void coordinatesOutsideTheVeilKeepTheirSign()
    {
        veil->Event_MouseDown(10, 10);
        veil->Event_MouseDrag(-5, -20);
        veil->Event_MouseUp(-5, -20);
        QCOMPARE(winMain().StTextCoordMouse->text(), QStringLiteral("-5, -20"));
        QCOMPARE(boxOf(*veil), QRect(-5, -20, 16, 31));
        QCOMPARE(winMain().StTextAngRect->text(), QStringLiteral("118°"));
    }

    // Calls the same clear as init, on a drawn shape, to show that it erases the shape and the
    // read-outs.
    void clearCommandErases()
    {
        drawShape(QPoint(100, 100), QPoint(150, 130));
        veil->EffDessForm(20, 20, false, false, false, false, true);
        QVERIFY(!veil->DrapDess);
        openingErases();
    }

    // The outline uses the palette's colour and covers the box's first and last pixel in each
    // direction. For the box from (100,100) to (150,130), columns 100 through 150 are painted, 151
    // is not, and the inside is not filled.
    void paintDrawsTheOutlineOnTheBoxsPixels()
    {
        winMain().WT_RectColor = QColor(0x7F, 0x00, 0x7F);
        drawShape(QPoint(100, 100), QPoint(150, 130));
        QImage shot = veil->grab().toImage();
        const QRgb colour = qRgb(0x7F, 0x00, 0x7F);
        QCOMPARE(shot.pixel(100, 100), colour);
        QCOMPARE(shot.pixel(150, 130), colour); // the box's last column and row are drawn
        QCOMPARE(shot.pixel(150, 100), colour);
        QVERIFY(shot.pixel(151, 130) != colour); // and nothing beyond
        QVERIFY(shot.pixel(150, 131) != colour);
        QVERIFY(shot.pixel(125, 120) != colour); // not filled

        // A new colour redraws the same shape in place.
        winMain().WT_RectColor = QColor(0, 0x80, 0);
        shot = veil->grab().toImage();
        QCOMPARE(shot.pixel(100, 100), qRgb(0, 0x80, 0));
        QCOMPARE(shot.pixel(150, 130), qRgb(0, 0x80, 0));
    }

    // A zero-length drag paints exactly its one pixel.
    void onePixelShapeIsOnePixel()
    {
        winMain().WT_RectColor = QColor(0xFF, 0, 0);
        drawShape(QPoint(60, 60), QPoint(60, 60));
        const QImage shot = veil->grab().toImage();
        QCOMPARE(shot.pixel(60, 60), qRgb(0xFF, 0, 0));
        QVERIFY(shot.pixel(61, 60) != qRgb(0xFF, 0, 0));
        QVERIFY(shot.pixel(60, 61) != qRgb(0xFF, 0, 0));
    }

    // After Escape, neither of the shape's former corners keeps the outline colour.
    void erasedShapeIsNotDrawn()
    {
        winMain().WT_RectColor = QColor(0xFF, 0, 0);
        drawShape(QPoint(60, 60), QPoint(90, 90));
        key(Qt::Key_Escape);
        const QImage shot = veil->grab().toImage();
        QVERIFY(shot.pixel(60, 60) != qRgb(0xFF, 0, 0));
        QVERIFY(shot.pixel(90, 90) != qRgb(0xFF, 0, 0));
    }
};

VANTREL_APP_TEST_MAIN(VeilDrawTest)
#include "veil_draw_test.moc"
