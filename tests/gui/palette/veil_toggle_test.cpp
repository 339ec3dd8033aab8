// The palette's veil toggle, the full-screen switch with its size limits, the palette's
// activation against the veil's gate, its keys and the canvas that takes the first click.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/fncts_flags.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>
#include <memory>

class VeilToggleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    WinTransp *veil = nullptr;
    WinMain *palette = nullptr;

    // The toggle set without running its handler, as code sets it.
    void setToggle(bool on)
    {
        const bool gate = app().initProg;
        app().initProg = false;
        palette->BevButtFront->setChecked(on);
        app().initProg = gate;
    }
    // The activation passing from one window to another, told in the order the platform tells
    // it (seen on X11 with openbox and on the offscreen platform alike): the window that gains
    // the activation hears first, the one that lost it second.
    static void handOver(QWidget &from, QWidget &to)
    {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&to, &activate);
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&from, &deactivate);
    }
    static void activateAlone(QWidget &window)
    {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activate);
    }
    // The veil's gate timer fires now, as its period would have it do, when it is armed.
    void fireGateTimer()
    {
        if (!veil->TimerDrapWinT->isActive())
            return;
        veil->TimerDrapWinT->stop();
        veil->TimerDrapWinT_Action();
    }
    // Lets the activation events of a show run their course and the gate open again: what the
    // window system has queued (the activation that a show brings) is delivered now, and the
    // veil's timer that it armed fires at once.
    void settle()
    {
        QCoreApplication::processEvents();
        fireGateTimer();
        QVERIFY(!veil->TimerDrapWinT->isActive());
        app().initProg = true;
    }
    // The veil shown, then made the active window, as a click on it makes it.
    void showActiveVeil()
    {
        veil->setAttribute(Qt::WA_ShowWithoutActivating, true);
        veil->show();
        activateAlone(*veil);
        settle();
    }
    // A mouse button pressed or released over the toggle, as the platform hands it over.
    void mouseOnToggle(QEvent::Type type)
    {
        const QPointF at = QRectF(palette->BevButtFront->rect()).center();
        QMouseEvent event(type, at, palette->BevButtFront->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(palette->BevButtFront, &event);
    }

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        FakeDialogs::install();
        veil = &winTransp();
        palette = &winMain();
    }

    void init()
    {
        veil->hide();
        if (veil->FullScreen())
            palette->ChgtPleinEcr(false);
        veil->setGeometry(40, 50, 300, 200);
        settle();
        fakes->keyboard.modifiersDown = Qt::NoModifier;
        app().AppIsFront = true;
        interfaceFreeAfresh();
        palette->SliderTransp->setValue(60);
        setToggle(false);
    }

    void cleanup() { veil->setAttribute(Qt::WA_ShowWithoutActivating, false); }

    void clickWhileOffShowsTheVeil_data()
    {
        QTest::addColumn<int>("opacity");
        QTest::addColumn<bool>("shown");
        QTest::newRow("below the threshold") << 4 << false;
        QTest::newRow("at the threshold") << 5 << true;
    }

    void clickWhileOffShowsTheVeil()
    {
        QFETCH(int, opacity);
        QFETCH(bool, shown);
        palette->SliderTransp->setValue(opacity);
        palette->BevButtFront->click();
        QCOMPARE(veil->isVisible(), shown);
        QCOMPARE(palette->BevButtFront->isChecked(), shown);
        settle();
        QCOMPARE(palette->BevButtFront->isChecked(), shown);
    }

    void shiftClickWhileOffChangesNothing()
    {
        fakes->keyboard.modifiersDown = Qt::ShiftModifier;
        palette->BevButtFront->click();
        QVERIFY(!palette->BevButtFront->isChecked());
        QVERIFY(!veil->isVisible());
        QVERIFY(!veil->FullScreen());
    }

    void clickWhileOnHidesTheVeil()
    {
        palette->BevButtFront->click();
        QVERIFY(veil->isVisible());
        settle();
        setToggle(true);
        // "Quitter Loupe" ticked but disabled: the magnifier is left alone.
        palette->CheckBoxQtLoupe->setChecked(true);
        palette->CheckBoxQtLoupe->setEnabled(false);
        palette->BevButtFront->click();
        QVERIFY(!veil->isVisible());
        QVERIFY(!palette->BevButtFront->isChecked());
        QVERIFY(fakes->apps.quitted.isEmpty());
        QVERIFY(fakes->processes.calls.isEmpty());
        palette->CheckBoxQtLoupe->setChecked(false);
        palette->CheckBoxQtLoupe->setEnabled(true);
    }

    void shiftClickWhileOnSwitchesFullScreen()
    {
        palette->BevButtFront->click();
        settle();
        setToggle(true);
        fakes->keyboard.modifiersDown = Qt::ShiftModifier;

        palette->BevButtFront->click();
        QVERIFY(veil->FullScreen());
        QVERIFY(palette->BevButtFront->isChecked());
        QVERIFY(veil->isVisible());
        const QRect frame = veil->screen()->geometry();
        QCOMPARE(veil->geometry(), frame);
        QCOMPARE(veil->minimumSize(), frame.size());
        QCOMPARE(veil->maximumSize(), frame.size());
        settle();
        setToggle(true);

        palette->BevButtFront->click();
        QVERIFY(!veil->FullScreen());
        QVERIFY(palette->BevButtFront->isChecked());
        QVERIFY(veil->isVisible());
        QCOMPARE(veil->geometry(), QRect(40, 50, 300, 200));
        QCOMPARE(veil->minimumSize(), QSize(72, 64));
        QCOMPARE(veil->maximumSize(), QSize(32000, 32000));
    }

    void switchToTheCurrentModeOnlyAppliesItsLimits()
    {
        veil->setMinimumSize(100, 100);
        veil->setMaximumSize(500, 500);
        palette->ChgtPleinEcr(false);
        QVERIFY(!veil->FullScreen());
        QCOMPARE(veil->minimumSize(), QSize(72, 64));
        QCOMPARE(veil->maximumSize(), QSize(32000, 32000));
        QCOMPARE(veil->geometry(), QRect(40, 50, 300, 200));

        palette->ChgtPleinEcr(true);
        const QSize screen = veil->size();
        veil->setMinimumSize(72, 64);
        palette->ChgtPleinEcr(true);
        QVERIFY(veil->FullScreen());
        QCOMPARE(veil->minimumSize(), screen);
        QCOMPARE(veil->maximumSize(), screen);
        QVERIFY(veil->windowFlags().testFlag(Qt::FramelessWindowHint));
        palette->ChgtPleinEcr(false);
        QVERIFY(!veil->windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    void paletteActivationWithTheGateOpenBringsTheVeilForward()
    {
        veil->setAttribute(Qt::WA_ShowWithoutActivating, true);
        veil->show();
        settle();
        palette->Event_Activate();
        QVERIFY(veil->isVisible());
        QVERIFY(app().initProg);
    }

    // Another program took the activation from the veil (the toggle went off); the palette's
    // activation brings the veil forward again and the toggle says so.
    void paletteActivationBringsALeftBehindVeilForward_data()
    {
        QTest::addColumn<int>("opacity");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("toggleAfter");
        QTest::newRow("veil in front: toggle on") << 60 << true << true;
        QTest::newRow("below the threshold the toggle stays off") << 3 << true << false;
        QTest::newRow("hidden veil: toggle off") << 60 << false << false;
    }

    void paletteActivationBringsALeftBehindVeilForward()
    {
        QFETCH(int, opacity);
        QFETCH(bool, shown);
        QFETCH(bool, toggleAfter);
        palette->SliderTransp->setValue(opacity);
        showActiveVeil();
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(veil, &deactivate);
        QVERIFY(!palette->BevButtFront->isChecked());
        settle();
        veil->setVisible(shown);
        activateAlone(*palette);
        QCOMPARE(veil->isVisible(), shown);
        QCOMPARE(palette->BevButtFront->isChecked(), toggleAfter);
        QVERIFY(app().initProg);
    }

    // A quick click from the active veil onto the toggle: the palette's activation, the press and
    // the release reach the program in one batch, before the veil's gate timer has had its turn,
    // in any order. The click hides the veil and leaves the toggle off.
    void quickClickFromTheVeilOntoTheToggle_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("activation, press, release") << QStringLiteral("apr");
        QTest::newRow("press, activation, release") << QStringLiteral("par");
        QTest::newRow("press, release, activation") << QStringLiteral("pra");
    }

    void quickClickFromTheVeilOntoTheToggle()
    {
        QFETCH(QString, order);
        showActiveVeil();
        QVERIFY(palette->BevButtFront->isChecked());
        for (const QChar step : order) {
            if (step == u'a')
                handOver(*veil, *palette);
            else
                mouseOnToggle(step == u'p' ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease);
        }
        QVERIFY(!veil->isVisible());
        QVERIFY(!palette->BevButtFront->isChecked());
        // Nothing that was still pending changes that.
        QTRY_VERIFY(app().initProg);
        QVERIFY(!veil->isVisible());
        QVERIFY(!palette->BevButtFront->isChecked());
    }

    void clickFromTheVeilOntoThePalette_data()
    {
        QTest::addColumn<int>("opacity");
        QTest::addColumn<bool>("toggleAfter");
        QTest::newRow("veil brought back, toggle on") << 60 << true;
        QTest::newRow("below the threshold the toggle stays off") << 3 << false;
    }

    void clickFromTheVeilOntoThePalette()
    {
        QFETCH(int, opacity);
        QFETCH(bool, toggleAfter);
        palette->SliderTransp->setValue(opacity);
        showActiveVeil();
        setToggle(true);
        // The palette hears of its activation before the veil hears it lost it; the veil's
        // deactivation still counts first, so the palette undoes it.
        handOver(*veil, *palette);
        QCOMPARE(palette->BevButtFront->isChecked(), toggleAfter);
        QVERIFY(veil->isVisible());
        QVERIFY(veil->TimerDrapWinT->isActive());
        QTRY_VERIFY(app().initProg);
        QCOMPARE(palette->BevButtFront->isChecked(), toggleAfter);

        // The veil's own deactivation has been answered: it does not turn the toggle off later.
        handOver(*palette, *veil);
        settle();
        handOver(*veil, *palette);
        QTRY_VERIFY(app().initProg);
        QCOMPARE(palette->BevButtFront->isChecked(), toggleAfter);
    }

    void oneClickOnTheToggleHidesTheVeilAfterAReadOutWasCopied()
    {
        showActiveVeil();
        QVERIFY(palette->BevButtFront->isChecked());
        // The click on a read-out moves the activation to the palette.
        handOver(*veil, *palette);
        QTRY_VERIFY(app().initProg);
        palette->BevButtFront->click();
        QVERIFY(!veil->isVisible());
        QVERIFY(!palette->BevButtFront->isChecked());
    }

    void theVeilLeavingForAnotherApplicationTurnsTheToggleOff()
    {
        showActiveVeil();
        QVERIFY(palette->BevButtFront->isChecked());
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(veil, &deactivate);
        QVERIFY(!palette->BevButtFront->isChecked());
        QVERIFY(veil->isVisible());
        QTRY_VERIFY(app().initProg);
    }

    void aMinimisedVeilIsRestoredWhenShown()
    {
        veil->show();
        veil->setWindowState(veil->windowState() | Qt::WindowMinimized);
        QVERIFY(veil->isMinimized());
        palette->BevButtFront->click();
        QVERIFY(veil->isVisible());
        QVERIFY(!veil->isMinimized());
        settle();
    }

    void paletteActivationWithTheGateClosedAndNoTimerDoesNothing()
    {
        veil->setAttribute(Qt::WA_ShowWithoutActivating, true);
        veil->show();
        settle();
        app().initProg = false;
        palette->Event_Activate();
        QVERIFY(!palette->BevButtFront->isChecked());
        QVERIFY(!app().initProg);
        app().initProg = true;
    }

    void paletteSwallowsEveryKeyButTab()
    {
        QVERIFY(!palette->Event_KeyDown(QStringLiteral("\t")));
        QVERIFY(palette->Event_KeyDown(QStringLiteral("a")));
        QVERIFY(palette->Event_KeyDown(QStringLiteral("\t\t")));
        QVERIFY(palette->Event_KeyDown(QString()));
    }

    void firstClickOnTheInactivePalette_data()
    {
        QTest::addColumn<bool>("gate");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("shown");
        QTest::newRow("shows the veil") << true << true << false << true;
        QTest::newRow("toggle on: swallowed") << true << true << true << false;
        QTest::newRow("dialog up") << true << false << false << false;
        QTest::newRow("gate closed") << false << true << false << false;
    }

    void firstClickOnTheInactivePalette()
    {
        QFETCH(bool, gate);
        QFETCH(bool, free);
        QFETCH(bool, toggle);
        QFETCH(bool, shown);
        setToggle(toggle);
        app().initProg = gate;
        std::optional<Fncts::BusyScope> busy;
        if (!free)
            busy.emplace();
        QVERIFY(palette->CanvAppFront_MouseDown(-10, 500));
        palette->CanvAppFront_MouseUp(-10, 500);
        QCOMPARE(veil->isVisible(), shown);
        // The veil brought forward is shown on the toggle, even though the palette keeps the
        // activation and the veil's own activation never comes.
        QCOMPARE(palette->BevButtFront->isChecked(), toggle || shown);
        app().initProg = true;
    }

    void theCanvasWaitsForTheClickThatActivatedTheApplication()
    {
        // The application turns active before the press of the click that activated it
        // arrives: the canvas must still be there to take it.
        App::instance().Event_Deactivate();
        QVERIFY(palette->CanvAppFront->isEnabled());
        App::instance().Event_Activate();
        QVERIFY(palette->CanvAppFront->isEnabled());
        QVERIFY(!palette->CanvAppFront->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(palette->CanvAppFront_MouseDown(5, 5));
        palette->CanvAppFront_MouseUp(5, 5);
        QVERIFY(veil->isVisible());
        // Taken: the controls beneath get the next clicks.
        QVERIFY(!palette->CanvAppFront->isEnabled());
        settle();

        // Activated without a click (from the keyboard): the canvas goes by itself.
        App::instance().Event_Deactivate();
        App::instance().Event_Activate();
        QVERIFY(palette->CanvAppFront->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!palette->CanvAppFront->isEnabled(), 5 * WinMain::FirstClickWaitMs);
    }

    void toggleIgnoredWhileTheGateIsClosed()
    {
        app().initProg = false;
        palette->BevButtFront->click();
        QVERIFY(!veil->isVisible());
        app().initProg = true;
    }
};

VANTREL_APP_TEST_MAIN(VeilToggleTest)
#include "veil_toggle_test.moc"
