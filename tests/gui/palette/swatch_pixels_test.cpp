// The colour swatch at 150 %, where its edges fall between pixels: every pixel it is painted on,
// outline included, takes a click for the colour button, through the window's own mouse path.
#include "fake_dialogs.h"
#include "gui_test_main.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "palette/winmain_widgets.h"

#include <QtTest>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global, Qt::MouseButtons state,
                                      Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace {

constexpr qreal Ratio = 1.5;

} // namespace

class SwatchPixelsTest : public QObject, private FakeHome {
    Q_OBJECT

    int timestamp = 0;

    // A click on the window's pixel, handed over as the server does: the pixel divided by the
    // ratio, unrounded.
    void clickPixel(QWindow *window, const QPoint &pixel)
    {
        const QPointF at = QPointF(pixel) / Ratio;
        const QPointF global = window->mapToGlobal(at);
        // Far apart: no two clicks make a double click.
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                            timestamp += 1000);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                            timestamp += 1000);
    }

private slots:
    void initTestCase() { installFakes(); }

    void everyPaintedPixelOpensThePicker()
    {
        WinMain &palette = winMain();
        // As the palette's opening lays them out.
        palette.SliderTransp->move(5, 37);
        palette.CanvAppFront->setGeometry(0, 0, 170, 112);
        palette.CanvSelColRect->setGeometry(102, 53, 20, 13);
        // Shown as a window, without the palette's opening.
        palette.QWidget::setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(&palette));
        QCOMPARE(palette.devicePixelRatioF(), Ratio);
        QWindow *window = palette.windowHandle();

        const QRect painted = palette.CanvSelColRect->paintedPixels();
        // Painted where it says: the shape colour inside, the outline on the outermost pixels.
        const QImage shown = palette.grab().toImage();
        for (const QPoint pixel : {painted.topLeft(), painted.topRight(), painted.bottomLeft(), painted.bottomRight()})
            QCOMPARE(shown.pixelColor(pixel), QColor(224, 224, 224));
        QCOMPARE(shown.pixelColor(painted.center()), palette.WT_RectColor);
        QVERIFY(shown.pixelColor(painted.right() + 1, painted.center().y()) != QColor(224, 224, 224));
        QVERIFY(shown.pixelColor(painted.center().x(), painted.bottom() + 1) != QColor(224, 224, 224));

        for (int y = painted.top(); y <= painted.bottom(); ++y) {
            for (int x = painted.left(); x <= painted.right(); ++x) {
                const qsizetype before = dialogs->requestsOf(FakeDialogs::Kind::Color).size();
                dialogs->answerColor(std::nullopt);
                clickPixel(window, QPoint(x, y));
                QVERIFY2(dialogs->requestsOf(FakeDialogs::Kind::Color).size() == before + 1,
                         qPrintable(QStringLiteral("pixel %1, %2 of %3, %4 to %5, %6")
                                        .arg(x)
                                        .arg(y)
                                        .arg(painted.left())
                                        .arg(painted.top())
                                        .arg(painted.right())
                                        .arg(painted.bottom())));
            }
        }
        palette.QWidget::setVisible(false);
    }
};

VANTREL_GUI_TEST_MAIN(SwatchPixelsTest)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));
    App application(argc, argv);
    application.Event_Open();
    SwatchPixelsTest testObject;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&testObject, argc, argv);
}
#include "swatch_pixels_test.moc"
