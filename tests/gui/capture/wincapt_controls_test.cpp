// The capture window's layout when resized, its key-down and activation events, the frame
// colour button with its swatch, and the stored frame colour read at start-up.
#include "app_test_main.h"
#include "capture_window_support.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "capture/wincapt.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace capture_test;

class WinCaptControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    FakeDialogs *dialogs = nullptr;

    static QRgb swatchColour(WinCapt &w) { return w.CanvSelColRect->grab().toImage().pixel(5, 5); }

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        startedWindow();
    }

    void theSwatchLiesOnTheColourButton()
    {
        WinCapt &w = winCapt();
        // The swatch sits 4 points in from the button's left, top and right edges and 3 in from
        // its bottom: 209 + 4 = 213, 213 + 28 = 241 = 245 - 4, and 464 + 13 = 477 = 480 - 3.
        QCOMPARE(w.PushButtSelColRect->geometry(), QRect(209, 460, 36, 20));
        QCOMPARE(w.CanvSelColRect->geometry(), QRect(213, 464, 28, 13));
        const QImage swatch = w.CanvSelColRect->grab().toImage();
        // The swatch's corners keep the grey 224 border, and only its inside shows the frame
        // colour. Pixel (5, 5) is inside, which is why swatchColour samples there.
        QCOMPARE(swatch.pixel(0, 0), qRgb(224, 224, 224));
        QCOMPARE(swatch.pixel(27, 12), qRgb(224, 224, 224));
        QCOMPARE(swatch.pixel(5, 5), qRgb(255, 255, 51));
    }

    void resizingMovesTheBottomRowAndGrowsTheCanvas()
    {
        WinCapt &w = winCapt();
        w.show(); // a hidden widget keeps its resize events until it is shown
        // The format and the save button, on a row of their own below the save name, between the
        // margins.
        QCOMPARE(w.Content->minimumSize(), QSize(224, 300));
        // At 710 x 300 the canvas takes the width less two 20-point margins (670). The save
        // button's right edge is 580 + 110 = 690, one margin from 710. The bottom row ends at 280,
        // one margin above 300.
        w.Content->resize(710, 300);
        QCOMPARE(w.CanvImg->geometry(), QRect(20, 20, 670, 194));
        QCOMPARE(w.TxtFieldEch->geometry(), QRect(20, 227, 48, 22));
        QCOMPARE(w.PushButtSaveFich->geometry(), QRect(580, 260, 110, 20));
        QCOMPARE(w.CanvSelColRect->geometry(), QRect(213, 264, 28, 13));
        QCOMPARE(w.LabBlockUI(0)->pos(), QPoint(0, 0));
        // With 100 points more width and 200 more height, the canvas grows by 100 x 200 (770 x
        // 394). The bottom rows move down by 200 (260 to 460, 227 to 427), and the right-aligned
        // controls move right by 100 (580 to 680).
        w.Content->resize(810, 500);
        QCOMPARE(w.CanvImg->geometry(), QRect(20, 20, 770, 394));
        QCOMPARE(w.PushButtSaveFich->pos(), QPoint(680, 460));
        QCOMPARE(w.PopMenuTypImg->pos(), QPoint(606, 460));
        QCOMPARE(w.TxtFieldNomSauv->pos(), QPoint(402, 459));
        QCOMPARE(w.PushButtRotD->pos(), QPoint(647, 428));
        QCOMPARE(w.TxtFieldEch->pos(), QPoint(20, 427));
        // Putting the design size back means the next test starts from the same layout as the
        // first data row.
        w.Content->resize(710, 500);
    }

    // The window sized as on the small monitors it must serve: 1024 x 768 at 100 %, and 1280 x
    // 1024 at 200 % (640 x 512 points, less the window manager's frame), and narrower down to
    // its smallest, each at the smallest height that its width allows.
    void atEverySizeEveryControlIsWholeVisibleClickableAndClear_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::newRow("design, 1024 x 768 at 100 %") << QSize(710, 500);
        QTest::newRow("design, its smallest height") << QSize(710, 300);
        QTest::newRow("1280 x 1024 at 200 %, framed") << QSize(636, 440);
        // Heights in this table step by 32 as the width narrows: 300, 332, 364, 428, 460, 492, and
        // 428 skips one step.
        QTest::newRow("1280 x 1024 at 200 %, its smallest height") << QSize(638, 332);
        QTest::newRow("just under the design width") << QSize(692, 332);
        QTest::newRow("the save controls on a row of their own") << QSize(584, 364);
        QTest::newRow("half the design width") << QSize(400, 364);
        QTest::newRow("two groups a row no more") << QSize(349, 428);
        QTest::newRow("the save controls at their narrowest") << QSize(348, 428);
        QTest::newRow("640 x 1024 at 200 %, framed") << QSize(318, 460);
        QTest::newRow("the smallest") << QSize(224, 492);
    }

    void atEverySizeEveryControlIsWholeVisibleClickableAndClear()
    {
        QFETCH(QSize, content);
        WinCapt &w = winCapt();
        w.show();
        // The window holds more than Content, so its height less Content's gives the rest. Adding
        // that back lets Content reach exactly the size in the row, which the next check confirms.
        const int bar = w.height() - w.Content->height();
        w.resize(content.width(), content.height() + bar);
        QCOMPARE(w.Content->size(), content);

        // ProgBarCalcul is only checked to lie inside, at the end. CanvSelColRect is checked to
        // lie on its button, because it overlaps that button by design.
        const QList<QWidget *> controls{
            w.UpDownArowDpi,       w.UpDownArowDim,      w.TxtFieldEch,      w.UpDownArowEch,  w.PushButtCentrImg,
            w.PushButtCrop,        w.TxtFieldCrop,       w.PushButtSaveFich, w.PopMenuTypImg,  w.TxtFieldNomSauv,
            w.PushButtEffCadrCrop, w.PushButtEchDef,     w.PushButtDpiDef,   w.PushButtDimDef, w.TxtFieldDpi,
            w.TxtFieldDim,         w.PushButtSymAxeH,    w.PushButtSymAxeV,  w.PushButtRotC,   w.PushButtRotD,
            w.PushButtRotG,        w.PushButtSelColRect, w.CanvImg};
        const QRect inside = w.Content->rect();
        for (QWidget *control : controls) {
            const QString what = control->objectName();
            QVERIFY2(control->isVisible(), qPrintable(what));
            // Containment of the whole geometry means no edge is cut off by the window.
            QVERIFY2(inside.contains(control->geometry()), qPrintable(what));
            // What a click at its middle reaches is the control itself (or a part of it).
            QWidget *hit = w.Content->childAt(control->geometry().center());
            QVERIFY2(hit && (hit == control || control->isAncestorOf(hit)), qPrintable(what));
            // Every pair is compared, both ways round, so the failure message names both controls
            // whichever one is reached first.
            for (QWidget *other : controls)
                QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                         qPrintable(what + QStringLiteral(" overlaps ") + other->objectName()));
        }
        // The canvas is never lower than 194, its height at the design's smallest size.
        QVERIFY(w.CanvImg->height() >= 194);
        QVERIFY(w.PushButtSelColRect->geometry().contains(w.CanvSelColRect->geometry()));
        QVERIFY(inside.contains(w.ProgBarCalcul->geometry()));
    }

    void theWindowIsNoSmallerThanItsControlsNeed()
    {
        WinCapt &w = winCapt();
        w.show();
        // A 1 x 1 request is clamped to the smallest width and to the height that width needs: 224
        // x 492.
        w.resize(1, 1);
        QCOMPARE(w.Content->size(), QSize(224, 492)); // eight rows of controls
        const int bar = w.height() - w.Content->height();
        // Widened, it may then be made as low as at the design width.
        w.resize(710, 1);
        QCOMPARE(w.Content->width(), 710);
        w.resize(710, 1);
        QCOMPARE(w.Content->size(), QSize(710, 300));
        // The bar measured earlier is added back so that Content returns to the 500-point design
        // height.
        w.resize(710, 500 + bar);
        QCOMPARE(w.Content->size(), QSize(710, 500));
    }

    void keyDownConsumesEveryKeyButTab()
    {
        WinCapt &w = winCapt();
        // Event_KeyDown returns whether it consumed the key. Tab alone is let through, so focus
        // can move between controls. An empty key string is still consumed.
        QVERIFY(!w.Event_KeyDown(QStringLiteral("\t")));
        for (const QString &key : {QStringLiteral("a"), QStringLiteral("\r"), QString()})
            QVERIFY(w.Event_KeyDown(key));
    }

    void activationFollowsTheWindow()
    {
        WinCapt &w = winCapt();
        // WinCaptFront follows the activate and deactivate events in step, whatever its earlier
        // value.
        w.Event_Activate();
        QVERIFY(w.WinCaptFront);
        w.Event_Deactivate();
        QVERIFY(!w.WinCaptFront);
    }

    void optionShowsTheColourCodeWithoutChangingIt()
    {
        WinCapt &w = winCapt();
        // The fake keyboard's modifiers are read when the click happens, so they must be set
        // before it and cleared after. Otherwise later tests would inherit them.
        fakes->keyboard.modifiersDown = Qt::AltModifier | Qt::ShiftModifier;
        // Each queued answer must be used up; the picker test checks unusedAnswers() at its end.
        // This one answers the code message.
        dialogs->answerButton(1);
        w.PushButtSelColRect->click();
        fakes->keyboard.modifiersDown = {};
        const auto asked = dialogs->requestsOf(FakeDialogs::Kind::Message);
        QCOMPARE(asked.size(), 1);
        // The message gives the colour as "&c" and eight hex digits. In the start-up table, the
        // opaque and the transparent red codes differ only in the last two.
        QCOMPARE(asked.first().message.message, Localisation::Txt_CodeCoul() + QStringLiteral("&cFFFF3300"));
        QCOMPARE(asked.first().message.actionCaption, Localisation::Btn_Ok());
        // An empty cancel caption makes it a one-button message. The frame colour is still the
        // default afterwards, so showing the code changes nothing.
        QVERIFY(asked.first().message.cancelCaption.isEmpty());
        QCOMPARE(w.WC_RectColor, QColor(255, 255, 51));
    }

    void thePickerSetsAnOpaqueColourAndShiftBringsTheDefaultBack()
    {
        WinCapt &w = winCapt();
        // A picker answered with nothing, as when it is cancelled, leaves the colour and raises no
        // message.
        dialogs->answerColor(std::nullopt);
        w.PushButtSelColRect->click();
        QCOMPARE(w.WC_RectColor, QColor(255, 255, 51));
        QVERIFY(dialogs->plainMessages().isEmpty());

        // A colour with alpha 128 raises the transparency message, but the colour is still taken
        // with its alpha dropped. Both the stored colour and the swatch become (0, 128, 255).
        dialogs->answerColor(QColor(0, 128, 255, 128));
        w.PushButtSelColRect->click();
        QCOMPARE(dialogs->plainMessages(),
                 QStringList{QStringLiteral("Error ! Please contact the authors, PushButtSelColText\n"
                                            "Can't select a color with transparency.")});
        QCOMPARE(w.WC_RectColor, QColor(0, 128, 255));
        QCOMPARE(swatchColour(w), qRgb(0, 128, 255));

        // With Shift, the click restores the default colour without asking the picker. This is why
        // no answer is queued for these two clicks.
        fakes->keyboard.modifiersDown = Qt::ShiftModifier;
        w.PushButtSelColRect->click();
        w.PushButtSelColRect->click(); // already the default: the same again
        fakes->keyboard.modifiersDown = {};
        QCOMPARE(w.WC_RectColor, QColor(255, 255, 51));
        QCOMPARE(swatchColour(w), qRgb(255, 255, 51));
        // Zero unused answers shows that every answer queued in this test was consumed by the
        // clicks meant for it.
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

    void theStoredColourIsReadAtStartUp_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("colour");
        // complains says whether one transparency message is expected. Every refused text falls
        // back to the default yellow silently.
        QTest::addColumn<bool>("complains");
        QTest::newRow("opaque red") << "&cFF000000" << QColor(255, 0, 0) << false;
        QTest::newRow("red with transparency") << "&cFF000080" << QColor(255, 0, 0) << true;
        QTest::newRow("missing") << "" << QColor(255, 255, 51) << false;
        QTest::newRow("short") << "&cFF0000" << QColor(255, 255, 51) << false;
        QTest::newRow("not hex") << "&cGG000000" << QColor(255, 255, 51) << false;
    }

    void theStoredColourIsReadAtStartUp()
    {
        QFETCH(QString, stored);
        QFETCH(QColor, colour);
        QFETCH(bool, complains);
        WinCapt &w = winCapt();
        // Messages pile up over the whole run, so only the growth from this row's start is
        // counted.
        const qsizetype before = dialogs->plainMessages().size();
        // InitCoulCapt takes the stored colour from TxtFieldDim's text, so each row's text is
        // placed there before the call.
        w.TxtFieldDim->setText(stored);
        w.InitCoulCapt();
        QCOMPARE(w.WC_RectColor, colour);
        // The swatch is compared with the opaque rgb of the expected colour, because any
        // transparency has been dropped.
        QCOMPARE(swatchColour(w), colour.rgb());
        QCOMPARE(dialogs->plainMessages().size(), before + (complains ? 1 : 0));
        if (complains)
            QCOMPARE(dialogs->plainMessages().last(),
                     QStringLiteral("Error ! Please contact the authors, WinMain.Open - PrefsCharger\n"
                                    "Can't select a color with transparency."));
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 0 x 0")); // the read-out replaces the colour text
    }
};

VANTREL_APP_TEST_MAIN(WinCaptControlsTest)
#include "wincapt_controls_test.moc"
