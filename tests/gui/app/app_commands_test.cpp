// The application object against the real windows: the enabling of the menu items and of the
// commands' controls, the activation gate, the activation events and the menu commands, each of
// which refuses while its item is disabled.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"
#include "shared/settings.h"
#include "shared/event_canvas.h"
#include "windows/winkey.h"
#include "windows/winpref.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using EnablingRules::Command;

namespace {

QStringList enabledCommands()
{
    QStringList names;
    for (std::size_t i = 0; i < EnablingRules::CommandCount; ++i) {
        const QString name = QString::fromLatin1(EnablingRules::commandName(static_cast<Command>(i)));
        if (App::instance().menuBar1().item(name)->isEnabled())
            names << name;
    }
    return names;
}

// The interface free, the windows in their plain state: no shape, veil and capture window hidden,
// no image, no crop frame, capture window behind.
void plainState()
{
    interfaceFreeAfresh();
    winTransp().hide();
    winTransp().MouseDwn = false;
    winTransp().DrapDess = false;
    WinCapt &capture = winCapt();
    capture.hide();
    capture.ImgDest = QImage();
    capture.OrgX = -1;
    capture.OrgY = -1;
    capture.WinCaptFront = false;
}

} // namespace

class AppCommandsTest : public QObject, private FakeHome {
    Q_OBJECT


private slots:
    void initTestCase()
    {
        QVERIFY(installHome());
        App::instance().menuBar1();
    }

