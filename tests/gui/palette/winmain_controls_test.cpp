// The palette as made: its controls, texts, help tags and places; the disclosure triangle; the
// read-out labels' click; the help tags blanked and put back.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"
#include "shared/shown_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include <memory>

namespace {

// A stored help tag as the user reads it: LF line breaks, keys named as this keyboard prints them.
QString lf(QString text) { return ShownText::of(std::move(text)); }

} // namespace

// One palette from winMain() serves every slot, so the slots run in declaration order and state
// carries between them. installFakes, fakes and dialogs are used unqualified and are not declared
// in this class.
class WinMainControlsTest : public QObject, private FakeHome {
    Q_OBJECT

private slots:
    // The fakes are installed once, before any slot reaches the palette.
    void initTestCase() { installFakes(); }

    // Each row gives a control's object name, its geometry inside Content, its text and its help
    // tag. Tags passed through lf are compared as the user reads them, while the others are
    // compared exactly as stored. The four read-outs start with the localised waiting text.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("helpTag");

        const QString waiting = Localisation::Txt_Attente();
        QTest::newRow("PushButtSelColRect")
            << "PushButtSelColRect" << QRect(100, 53, 24, 16) << QString() << lf(Localisation::Btn_SelCoul_HT());
        QTest::newRow("BevButtImgFd") << "BevButtImgFd" << QRect(15, 1, 12, 12) << QStringLiteral("⎈")
                                      << lf(Localisation::Btn_ImgFond_HT());
        QTest::newRow("BevButtFront") << "BevButtFront" << QRect(2, 1, 12, 12) << QStringLiteral("[ ]")
                                      << lf(Localisation::Btn_AppFront_HT());
        QTest::newRow("SliderTransp") << "SliderTransp" << QRect(5, 39, 120, 23) << QString()
                                      << Localisation::SliderTransp_HT();
        QTest::newRow("StTextCoordMouse") << "StTextCoordMouse" << QRect(30, 5, 66, 14) << waiting << QString();
        QTest::newRow("StTextPCentTransp") << "StTextPCentTransp" << QRect(139, 39, 26, 14) << waiting << QString();
        QTest::newRow("StTextTaillRect") << "StTextTaillRect" << QRect(99, 5, 66, 14) << waiting
                                         << Localisation::StTxtTaillRect_HT();
        QTest::newRow("DisclosTriang") << "DisclosTriang" << QRect(2, 14, 18, 18) << QString() << QString();
        QTest::newRow("CheckBoxLcLoupe") << "CheckBoxLcLoupe" << QRect(5, 65, 152, 20) << Localisation::ChBoxLcLoupe()
                                         << lf(Localisation::ChBoxLcLoupe_HT());
        QTest::newRow("StTextDiagRect") << "StTextDiagRect" << QRect(99, 19, 66, 14) << waiting
                                        << Localisation::StTxtDiagRect_HT();
        QTest::newRow("StTextAngRect") << "StTextAngRect" << QRect(30, 19, 66, 14) << waiting
                                       << Localisation::StTxtAngRect_HT();
        QTest::newRow("CheckBoxQtLoupe") << "CheckBoxQtLoupe" << QRect(18, 85, 139, 20) << Localisation::ChBoxQtLoupe()
                                         << Localisation::ChBoxQtLoupe_HT();
        QTest::newRow("CanvAppFront") << "CanvAppFront" << QRect(0, 104, 170, 112) << QString() << QString();
        QTest::newRow("CanvSelColRect") << "CanvSelColRect" << QRect(129, 50, 31, 17) << QString() << QString();
    }

    // Only direct children of Content are searched, so a deeper widget with the same name cannot
    // match.
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(QString, text);
        QFETCH(QString, helpTag);

        QWidget *control = winMain().Content->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->geometry(), bounds);
        QCOMPARE(control->toolTip(), helpTag);
        // Labels must also be plain text and centred; buttons have their text checked; any other
        // control is checked only for geometry and tag.
        if (auto *label = qobject_cast<QLabel *>(control)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->alignment(), Qt::AlignCenter);
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            QCOMPARE(button->text(), text);
        }
    }

    // The palette is a tool window that stays on top, has no minimise button and has content of
    // 170 x 112.
    void madeInOrderWithDesignValues()
    {
        WinMain &palette = winMain();
        QCOMPARE(palette.windowTitle(), QStringLiteral("Vantrel"));
        QVERIFY(palette.windowFlags().testFlag(Qt::Tool));
        QVERIFY(palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!palette.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(palette.Content->size(), QSize(170, 112));

        // Creation order is stacking order: each control lies above those made before it.
        const QStringList order{QStringLiteral("PushButtSelColRect"), QStringLiteral("BevButtImgFd"),
                                QStringLiteral("BevButtFront"),       QStringLiteral("SliderTransp"),
                                QStringLiteral("StTextCoordMouse"),   QStringLiteral("StTextPCentTransp"),
                                QStringLiteral("StTextTaillRect"),    QStringLiteral("DisclosTriang"),
                                QStringLiteral("CheckBoxLcLoupe"),    QStringLiteral("StTextDiagRect"),
                                QStringLiteral("StTextAngRect"),      QStringLiteral("CheckBoxQtLoupe"),
                                QStringLiteral("CanvAppFront"),       QStringLiteral("CanvSelColRect")};
        // children() keeps insertion order, and the whole list is compared, so a missing, extra or
        // moved child fails.
        QStringList made;
        for (QObject *child : palette.Content->children())
            made.append(child->objectName());
        QCOMPARE(made, order);

        // Made silently: the toggle on, the triangle open, the slider at 1, the boxes unticked,
        // and no handler ran, so the palette was not opened and the veil was not asked for.
        QVERIFY(palette.BevButtFront->isCheckable() && palette.BevButtFront->isChecked());
        QVERIFY(palette.DisclosTriang->isChecked());
        QCOMPARE(palette.SliderTransp->minimum(), 0);
        QCOMPARE(palette.SliderTransp->maximum(), 100);
        QCOMPARE(palette.SliderTransp->value(), 1);
        QCOMPARE(palette.SliderTransp->singleStep(), 1);
        QCOMPARE(palette.SliderTransp->pageStep(), 20);
        QVERIFY(palette.SliderTransp->hasTracking());
        QVERIFY(!palette.CheckBoxLcLoupe->isChecked());
        QVERIFY(!palette.CheckBoxQtLoupe->isChecked());
        QVERIFY(!palette.IsOpened());
        QVERIFY(!palette.isVisible());
        QVERIFY(!palette.CanvAppFront->isEnabled());
        QVERIFY(palette.CanvAppFront->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The swatch takes its clicks, for the colour button beneath it.
        QVERIFY(!palette.CanvSelColRect->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(palette.BevButtFront->focusPolicy(), Qt::NoFocus);
        QCOMPARE(palette.BevButtImgFd->focusPolicy(), Qt::NoFocus);
        QCOMPARE(palette.DisclosTriang->focusPolicy(), Qt::NoFocus);

        // The three timers are off, single-shot, with their design periods.
        for (auto [timer, period] :
             {std::pair{palette.TimerVerMaJ, 1}, std::pair{palette.TimerQuit, 10}, std::pair{palette.TimerAct, 10}}) {
            QVERIFY(!timer->isActive());
            QVERIFY(timer->isSingleShot());
            QCOMPARE(timer->interval(), period);
        }

        // The blocking label: member 0 at the top-left corner, hidden, with the palette's tab index.
        ::LabBlockUI *member0 = palette.LabBlockUI(0);
        QVERIFY(member0);
        QVERIFY(!member0->isVisible());
        // The blocking label's tab index is 15.
        QCOMPARE(member0->tabIndex(), 15);
        QVERIFY(palette.MenuBar);
    }

    // Folding shrinks Content and the CanvAppFront canvas together to 34 pixels high while the
    // width stays at 170. Unfolding restores 112, so the triangle is left open as it was built.
    void disclosureTriangleFoldsAndUnfolds()
    {
        WinMain &palette = winMain();
        palette.DisclosTriang->setChecked(false);
        QCOMPARE(palette.Content->height(), 34);
        QCOMPARE(palette.CanvAppFront->height(), 34);
        QCOMPARE(palette.Content->width(), 170);
        palette.DisclosTriang->setChecked(true);
        QCOMPARE(palette.Content->height(), 112);
        QCOMPARE(palette.CanvAppFront->height(), 112);
    }

    // The read-outs are 66 x 14. A release at x = 66 or y = 14 still copies, so the hit test
    // includes the far edges, while -1 or 67 falls outside.
    void readOutClickCopiesItsText_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("copies");
        QTest::newRow("inside") << 10 << 5 << true;
        QTest::newRow("right edge, one past the last column") << 66 << 5 << true;
        QTest::newRow("bottom edge") << 10 << 14 << true;
        QTest::newRow("left of it") << -1 << 5 << false;
        QTest::newRow("above it") << 10 << -1 << false;
        QTest::newRow("beyond the right edge") << 67 << 5 << false;
    }

    // The flag is a reference into the palette, so the test reads its live value. It is set by the
    // press and cleared by any release, and only a release inside the label copies the text and
    // plays one Bip.
    void readOutClickCopiesItsText()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, copies);
        WinMain &palette = winMain();
        struct Case {
            ReadOutLabel *label;
            bool &flag;
        };
        for (Case c :
             {Case{palette.StTextTaillRect, palette.OnStxtTaillRect}, Case{palette.StTextDiagRect, palette.OnStxtDiagRect},
              Case{palette.StTextAngRect, palette.OnStxtAngRect}}) {
            // The label's own name is put into the text so that each copy is told apart, and the
            // clipboard is primed so that a missing copy shows as "before".
            const QString shown = c.label->objectName() + QStringLiteral(" 12, 34");
            c.label->setText(shown);
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            const int bipsBefore = fakes->sound.playCount(platform::SoundId::Bip);

            QTest::mousePress(c.label, Qt::LeftButton, {}, QPoint(10, 5));
            QVERIFY(c.flag);
            QTest::mouseRelease(c.label, Qt::LeftButton, {}, QPoint(x, y));
            QVERIFY(!c.flag);
            QCOMPARE(QGuiApplication::clipboard()->text(), copies ? shown : QStringLiteral("before"));
            QCOMPARE(fakes->sound.playCount(platform::SoundId::Bip), bipsBefore + (copies ? 1 : 0));
            // Each label gets the waiting text back for later slots.
            c.label->setText(Localisation::Txt_Attente());
        }
    }

    // The handler is called with no press before it, so the pressed flag stays false and no Bip is
    // played.
    void releaseWithoutPressDoesNothing()
    {
        WinMain &palette = winMain();
        const int bipsBefore = fakes->sound.playCount(platform::SoundId::Bip);
        palette.StTextTaillRect_MouseUp(5, 5);
        QCOMPARE(fakes->sound.playCount(platform::SoundId::Bip), bipsBefore);
    }

    // Must run last of the palette's own checks: the first call fills the remembered lists.
    void helpTagsBlankedAndRestoredExactly()
    {
        // The designed tags are read before any blanking. The fifteenth control must be the
        // blocking label LabBlockUI0.
        WinMain &palette = winMain();
        QList<QPair<QString, QString>> designed;
        for (const HelpTags::Control &control : palette.VisualControls())
            designed.append({control.name, control.widget->toolTip()});
        QVERIFY(designed.size() >= 15);
        QCOMPARE(designed.at(14).first, QStringLiteral("LabBlockUI0"));

        // First call, help tags off: a name passed now is ignored; every tag blanked.
        app().AffHelpTag = false;
        palette.AffMasqHelpTag(QStringLiteral("SliderTransp"), QStringLiteral("ignored"));
        for (const HelpTags::Control &control : palette.VisualControls())
            QVERIFY2(control.widget->toolTip().isEmpty(), qPrintable(control.name));

        // On again: each control shows exactly its own tag, also those made after the HTTP
        // client and a timer; those that had none stay without one.
        app().AffHelpTag = true;
        palette.AffMasqHelpTag({}, {});
        QList<QPair<QString, QString>> restored;
        for (const HelpTags::Control &control : palette.VisualControls())
            restored.append({control.name, control.widget->toolTip()});
        // The pairs must match in order as well as in content.
        QCOMPARE(restored, designed);
        QCOMPARE(palette.CheckBoxQtLoupe->toolTip(), Localisation::ChBoxQtLoupe_HT());
        QVERIFY(palette.CanvAppFront->toolTip().isEmpty());

        // A tag changed meanwhile is put back by the next call with an empty name.
        palette.SliderTransp->setToolTip(QStringLiteral("changed"));
        palette.AffMasqHelpTag({}, {});
        QCOMPARE(palette.SliderTransp->toolTip(), Localisation::SliderTransp_HT());

        // An unknown name: the message, nothing changes.
        const qsizetype plainBefore = dialogs->plainMessages().size();
        palette.AffMasqHelpTag(QStringLiteral("NoSuchControl"), QStringLiteral("x"));
        QCOMPARE(dialogs->plainMessages().size(), plainBefore + 1);
        QCOMPARE(dialogs->plainMessages().last(),
                 QStringLiteral("Error ! Please contact the authors, AffMasqHelpTag :\nNoSuchControl\niNbre = -1"));

        // A name replaced while tags are off and the tag is empty: no message; shown once on.
        app().AffHelpTag = false;
        palette.AffMasqHelpTag({}, {});
        // The lower-case name still finds DisclosTriang, since no message is added and "Plier"
        // appears once the tags are on again.
        palette.AffMasqHelpTag(QStringLiteral("disclostriang"), QStringLiteral("Plier"));
        QCOMPARE(dialogs->plainMessages().size(), plainBefore + 1);
        QVERIFY(palette.DisclosTriang->toolTip().isEmpty());
        app().AffHelpTag = true;
        palette.AffMasqHelpTag({}, {});
        QCOMPARE(palette.DisclosTriang->toolTip(), QStringLiteral("Plier"));

        // Tags off but a tag was set behind the routine's back: the second message.
        app().AffHelpTag = false;
        palette.AffMasqHelpTag({}, {});
        palette.BevButtFront->setToolTip(QStringLiteral("stray"));
        palette.AffMasqHelpTag(QStringLiteral("BevButtFront"), QStringLiteral("new"));
        // The message quotes the control's name and the stray tag. The replacement is stored all
        // the same, and "new" appears once the tags are back on.
        QCOMPARE(dialogs->plainMessages().last(), QStringLiteral("Error ! Please contact the authors, AffMasqHelpTag :\n"
                                                                 "BevButtFront' helptag should be empty '' :\n'stray'"));
        app().AffHelpTag = true;
        palette.AffMasqHelpTag({}, {});
        QCOMPARE(palette.BevButtFront->toolTip(), QStringLiteral("new"));
    }
};

VANTREL_APP_TEST_MAIN(WinMainControlsTest)
#include "winmain_controls_test.moc"
