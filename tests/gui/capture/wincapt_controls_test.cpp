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
        QCOMPARE(w.PushButtSelColRect->geometry(), QRect(209, 460, 36, 20));
        QCOMPARE(w.CanvSelColRect->geometry(), QRect(213, 464, 28, 13));
        const QImage swatch = w.CanvSelColRect->grab().toImage();
        QCOMPARE(swatch.pixel(0, 0), qRgb(224, 224, 224));
        QCOMPARE(swatch.pixel(27, 12), qRgb(224, 224, 224));
        QCOMPARE(swatch.pixel(5, 5), qRgb(255, 255, 51));
    }

    void resizingMovesTheBottomRowAndGrowsTheCanvas()
    {
        WinCapt &w = winCapt();
        w.show(); // a hidden widget keeps its resize events until it is shown
        QCOMPARE(w.Content->minimumSize(), QSize(710, 300));
        w.Content->resize(710, 300);
        QCOMPARE(w.CanvImg->geometry(), QRect(20, 20, 670, 194));
        QCOMPARE(w.TxtFieldEch->geometry(), QRect(20, 227, 48, 22));
        QCOMPARE(w.PushButtSaveFich->geometry(), QRect(580, 260, 110, 20));
        QCOMPARE(w.CanvSelColRect->geometry(), QRect(213, 264, 28, 13));
        QCOMPARE(w.LabBlockUI(0)->pos(), QPoint(0, 0));
        w.Content->resize(810, 500);
        QCOMPARE(w.CanvImg->geometry(), QRect(20, 20, 770, 394));
        QCOMPARE(w.PushButtSaveFich->pos(), QPoint(680, 460));
        QCOMPARE(w.PopMenuTypImg->pos(), QPoint(606, 460));
        QCOMPARE(w.TxtFieldNomSauv->pos(), QPoint(402, 459));
        QCOMPARE(w.PushButtRotD->pos(), QPoint(647, 428));
        QCOMPARE(w.TxtFieldEch->pos(), QPoint(20, 427));
        w.Content->resize(710, 500);
    }

    void keyDownConsumesEveryKeyButTab()
    {
        WinCapt &w = winCapt();
        QVERIFY(!w.Event_KeyDown(QStringLiteral("\t")));
        for (const QString &key : {QStringLiteral("a"), QStringLiteral("\r"), QString()})
            QVERIFY(w.Event_KeyDown(key));
    }

    void activationFollowsTheWindow()
    {
        WinCapt &w = winCapt();
        w.Event_Activate();
        QVERIFY(w.WinCaptFront);
        w.Event_Deactivate();
        QVERIFY(!w.WinCaptFront);
    }

    void optionShowsTheColourCodeWithoutChangingIt()
    {
        WinCapt &w = winCapt();
        fakes->keyboard.modifiersDown = Qt::AltModifier | Qt::ShiftModifier;
        dialogs->answerButton(1);
        w.PushButtSelColRect->click();
        fakes->keyboard.modifiersDown = {};
        const auto asked = dialogs->requestsOf(FakeDialogs::Kind::Message);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().message.message, Localisation::Txt_CodeCoul() + QStringLiteral("&cFFFF3300"));
        QCOMPARE(asked.first().message.actionCaption, Localisation::Btn_Ok());
        QVERIFY(asked.first().message.cancelCaption.isEmpty());
        QCOMPARE(w.WC_RectColor, QColor(255, 255, 51));
    }

    void thePickerSetsAnOpaqueColourAndShiftBringsTheDefaultBack()
    {
        WinCapt &w = winCapt();
        dialogs->answerColor(std::nullopt);
        w.PushButtSelColRect->click();
        QCOMPARE(w.WC_RectColor, QColor(255, 255, 51));
        QVERIFY(dialogs->plainMessages().isEmpty());

        dialogs->answerColor(QColor(0, 128, 255, 128));
        w.PushButtSelColRect->click();
        QCOMPARE(dialogs->plainMessages(), QStringList{QStringLiteral("Error ! Please contact the authors, PushButtSelColText\n"
                                                                      "Can't select a color with transparency.")});
        QCOMPARE(w.WC_RectColor, QColor(0, 128, 255));
        QCOMPARE(swatchColour(w), qRgb(0, 128, 255));

        fakes->keyboard.modifiersDown = Qt::ShiftModifier;
        w.PushButtSelColRect->click();
        w.PushButtSelColRect->click(); // already the default: the same again
        fakes->keyboard.modifiersDown = {};
        QCOMPARE(w.WC_RectColor, QColor(255, 255, 51));
        QCOMPARE(swatchColour(w), qRgb(255, 255, 51));
        QCOMPARE(dialogs->unusedAnswers(), 0);
    }

    void theStoredColourIsReadAtStartUp_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("colour");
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
        const qsizetype before = dialogs->plainMessages().size();
        w.TxtFieldDim->setText(stored);
        w.InitCoulCapt();
        QCOMPARE(w.WC_RectColor, colour);
        QCOMPARE(swatchColour(w), colour.rgb());
        QCOMPARE(dialogs->plainMessages().size(), before + (complains ? 1 : 0));
        if (complains)
            QCOMPARE(dialogs->plainMessages().last(), QStringLiteral("Error ! Please contact the authors, WinMain.Open - PrefsCharger\n"
                                                                     "Can't select a color with transparency."));
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 0 x 0")); // the read-out replaces the colour text
    }
};

VANTREL_APP_TEST_MAIN(WinCaptControlsTest)
#include "wincapt_controls_test.moc"