    void init() { plainState(); }
    void cleanup()
    {
        QCOMPARE(dialogs->unscripted(), 0);
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

    void busyDisablesEveryItemWhateverTheWindowsHold()
    {
        winTransp().DrapDess = true;
        winCapt().ImgDest = QImage(8, 8, QImage::Format_ARGB32);
        winCapt().WinCaptFront = true;
        const Fncts::BusyScope busy;
        App::instance().Event_EnableMenuItems();
        QCOMPARE(enabledCommands(), QStringList());
        // The standard items are not the application's to switch.
        QVERIFY(App::instance().menuBar1().FichierQuitter()->isEnabled());
    }

    void itemsFollowTheWindows()
    {
        const QStringList always{"FichChoixLoupe", "FichWinKey",    "AppleApropos", "AppleVMaJ",
                                 "AppleDon",       "ApplePrefs",    "CaptSelect",   "CaptFenetr",
                                 "CaptTtEcr",      "CaptTtEcrDiff", "CaptChoiFich", "AideAide"};
        const auto expect = [&always](QStringList more) {
            QStringList all = always + more;
            QStringList ordered;
            for (std::size_t i = 0; i < EnablingRules::CommandCount; ++i) {
                const QString name = QString::fromLatin1(EnablingRules::commandName(static_cast<Command>(i)));
                if (all.contains(name))
                    ordered << name;
            }
            return ordered;
        };

        App::instance().Event_EnableMenuItems();
        QCOMPARE(enabledCommands(), expect({"WinCapt1erPlan"}));

        winCapt().WinCaptFront = true;
        winCapt().ImgDest = QImage(8, 8, QImage::Format_ARGB32);
        winTransp().DrapDess = true;
        App::instance().Event_EnableMenuItems();
        QCOMPARE(enabledCommands(), expect({"EditClear", "CaptEnreg", "CaptEnregSs", "WinCaptMasque"}));

        winTransp().MouseDwn = true; // the shape is being drawn
        App::instance().Event_EnableMenuItems();
        QCOMPARE(enabledCommands(), expect({"CaptEnreg", "CaptEnregSs", "WinCaptMasque"}));
    }

    void controlsFollowTheBusyFlagTheImageAndTheFrame()
    {
        WinMain &palette = winMain();
        WinCapt &capture = winCapt();
        WinPref &prefs = winPref();
        prefs.CheckBoxCaptSon->setChecked(true);
        palette.CheckBoxQtLoupe->setChecked(true);
        palette.CheckBoxLcLoupe->setChecked(false);

        std::optional<Fncts::BusyScope> busy(std::in_place);
        app().EnableMenuBoutons();
        for (QWidget *w :
             {static_cast<QWidget *>(palette.BevButtFront), static_cast<QWidget *>(palette.SliderTransp),
              static_cast<QWidget *>(palette.CheckBoxLcLoupe), static_cast<QWidget *>(capture.PushButtRotD),
              static_cast<QWidget *>(capture.TxtFieldNomSauv), static_cast<QWidget *>(capture.PopMenuTypImg),
              static_cast<QWidget *>(prefs.CheckBoxCaptSon), static_cast<QWidget *>(prefs.PushButt_ChoiDossCapt)})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(palette.CanvSelColRect->isHidden());
        QVERIFY(capture.CanvSelColRect->isHidden());
        // Values are left alone; the help-tag box is not the enabling's.
        QVERIFY(prefs.CheckBoxCaptSon->isChecked());
        QVERIFY(palette.CheckBoxQtLoupe->isChecked());
        QVERIFY(prefs.CheckBoxAffHlpTg->isEnabled());

        busy.reset();
        app().EnableMenuBoutons();
        QVERIFY(palette.BevButtFront->isEnabled());
        QVERIFY(!palette.CanvSelColRect->isHidden());
        QVERIFY(prefs.CheckBoxCaptSon->isEnabled());
        QVERIFY(!palette.CheckBoxQtLoupe->isEnabled()); // its launch box is unticked
        QVERIFY(palette.CheckBoxQtLoupe->isChecked());
        QVERIFY(capture.PushButtRotD->isEnabled());
        QVERIFY(!capture.PushButtSaveFich->isEnabled()); // no image
        QVERIFY(!capture.PushButtCrop->isEnabled());     // no frame

        struct Frame {
            std::int16_t x, y;
            bool shown;
            bool enabled;
        };
        // The frame's other corner stays at (0, 0): an anchor there too makes a frame of no area,
        // which is no frame. An anchor on -1 is a point like any other.
        for (const Frame f :
             {Frame{-1, 5, true, true}, Frame{5, -1, true, true}, Frame{-1, -1, true, true}, Frame{-2, -2, true, true},
              Frame{3, 4, true, true}, Frame{0, 0, true, false}, Frame{3, 4, false, false}}) {
            capture.setCropFrame({f.x, f.y, 0, 0, false, f.shown});
            app().EnableMenuBoutons();
            QCOMPARE(capture.PushButtCrop->isEnabled(), f.enabled);
            QCOMPARE(capture.TxtFieldCrop->isEnabled(), f.enabled);
            QCOMPARE(capture.PushButtEffCadrCrop->isEnabled(), f.enabled);
        }

        capture.ImgDest = QImage(8, 8, QImage::Format_ARGB32);
        palette.CheckBoxLcLoupe->setChecked(true);
        app().EnableMenuBoutons();
        QVERIFY(capture.PushButtSaveFich->isEnabled());
        QVERIFY(palette.CheckBoxQtLoupe->isEnabled());
        QVERIFY(App::instance().menuBar1().CaptEnreg()->isEnabled()); // the items come along
    }

    // A dialog holds the interface busy. Its end applies the enabling again: controls brought up
    // to date meanwhile (a window built behind a start-up notice does so) follow the free
    // interface, and so does one that was left otherwise.
    void theEnablingIsAppliedAgainWhenADialogCloses()
    {
        WinMain &palette = winMain();
        WinPref &prefs = winPref();
        app().EnableMenuBoutons();
        dialogs->answerButton(1, [](const FakeDialogs::Request &) { app().EnableMenuBoutons(); });
        Fncts::MyDialogBox(QStringLiteral("Notice"), QString(), QStringLiteral("OK"), QString(), QString(), 0, nullptr);
        QVERIFY(Fncts::InterfaceFree());
        for (QWidget *w :
             {static_cast<QWidget *>(palette.BevButtFront), static_cast<QWidget *>(palette.BevButtImgFd),
              static_cast<QWidget *>(palette.DisclosTriang), static_cast<QWidget *>(palette.SliderTransp),
              static_cast<QWidget *>(palette.PushButtSelColRect), static_cast<QWidget *>(prefs.PushButt_ChoiDossCapt),
              static_cast<QWidget *>(prefs.CheckBoxAutoUpdt), static_cast<QWidget *>(winCapt().PushButtRotD)})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!palette.CanvSelColRect->isHidden());
        QVERIFY(App::instance().menuBar1().CaptSelect()->isEnabled());

        palette.BevButtFront->setEnabled(false);
        dialogs->answerButton(1);
        Fncts::MyDialogBox(QStringLiteral("Notice"), QString(), QStringLiteral("OK"), QString(), QString(), 0, nullptr);
        QVERIFY(palette.BevButtFront->isEnabled());
    }

