// A capture of the veil's area on a desktop of two 1280 x 1024 monitors side by side at ratio 2,
// laid out as Qt lays out such a desktop on X11: 640 x 512 points each, the right-hand one at
// 1280,0. The capture is a whole-screen picture of 2560 x 1024 pixels whose every pixel tells
// where it lies, so a cut is checked pixel for pixel against the place it was taken from.
#include "capture_window_support.h"
#include "fake_dialogs.h"
#include "gui_test_main.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "palette/wintransp.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace capture_test;

namespace {

// The offscreen platform's screen layout: each monitor in pixels, and a logical dpi of 192,
// which Qt turns into a ratio of 2 as it does with Xft.dpi on X11.
constexpr char TwoMonitorsAtRatio2[] = R"({ "screens": [
  { "name": "LEFT", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 192 },
  { "name": "RIGHT", "x": 1280, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 192 } ] })";

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

} // namespace

class WinCaptVeilScreensTest : public QObject, private FakeHome {
    Q_OBJECT


    QString file(const QString &name) const { return base.filePath(name); }

    // Lays the veil as the user left it before the capture: shown on its screen, then hidden by
    // the capture command.
    static void placeVeil(const QRect &frame)
    {
        WinTransp &veil = winTransp();
        veil.show();
        veil.setGeometry(frame);
        QCoreApplication::processEvents();
        veil.hide();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(installHome());
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QVERIFY(screenNamed(QStringLiteral("RIGHT")));
        QCOMPARE(screenNamed(QStringLiteral("RIGHT"))->geometry(), QRect(1280, 0, 640, 512));
        QCOMPARE(screenNamed(QStringLiteral("RIGHT"))->devicePixelRatio(), 2.0);
    }

    void init() { winTransp().SetFullScreen(false); }

    void aWindowVeilIsCutFromItsOwnScreensPixels_data()
    {
        QTest::addColumn<QRect>("veil");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("left monitor") << QRect(100, 50, 400, 300) << "LEFT" << QRect(200, 100, 800, 600);
        QTest::newRow("right monitor") << QRect(1300, 10, 300, 200) << "RIGHT" << QRect(1320, 20, 600, 400);
        QTest::newRow("right monitor, far corner") << QRect(1800, 400, 120, 100) << "RIGHT" << QRect(2320, 800, 240, 200);
    }

    void aWindowVeilIsCutFromItsOwnScreensPixels()
    {
        QFETCH(QRect, veil);
        QFETCH(QString, screen);
        QFETCH(QRect, pixels);
        WinCapt &w = startedWindow();
        placeVeil(veil);
        QCOMPARE(winTransp().screen()->name(), screen);
        const int beepsBefore = fakes->sound.beeps;
        const qsizetype messagesBefore = dialogs->plainMessages().size();

        w.DebutCapt(FileRef(savePng(file(QStringLiteral("screen.png")), pattern(2560, 1024, 144))), true);

        const QImage &cut = w.imgCapt();
        QCOMPARE(cut.size(), pixels.size());
        for (const QPoint at :
             {QPoint(0, 0), QPoint(pixels.width() - 1, 0), QPoint(0, pixels.height() - 1),
              QPoint(pixels.width() - 1, pixels.height() - 1), QPoint(pixels.width() / 2, pixels.height() / 3)})
            QCOMPARE(cut.pixel(at), patternAt(pixels.x() + at.x(), pixels.y() + at.y()));
        QCOMPARE(CaptureView::dpiOfDotsPerMeter(cut.dotsPerMeterX()), std::int16_t(144));
        QCOMPARE(w.coeffDpi(), std::int16_t(2));
        QCOMPARE(w.TxtFieldDpi->text(), QStringLiteral("@2x - 144 x 144"));
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - %1 x %2").arg(pixels.width()).arg(pixels.height()));
        QCOMPARE(fakes->sound.beeps, beepsBefore);
        QCOMPARE(dialogs->plainMessages().size(), messagesBefore);
    }

    void aFullScreenVeilIsCutToTheWholeOfItsScreen()
    {
        WinCapt &w = startedWindow();
        placeVeil(QRect(1400, 100, 300, 200));
        WinTransp &veil = winTransp();
        veil.SetFullScreen(true);
        QVERIFY(veil.geometry().contains(QRect(1280, 0, 640, 512)));

        w.DebutCapt(FileRef(savePng(file(QStringLiteral("full.png")), pattern(2560, 1024, 144))), true);

        QCOMPARE(w.imgCapt().size(), QSize(1280, 1024));
        QCOMPARE(w.imgCapt().pixel(0, 0), patternAt(1280, 0));
        QCOMPARE(w.imgCapt().pixel(1279, 1023), patternAt(2559, 1023));
        QCOMPARE(w.TxtFieldDpi->text(), QStringLiteral("@2x - 144 x 144"));
    }

    // A capture that does not reach the veil (here one of the left monitor alone) would give a
    // picture of nothing: the whole capture stays, with a beep and a message.
    void aVeilOutsideTheCaptureKeepsTheWholeCaptureAndSaysSo()
    {
        WinCapt &w = startedWindow();
        placeVeil(QRect(1300, 10, 300, 200));
        w.DrapSauverImg = true;
        const int beepsBefore = fakes->sound.beeps;
        const qsizetype messagesBefore = dialogs->plainMessages().size();

        w.DebutCapt(FileRef(savePng(file(QStringLiteral("left-only.png")), pattern(1280, 1024, 144))), true);

        QCOMPARE(w.imgCapt().size(), QSize(1280, 1024));
        QCOMPARE(w.imgCapt().pixel(1279, 1023), patternAt(1279, 1023));
        QCOMPARE(qAlpha(w.imgCapt().pixel(640, 512)), 255);
        QVERIFY(!w.ImgDest.isNull());
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 1280 x 1024"));
        QVERIFY(w.DrapSauverImg);
        QCOMPARE(fakes->sound.beeps, beepsBefore + 1);
        QCOMPARE(dialogs->plainMessages().size(), messagesBefore + 1);
        QVERIFY(dialogs->plainMessages().last().contains(QStringLiteral("outside the captured screen")));
    }
};

VANTREL_GUI_TEST_MAIN(WinCaptVeilScreensTest)
{
    QTemporaryDir configDir;
    const QString config = configDir.filePath(QStringLiteral("screens.json"));
    QFile json(config);
    if (!configDir.isValid() || !json.open(QIODevice::WriteOnly) || json.write(TwoMonitorsAtRatio2) < 0)
        return 1;
    json.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    App application(argc, argv);
    application.Event_Open();
    WinCaptVeilScreensTest testObject;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&testObject, argc, argv);
}

#include "wincapt_veil_screens_test.moc"
