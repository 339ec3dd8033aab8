// Where the about window opens: centred over the window in front of the application, and over
// the palette when no window is active (as at start-up, before the window manager has activated
// the palette), always on the screen.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "startup_support.h"

#include "app/app.h"
#include "windows/winkey.h"
#include "palette/winmain.h"
#include "windows/wininfos.h"

#include <QScreen>
#include <QtTest>
#include <memory>

class WinInfosPlaceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    QTemporaryDir base;
    AboutSeen about;

    // Opens the about window with nothing active and gives back where it stood.
    static QRect openedPlace()
    {
        QApplication::setActiveWindow(nullptr);
        WinInfos &infos = winInfos();
        infos.show();
        const QRect place = infos.frameGeometry();
        infos.BoutonOk->click();
        return place;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(base.isValid());
        fakes = std::make_unique<FakePlatform>();
        FakeDialogs::install();
        useFoldersUnder(*fakes, base);
        closeAboutWindowWhenShown(about);
        winMain().show(); // the opening, with the first-run about window
        QCOMPARE(about.times, 1);
    }

    void overThePaletteWhenNoWindowIsActive()
    {
        const QRect screen = winMain().screen()->availableGeometry();
        WinMain &palette = winMain();
        palette.move(screen.center() - QPoint(palette.width() / 2, palette.height() / 2) + QPoint(40, 30));
        const QRect place = openedPlace();
        QVERIFY(!QApplication::activeWindow() || QApplication::activeWindow() != &palette);
        QVERIFY2((place.center() - palette.frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("about centre %1,%2 palette centre %3,%4")
                                .arg(place.center().x())
                                .arg(place.center().y())
                                .arg(palette.frameGeometry().center().x())
                                .arg(palette.frameGeometry().center().y())));

        // The palette in the top right-hand corner: as near as the screen allows (give or take
        // the window frame, which only the window manager knows for sure before the window shows).
        palette.move(screen.right() - palette.frameGeometry().width(), screen.top());
        const QRect corner = openedPlace();
        QVERIFY2(screen.adjusted(-4, -4, 4, 4).contains(corner),
                 qPrintable(QStringLiteral("screen %1,%2 %3x%4 about %5,%6 %7x%8")
                                .arg(screen.x())
                                .arg(screen.y())
                                .arg(screen.width())
                                .arg(screen.height())
                                .arg(corner.x())
                                .arg(corner.y())
                                .arg(corner.width())
                                .arg(corner.height())));
        QVERIFY(std::abs(corner.right() - screen.right()) <= 4);
        QVERIFY(std::abs(corner.top() - screen.top()) <= 4);
    }

    void overTheActiveWindow()
    {
        const QRect screen = winMain().screen()->availableGeometry();
        app().WKeyL = static_cast<std::int16_t>(screen.center().x() - 150);
        app().WKeyT = static_cast<std::int16_t>(screen.center().y() - 20);
        WinKey &key = winKey();
        key.show();
        QApplication::setActiveWindow(&key);
        WinInfos &infos = winInfos();
        infos.show();
        const QRect place = infos.frameGeometry();
        infos.BoutonOk->click();
        QVERIFY((place.center() - key.frameGeometry().center()).manhattanLength() <= 2);
        key.close();
    }
};

VANTREL_APP_TEST_MAIN(WinInfosPlaceTest)
#include "wininfos_place_test.moc"