    void gateIsLoweredOnlyWhenFoundUpAndTheToggleHandlerNeverRuns()
    {
        QToolButton &toggle = *winMain().BevButtFront;
        app().initProg = false;
        toggle.setChecked(false);
        winTransp().hide();

        // Gate up: the toggle changes, the veil is not shown by its handler, the gate is up again.
        app().initProg = true;
        app().ChgBevButtFront(true);
        QVERIFY(toggle.isChecked());
        QVERIFY(!winTransp().isVisible());
        QVERIFY(app().initProg);

        // The same value: nothing changes.
        app().initProg = false;
        app().ChgBevButtFront(true);
        QVERIFY(toggle.isChecked());
        QVERIFY(!app().initProg);

        // Gate down: the toggle changes and the gate stays down for its caller to raise.
        app().ChgBevButtFront(false);
        QVERIFY(!toggle.isChecked());
        QVERIFY(!app().initProg);
    }

    void activationSwitchesTheFrontFlagAndThePaletteCanvas()
    {
        App::instance().Event_Deactivate();
        QVERIFY(!app().AppIsFront);
        QVERIFY(winMain().CanvAppFront->isEnabled());
        App::instance().Event_Activate();
        QVERIFY(app().AppIsFront);
        // The canvas waits a moment for the click that may have activated the application.
        QVERIFY(winMain().CanvAppFront->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!winMain().CanvAppFront->isEnabled(), 5 * WinMain::FirstClickWaitMs);
    }

    void handlersRefuseWhileTheirItemIsDisabled()
    {
        app().DejaDonne = false;
        const qsizetype urls = fakes->desktop.openedUrls.size();
        const qsizetype asked = dialogs->requests().size();

        // The items were enabled when last refreshed; the busy flag changed since, unannounced,
        // as a dialog or the about window changes it.
        App::instance().Event_EnableMenuItems();
        QVERIFY(App::instance().menuBar1().AppleDon()->isEnabled());
        const Fncts::BusyScope busy;

        // Triggered as a shortcut would, from the item's stored (stale) state.
        for (std::size_t i = 0; i < EnablingRules::CommandCount; ++i)
            App::instance()
                .menuBar1()
                .item(QString::fromLatin1(EnablingRules::commandName(static_cast<Command>(i))))
                ->trigger();
        QVERIFY(App::instance().EditClear_Action());
        QVERIFY(App::instance().AppleDon_Action());
        QVERIFY(App::instance().WinCaptMasque_Action());

        QVERIFY(!app().DejaDonne);
        QCOMPARE(fakes->desktop.openedUrls.size(), urls);
        QCOMPARE(dialogs->requests().size(), asked);
        QVERIFY(!winKeyExists());
        QVERIFY(!winPref().isVisible());
        QVERIFY(!winCapt().isVisible());
    }

    void donationIsRecordedThenThePageOpened()
    {
        app().DejaDonne = false;
        QVERIFY(App::instance().AppleDon_Action());
        QVERIFY(app().DejaDonne);
        QCOMPARE(fakes->desktop.openedUrls.last(), QUrl(Settings::DonationPage));
    }

    void keyCodeWindowOpensThenCloses()
    {
        QVERIFY(!winKeyExists());
        QVERIFY(App::instance().FichWinKey_Action());
        QVERIFY(winKeyExists());
        QTRY_VERIFY(app().WKeyAff);
        QVERIFY(App::instance().FichWinKey_Action());
        QTRY_VERIFY(!winKeyExists());
        QVERIFY(!app().WKeyAff);
    }

    void preferencesOpenThePaletteTriangleAndShow()
    {
        winMain().DisclosTriang->setChecked(false);
        QVERIFY(App::instance().ApplePrefs_Action());
        QVERIFY(winMain().DisclosTriang->isChecked());
        QVERIFY(winPref().isVisible());
        // Already visible: shown where it is.
        winPref().move(winPref().pos() + QPoint(13, 7));
        const QPoint placed = winPref().pos();
        QVERIFY(App::instance().ApplePrefs_Action());
        QCOMPARE(winPref().pos(), placed);
        winPref().hide();
    }

    void captureWindowCommandsShowAndHide()
    {
        QVERIFY(App::instance().WinCapt1erPlan_Action());
        QVERIFY(winCapt().isVisible());
        winCapt().WinCaptFront = true; // as its activation would record
        QVERIFY(App::instance().WinCaptMasque_Action());
        QVERIFY(!winCapt().isVisible());
        // Only while it is in front.
        winCapt().WinCaptFront = false;
        winCapt().show();
        QVERIFY(App::instance().WinCaptMasque_Action());
        QVERIFY(winCapt().isVisible());
        winCapt().hide();
    }

