// The veil paints only where its drawing changes, and at most once a frame while a drag sends
// motions faster than that. What ends up on screen must be exactly what a whole repaint of the
// veil shows: each case drives real mouse and key events, lets the frame pass, and compares the
// veil's on-screen pixels with a fresh rendering of the whole veil.
#include "app_test_main.h"
#include "veil_keys.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/file_ref.h"

#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

using veil_keys::Down;
using veil_keys::Right;
using veil_keys::Space;

// One step of a case: a mouse press, motion or release at a point, or a key, with the modifiers
// and keys held at that moment.
struct Step {
    enum Kind { Press, Move, Release, Key } kind;
    QPoint at;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QSet<int> keys = {};
    Qt::Key key = Qt::Key_unknown;
};
using Steps = QList<Step>;

Step press(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier, QSet<int> k = {}) { return {Step::Press, {x, y}, m, k}; }
Step move(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier, QSet<int> k = {}) { return {Step::Move, {x, y}, m, k}; }
Step release(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Step::Release, {x, y}, m}; }
Step key(Qt::Key which, QSet<int> k = {}, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Step::Key, {}, m, k, which}; }

// A hand's drag: from the anchor through the points, a motion every few pixels.
Steps dragThrough(QPoint anchor, const QList<QPoint> &points, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    Steps steps{press(anchor.x(), anchor.y(), m)};
    QPoint at = anchor;
    for (const QPoint &to : points) {
        const QPoint from = at;
        const int count = std::max(1, std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) / 5);
        for (int i = 1; i <= count; ++i)
            steps.append(move(from.x() + (to.x() - from.x()) * i / count, from.y() + (to.y() - from.y()) * i / count, m));
        at = to;
    }
    steps.append(release(at.x(), at.y(), m));
    return steps;
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class VeilPaintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    WinTransp *veil = nullptr;
    QTemporaryDir folder;

    void run(const Step &step)
    {
        fakes->keyboard.modifiersDown = step.modifiers;
        fakes->keyboard.keysDown = step.keys;
        switch (step.kind) {
        case Step::Press: QTest::mousePress(veil, Qt::LeftButton, Qt::NoModifier, step.at); break;
        case Step::Move: QTest::mouseMove(veil, step.at); break;
        case Step::Release: QTest::mouseRelease(veil, Qt::LeftButton, Qt::NoModifier, step.at); break;
        case Step::Key: QTest::keyClick(veil, step.key); break;
        }
    }

    // Runs the event loop for two frames. Not QTest::qWait: it looks for due timers only between
    // its sleeps, and on a busy machine a frame's timer can fall due after its last look.
    static void passTwoFrames()
    {
        QEventLoop loop;
        QTimer::singleShot(WinTransp::FrameInterval * 2, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QImage onScreen() const
    {
        return veil->screen()->grabWindow(veil->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The veil's paint of the whole window, into a picture: not through a paint event, which
    // the veil would take for one on screen.
    QImage wholeRepaint() const
    {
        QImage whole(veil->size(), QImage::Format_RGB32);
        QPainter painter(&whole);
        veil->Event_Paint(painter);
        return whole;
    }

    // The frame under way has painted and the screen shows what a whole repaint shows.
    void verifyScreenIsWhole(const char *when)
    {
        passTwoFrames();
        const QImage screen = onScreen();
        const QImage whole = wholeRepaint();
        QCOMPARE(screen.size(), whole.size());
        if (screen != whole) {
            int differing = 0;
            QPoint first(-1, -1);
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    if (screen.pixel(x, y) != whole.pixel(x, y) && differing++ == 0)
                        first = QPoint(x, y);
            QFAIL(qPrintable(QStringLiteral("%1: %2 pixels differ from a whole repaint, the first at %3, %4")
                                 .arg(QString::fromUtf8(when))
                                 .arg(differing)
                                 .arg(first.x())
                                 .arg(first.y())));
        }
    }

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        FakeDialogs::install();
        veil = &winTransp();
        veil->setGeometry(0, 0, 640, 480);
        veil->show();
        QVERIFY(QTest::qWaitForWindowExposed(veil));
    }

    void init()
    {
        fakes->keyboard.modifiersDown = Qt::NoModifier;
        fakes->keyboard.keysDown = {};
        veil->EffDessForm(20, 20, false, false, false, false, true);
        veil->MouseDwn = false;
        veil->EffImgDeFond();
        winMain().WT_RectColor = QColor(0x7F, 0x00, 0x7F);
        passTwoFrames();
    }

    void screenMatchesAWholeRepaint_data()
    {
        QTest::addColumn<Steps>("steps");
        const auto ctrl = Qt::ControlModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
        QTest::newRow("box grows and shrinks") << dragThrough({100, 80}, {{400, 300}, {160, 120}, {500, 420}});
        QTest::newRow("box crosses its anchor") << dragThrough({300, 240}, {{500, 400}, {100, 60}, {320, 250}, {290, 400}});
        QTest::newRow("thin boxes") << dragThrough({50, 200}, {{600, 201}, {600, 200}, {51, 460}});
        QTest::newRow("oval") << dragThrough({100, 100}, {{500, 400}, {200, 150}, {40, 20}}, ctrl);
        QTest::newRow("centre and square") << dragThrough({320, 240}, {{420, 300}, {200, 100}}, alt | shift);
        QTest::newRow("oval from the centre") << dragThrough({320, 240}, {{600, 460}, {330, 250}}, ctrl | alt);
        QTest::newRow("beyond the veil's edges") << dragThrough({600, 400}, {{-80, -60}, {700, 520}, {-10, 470}});
        QTest::newRow("one pixel, then a box") << dragThrough({200, 200}, {{200, 200}, {201, 200}, {260, 230}});
        Steps carried = dragThrough({100, 100}, {{300, 200}});
        carried << press(300, 200, Qt::NoModifier, {Space}) << move(350, 260, Qt::NoModifier, {Space})
                << move(420, 300, Qt::NoModifier, {Space}) << move(460, 330) << release(460, 330);
        QTest::newRow("carried with Space, then drawn on") << carried;
        Steps keys = dragThrough({100, 100}, {{300, 200}});
        keys << key(Qt::Key_Right, {Right}) << key(Qt::Key_Down, {Down}, shift) << key(Qt::Key_Right, {Right, Space})
             << key(Qt::Key_Escape) << press(50, 50) << release(50, 50);
        QTest::newRow("arrows, erase, a new shape") << keys;
        QTest::newRow("kinds change within a drag")
            << Steps{press(200, 150),       move(400, 300), move(402, 301, ctrl), move(404, 302, alt),
                     move(406, 303, shift), move(408, 304), release(408, 304)};
    }

    void screenMatchesAWholeRepaint()
    {
        QFETCH(Steps, steps);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            run(steps[i]);
            // Now and then the motions stop long enough for a frame to show.
            if (i % 7 == 6)
                verifyScreenIsWhole(qPrintable(QStringLiteral("step %1").arg(i)));
        }
        verifyScreenIsWhole("the end");
    }

    void aBackdropShowsWhereTheShapeWas()
    {
        QImage picture(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        const QString path = folder.filePath(QStringLiteral("backdrop.png"));
        QVERIFY(picture.save(path));
        veil->AjouImgDeFond(FileRef(path), false);
        QVERIFY(!veil->Backdrop().isNull());
        for (const Step &step : dragThrough({100, 100}, {{500, 400}, {150, 130}}))
            run(step);
        verifyScreenIsWhole("over a backdrop");
    }

    void aColourChangeRedrawsTheShapeAndLaterChangesStayWhole()
    {
        for (const Step &step : dragThrough({100, 100}, {{300, 200}}))
            run(step);
        winMain().WT_RectColor = QColor(0, 0x80, 0);
        veil->update();
        verifyScreenIsWhole("recoloured");
        for (const Step &step : dragThrough({300, 200}, {{120, 400}}))
            run(step);
        verifyScreenIsWhole("drawn again");
    }

    void aPartialRepaintBetweenFramesLeavesNoTrail()
    {
        // Painted at once, then changed again within the frame; meanwhile the window system
        // has part of the veil painted again (as when a window above it goes away).
        run(press(100, 100));
        passTwoFrames();
        run(move(400, 300));
        QCOMPARE(onScreen().pixel(400, 200), qRgb(0x7F, 0x00, 0x7F)); // painted at once
        run(move(300, 250));
        veil->repaint(QRect(0, 0, 200, 200));
        run(release(300, 250));
        verifyScreenIsWhole("after a partial repaint");
    }

    void motionsFasterThanFramesArePaintedOnceAFrameWithFinalReadOuts()
    {
        run(press(100, 100));
        passTwoFrames();
        int paints = 0;
        struct PaintCounter : QObject {
            int &count;
            explicit PaintCounter(int &c) : count(c) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    ++count;
                return false;
            }
        } counter(paints);
        veil->installEventFilter(&counter);
        constexpr int motions = 40;
        for (int i = 1; i <= motions; ++i)
            run(move(100 + 5 * i, 100 + 3 * i));
        // The texts follow every motion at once.
        QCOMPARE(winMain().StTextCoordMouse->text(), QStringLiteral("300, 220"));
        QCOMPARE(winMain().StTextTaillRect->text(), QStringLiteral("201, 121"));
        verifyScreenIsWhole("after the motions");
        veil->removeEventFilter(&counter);
        QVERIFY2(paints < motions / 2, qPrintable(QStringLiteral("%1 paints for %2 motions").arg(paints).arg(motions)));
        run(release(300, 220));
    }
};

VANTREL_APP_TEST_MAIN(VeilPaintTest)
#include "veil_paint_test.moc"
