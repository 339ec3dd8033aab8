// The opening on a first launch: no preferences file.
#include "busy_support.h"
#include "app_test_main.h"
#include "startup_support.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

class WinMainStartupFirstRunTest : public QObject, private StartupHome {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(installStartupHome()); }

    void firstRunShowsTheAboutWindowAndOpensTheGate()
    {
        WinMain &palette = winMain();
        palette.QuitApplication = [](int) { QFAIL("the first run must not quit"); };
        QSignalSpy requests(palette.SocketVerMaJ, &platform::WebFetcher::finished);
        closeAboutWindowWhenShown(about);
        const QDateTime before = QDateTime::currentDateTime();

        palette.show();

        QVERIFY(palette.IsOpened());
        QVERIFY(palette.isVisible());
        // The about window, not the reminder.
        QCOMPARE(about.times, 1);
        QVERIFY(!about.dejaDonneVisible);

        // The shared state starts afresh and the gate is open.
        QVERIFY(!app().DrapOkQuit());
        QVERIFY(app().DateDuJour >= before);
        QCOMPARE(app().ThrPn1, std::int16_t(-1));
        QVERIFY(app().ThrPt1.isEmpty());
        QVERIFY(Fncts::InterfaceFree());
        QVERIFY(app().initProg);
        // A fresh home has no configuration folder: it is made, and no notice is shown.
        QCOMPARE(app().DossierPref, FileRef(fakes->folders.preferencesPath));
        QVERIFY(QFileInfo(fakes->folders.preferencesPath).isDir());
        QVERIFY(dialogs->plainMessages().isEmpty());
        QCOMPARE(palette.TimerAct->interval(), 10);
        QVERIFY(!palette.TimerAct->isActive());

        // Places changed at opening.
        QCOMPARE(palette.SliderTransp->y(), 37);
        QCOMPARE(palette.CanvAppFront->y(), 0);
        QCOMPARE(palette.CanvSelColRect->geometry(), QRect(102, 53, 20, 13));

        // Default colour, placeholder back in the mouse-position label.
        QCOMPARE(palette.WT_RectColor, QColor(0x7F, 0x00, 0x7F));
        QCOMPARE(palette.StTextCoordMouse->text(), Localisation::Txt_Attente());

        // No automatic check: the previous launch defaults to today. The opening asks for the
        // version file before it ends, so nothing is on its way and nothing is due later.
        QVERIFY(Fncts::AlertVerAjour);
        QCOMPARE(requests.size(), 0);
        QCOMPARE(palette.SocketVerMaJ->pending(), 0);
        // Nor was the web module loaded: the network libraries wait for a check.
        QVERIFY(!palette.SocketVerMaJ->moduleTried());
        QVERIFY(!palette.TimerVerMaJ->isActive());
        // A first run takes the Desktop silently.
        QVERIFY(dialogs->requestsOf(FakeDialogs::Kind::Message).isEmpty());
    }

    void laterShowsDoNotOpenAgain()
    {
        WinMain &palette = winMain();
        palette.hide();
        about.times = 0;
        palette.show();
        // The opening runs within the show, about window included; work it might have left
        // for the event loop runs here.
        QCoreApplication::processEvents();
        QVERIFY(palette.isVisible());
        QCOMPARE(about.times, 0);
        // An opening would have moved its controls again.
        QCOMPARE(palette.SliderTransp->y(), 37);
        QCOMPARE(palette.CanvSelColRect->geometry(), QRect(102, 53, 20, 13));
    }
};

VANTREL_APP_TEST_MAIN(WinMainStartupFirstRunTest)
#include "winmain_startup_first_run_test.moc"