    void helpNotice()
    {
        const qsizetype urls = fakes->desktop.openedUrls.size();
        dialogs->answerButton(2);
        QVERIFY(App::instance().AideAide_Action());
        QCOMPARE(fakes->desktop.openedUrls.size(), urls);
        const platform::MessageRequest asked = dialogs->requestsOf(FakeDialogs::Kind::Message).last().message;
        QVERIFY(asked.message.contains(QStringLiteral("Vantrel")));
        QVERIFY(asked.message.contains(Localisation::Menu_AppleApropos()));
        QVERIFY(!asked.message.contains(QLatin1Char('\r')));
        QCOMPARE(asked.actionCaption, Localisation::Btn_LireAbout());
        QCOMPARE(asked.cancelCaption, Localisation::Btn_Fermer());
        QCOMPARE(asked.alternateCaption, Localisation::Btn_FAQ());
        QVERIFY(!asked.parent);

        // Escape or the close box: neither the about window nor a page.
        dialogs->answerButton(0);
        QVERIFY(App::instance().AideAide_Action());
        QCOMPARE(fakes->desktop.openedUrls.size(), urls);

        dialogs->answerButton(3);
        QVERIFY(App::instance().AideAide_Action());
        QCOMPARE(fakes->desktop.openedUrls.last(), QUrl(Settings::HelpPage));
    }

    void captureCommandsHandOverTheirLetters_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("boxChecked"); // no shadow for a window, the pointer for the screen
        QTest::addColumn<QString>("letters");
        QTest::addColumn<bool>("veil");
        QTest::newRow("selection") << "CaptSelect" << false << "s" << false;
        QTest::newRow("window") << "CaptFenetr" << false << "iw" << false;
        QTest::newRow("window without shadow") << "CaptFenetr" << true << "iow" << false;
        QTest::newRow("screen") << "CaptTtEcr" << false << "" << false;
        QTest::newRow("screen with pointer") << "CaptTtEcr" << true << "C" << false;
        QTest::newRow("screen later") << "CaptTtEcrDiff" << false << "T3" << false;
        QTest::newRow("screen later with pointer") << "CaptTtEcrDiff" << true << "CT3" << false;
        QTest::newRow("veil") << "CaptWinTransp" << false << "" << true;
    }

    void captureCommandsHandOverTheirLetters()
    {
        QFETCH(QString, command);
        QFETCH(bool, boxChecked);
        QFETCH(QString, letters);
        QFETCH(bool, veil);
        app().DossImg = FileRef(base.path());
        winCapt().DrapSauverImg = false;
        winPref().CheckBoxCaptPasOmbre->setChecked(boxChecked);
        winPref().CheckBoxCaptCurseur->setChecked(boxChecked);
        if (veil)
            winTransp().show(); // the veil's command needs the veil on the screen

        emit App::instance().menuBar1().CaptMenu()->aboutToShow();
        App::instance().menuBar1().item(command)->trigger();
        WinMain &palette = winMain();
        palette.TimerAct->stop(); // the screenshot half is not this test's
        QCOMPARE(app().ThrPt1, QStringLiteral("FinCdeShellSCapt"));
        QCOMPARE(app().ThrPt3, letters);
        QCOMPARE(app().ThrPd1, veil);
        QVERIFY(!Fncts::InterfaceFree());

        app().ThrPt1.clear();
        app().ThrPt2.clear();
        app().ThrPt3.clear();
        app().ThrPd1 = app().ThrPd2 = app().ThrPd3 = false;
        winTransp().hide();
    }

    void commandShortcutBeatsTheFocusedTextFieldOnlyWhileEnabled()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new QLineEdit(QStringLiteral("abc"));
        layout->addWidget(field);
        App::instance().menuBar1().attachTo(window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        field->setCursorPosition(0);

        // Busy when the menus were last refreshed, free now: the key still reaches the command.
        {
            const Fncts::BusyScope busy;
            App::instance().Event_EnableMenuItems();
        }
        QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(winKeyExists());
        QCOMPARE(field->text(), QStringLiteral("abc")); // not "delete to the end of the line"
        winKey().close();
        QTRY_VERIFY(!winKeyExists());

        // Busy: the command is off and the key is the text field's.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        field->setCursorPosition(0);
        const Fncts::BusyScope busy;
        QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!winKeyExists());
    }
};

VANTREL_APP_TEST_MAIN(AppCommandsTest)
#include "app_commands_test.moc"
