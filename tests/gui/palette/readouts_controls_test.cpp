// The palette's shape-colour button and swatch, backdrop button and transparency slider.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The colour that Shift restores. The Option cases expect its code as "&c7F007F00": red, green and
// blue as two hex digits each, then "00".
const QColor DefaultColour(0x7F, 0x00, 0x7F);

} // namespace

// FakeHome gives the fakes and the dialogs that the cases drive. Requests pile up across the
// cases, so each case counts them before it acts and compares afterwards.
class ReadoutsControlsTest : public QObject, private FakeHome {
    Q_OBJECT

    QString picture;

    // Counts every request of one kind that the fake dialogs have recorded so far.
    qsizetype asked(FakeDialogs::Kind kind) const { return dialogs->requestsOf(kind).size(); }

private slots:
    void initTestCase()
    {
        // Installs a fake home with only a pictures folder. That folder is where the backdrop
        // tests start the open dialog.
        QVERIFY(installHome({&FakeFolders::picturesPath}));
        picture = QDir(fakes->folders.picturesPath).filePath(QStringLiteral("backdrop.png"));
        // An 8 by 6 picture is written once for all cases. backdropChosenInTheDialog checks that
        // size on the veil's backdrop after loading it.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(picture));
    }

    void init()
    {
        fakes->keyboard.modifiersDown = {};
        // The gate is opened so that button and slider handlers run.
        // gateDownIgnoresBackdropButtonAndSlider lowers it on purpose.
        app().initProg = true;
        app().DrapDlgBox = false;
        interfaceFreeAfresh();
        // A known non-default colour. The picker case expects it as the picker's starting colour,
        // and the swatch case expects it as the fill.
        winMain().WT_RectColor = QColor(10, 20, 30);
    }

    void optionShowsTheColourCode_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Option alone and Option with Shift both lead to the code message and never to the
        // picker.
        QTest::newRow("Option") << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Option and Shift") << (Qt::AltModifier | Qt::ShiftModifier);
    }

    void optionShowsTheColourCode()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // Set to the default so that the expected code is known in advance.
        winMain().WT_RectColor = DefaultColour;
        fakes->keyboard.modifiersDown = modifiers;
        const qsizetype colours = asked(FakeDialogs::Kind::Color);
        // Queues the answer for the message box. cleanupTestCase fails if a queued answer goes
        // unused.
        dialogs->answerButton(1);

        winMain().PushButtSelColRect->click();

        // constLast picks the newest message request, because earlier cases may have left others.
        const platform::MessageRequest shown = dialogs->requestsOf(FakeDialogs::Kind::Message).constLast().message;
        QCOMPARE(shown.message, Localisation::Txt_CodeCoul() + QStringLiteral("&c7F007F00"));
        QVERIFY(shown.explanation.isEmpty());
        QCOMPARE(shown.actionCaption, Localisation::Btn_Ok());
        QVERIFY(shown.cancelCaption.isEmpty());
        QVERIFY(shown.alternateCaption.isEmpty());
        QCOMPARE(shown.icon, 0);
        QVERIFY(!shown.parent);
        QCOMPARE(winMain().WT_RectColor, DefaultColour);
        // The colour count is unchanged, so no picker was opened.
        QCOMPARE(asked(FakeDialogs::Kind::Color), colours);
    }

    void shiftRestoresTheDefaultColour()
    {
        fakes->keyboard.modifiersDown = Qt::ShiftModifier;
        // All request kinds are counted, which shows that a Shift click opens no dialog of any
        // sort.
        const qsizetype requests = dialogs->requests().size();
        winMain().PushButtSelColRect->click();
        QCOMPARE(winMain().WT_RectColor, DefaultColour);
        QCOMPARE(dialogs->requests().size(), requests);
        // Already the default: stays so.
        winMain().PushButtSelColRect->click();
        QCOMPARE(winMain().WT_RectColor, DefaultColour);
    }

    void pickerChoosesTheColour_data()
    {
        // An empty optional stands for a cancelled picker. The current colour (10, 20, 30) then
        // stays.
        QTest::addColumn<std::optional<QColor>>("answer");
        QTest::addColumn<QColor>("expected");
        QTest::addColumn<bool>("warned");
        QTest::newRow("opaque colour") << std::optional<QColor>(QColor(200, 100, 50)) << QColor(200, 100, 50) << false;
        QTest::newRow("cancelled") << std::optional<QColor>() << QColor(10, 20, 30) << false;
        // A colour with alpha 127 keeps its red, green and blue but becomes opaque, and a plain
        // error message is shown once.
        QTest::newRow("with transparency") << std::optional<QColor>(QColor(1, 2, 3, 127)) << QColor(1, 2, 3) << true;
    }

    void pickerChoosesTheColour()
    {
        QFETCH(std::optional<QColor>, answer);
        QFETCH(QColor, expected);
        QFETCH(bool, warned);
        const qsizetype plain = asked(FakeDialogs::Kind::Plain);
        // Queued before the click, so the picker opened by the click takes this answer.
        dialogs->answerColor(answer);

        winMain().PushButtSelColRect->click();

        const FakeDialogs::Request picker = dialogs->requestsOf(FakeDialogs::Kind::Color).constLast();
        QCOMPARE(picker.initialColor, QColor(10, 20, 30));
        QCOMPARE(picker.text, Localisation::Txt_SelectCoul());
        QCOMPARE(winMain().WT_RectColor, expected);
        // Every row ends with a fully opaque colour.
        QCOMPARE(winMain().WT_RectColor.alpha(), 255);
        // The plain count grows by one only in the row that warns.
        QCOMPARE(asked(FakeDialogs::Kind::Plain), plain + (warned ? 1 : 0));
        if (warned)
            QCOMPARE(dialogs->plainMessages().constLast(),
                     QStringLiteral("Error ! Please contact the authors, PushButtSelColText\n"
                                    "Can't select a color with transparency."));
    }

    void swatchShowsTheColourWithAnOutline()
    {
        WinMain &palette = winMain();
        // Resized so that the centre and the four corners are known pixels: (10, 6) is the centre
        // and (19, 12) the far corner.
        palette.CanvSelColRect->resize(20, 13);
        const QImage shown = palette.CanvSelColRect->grab().toImage();
        QCOMPARE(shown.size(), QSize(20, 13));
        QCOMPARE(shown.pixelColor(10, 6), QColor(10, 20, 30));
        for (const QPoint corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 12), QPoint(19, 12)})
            QCOMPARE(shown.pixelColor(corner), QColor(224, 224, 224));
        // One pixel in from the corner is already the fill, so the outline there is one pixel
        // wide.
        QCOMPARE(shown.pixelColor(1, 1), QColor(10, 20, 30));
    }

    // The swatch lies on the colour button's face, above the slider's lower rows and the check
    // box's top row: wherever it is hit, the click is the button's, or the front canvas's while
    // that takes the palette's first click.
    void swatchClicksGoWhereTheButtonsWould_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("firstClick");
        QTest::addColumn<bool>("picker");
        // The points are in Content's coordinates. All lie in the swatch's rectangle: x 102 to
        // 121, y 53 to 65. For example, (104, 65) is on its last row.
        for (const auto &[name, at] :
             {std::pair{"over the slider", QPoint(103, 53)}, std::pair{"slider's last row", QPoint(120, 59)},
              std::pair{"over the button alone", QPoint(111, 62)}, std::pair{"over the check box", QPoint(104, 65)}}) {
            // Each point gives two rows. Without the first click the picker opens; with it,
            // nothing is asked.
            QTest::addRow("%s", name) << at << false << true;
            QTest::addRow("%s, first click", name) << at << true << false;
        }
    }

    void swatchClicksGoWhereTheButtonsWould()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, firstClick);
        QFETCH(bool, picker);
        WinMain &palette = winMain();
        // As the palette's opening lays them out.
        palette.SliderTransp->move(5, 37);
        palette.CanvAppFront->setGeometry(0, 0, 170, 112);
        palette.CanvSelColRect->setGeometry(102, 53, 20, 13);
        palette.CanvSelColRect->show();
        // With the veil shown, the front canvas keeps its click and does nothing else.
        app().ChgBevButtFront(true);
        // The front canvas is enabled only in the first-click rows.
        palette.CanvAppFront->setEnabled(firstClick);
        // Disables the canvas again even when a failed comparison leaves the case early.
        const auto resetCanvas = qScopeGuard([&palette] { palette.CanvAppFront->setEnabled(false); });
        // A cancelled answer is queued only when a picker is expected. Otherwise it would be left
        // unused and cleanupTestCase would fail.
        if (picker)
            dialogs->answerColor(std::nullopt);

        // Confirms the swatch is the topmost widget at the point, so the click really lands on it.
        QCOMPARE(palette.Content->childAt(at), palette.CanvSelColRect);
        const qsizetype before = asked(FakeDialogs::Kind::Color);
        // mapFrom turns the Content point into the swatch's own coordinates. For example, (103,
        // 53) becomes (1, 0).
        QTest::mouseClick(palette.CanvSelColRect, Qt::LeftButton, {}, palette.CanvSelColRect->mapFrom(palette.Content, at));
        QCOMPARE(asked(FakeDialogs::Kind::Color), before + (picker ? 1 : 0));
    }

    void backdropChosenInTheDialog()
    {
        WinMain &palette = winMain();
        // The remembered backdrop is the pictures folder itself, and the dialog is expected to
        // start there.
        palette.ImgFondElt = FileRef(fakes->folders.picturesPath);
        app().ChgBevButtFront(true);
        bool flaggedWhileUp = false;
        // The callback runs while the fake dialog is up and records DrapDlgBox at that moment.
        dialogs->answerPath(picture,
                            [&flaggedWhileUp](const FakeDialogs::Request &) { flaggedWhileUp = app().DrapDlgBox; });

        palette.BevButtImgFd->click();

        QVERIFY(flaggedWhileUp);
        // The flag is raised only for the dialog's lifetime and is lowered once the click returns.
        QVERIFY(!app().DrapDlgBox);
        const FakeDialogs::Request open = dialogs->requestsOf(FakeDialogs::Kind::OpenFile).constLast();
        QCOMPARE(open.file.prompt, Localisation::Txt_SelectFichImg());
        QCOMPARE(QDir(open.file.initialFolder), QDir(fakes->folders.picturesPath));
        QVERIFY(!open.file.filter.isEmpty());
        QVERIFY(open.parent.isNull());
        QCOMPARE(palette.ImgFondElt, FileRef(picture));
        QCOMPARE(winTransp().Backdrop().size(), QSize(8, 6));
    }

    void backdropDialogCancelledChangesNothing()
    {
        WinMain &palette = winMain();
        palette.ImgFondElt = FileRef(picture);
        const QImage before = winTransp().Backdrop();
        // An empty path is the cancelled dialog.
        dialogs->answerPath(QString());

        palette.BevButtImgFd->click();

        QVERIFY(!app().DrapDlgBox);
        QCOMPARE(palette.ImgFondElt, FileRef(picture));
        QCOMPARE(winTransp().Backdrop(), before);
        // Started from the remembered file's folder.
        QCOMPARE(QDir(dialogs->requestsOf(FakeDialogs::Kind::OpenFile).constLast().file.initialFolder),
                 QDir(fakes->folders.picturesPath));
    }

    void shiftRemovesTheBackdropWithoutADialog()
    {
        WinMain &palette = winMain();
        // A first, plain click loads the picture, so there is a backdrop for Shift to remove.
        dialogs->answerPath(picture);
        palette.BevButtImgFd->click();
        QVERIFY(!winTransp().Backdrop().isNull());

        fakes->keyboard.modifiersDown = Qt::ShiftModifier;
        const qsizetype requests = dialogs->requests().size();
        palette.BevButtImgFd->click();

        QCOMPARE(dialogs->requests().size(), requests);
        QVERIFY(winTransp().Backdrop().isNull());
        // After the removal, the remembered backdrop goes back to the pictures folder.
        QCOMPARE(palette.ImgFondElt, FileRef(fakes->folders.picturesPath));
    }

    void backdropButtonShowsAHiddenVeilFirst_data()
    {
        QTest::addColumn<int>("transparency");
        QTest::addColumn<bool>("veilShown");
        QTest::newRow("slider at 5") << 5 << true;
        // 5 is the threshold: at 5 the click shows the hidden veil before the dialog, and at 4 it
        // does not.
        QTest::newRow("slider below 5") << 4 << false;
    }

    void backdropButtonShowsAHiddenVeilFirst()
    {
        QFETCH(int, transparency);
        QFETCH(bool, veilShown);
        WinMain &palette = winMain();
        // The gate is lowered while the slider is set, so the slider's handler does not act on the
        // value.
        app().initProg = false;
        palette.SliderTransp->setValue(transparency);
        app().initProg = true;
        app().ChgBevButtFront(false);
        winTransp().hide();
        // Starts opposite to the expected value, so the row passes only if the callback really
        // runs and records visibility.
        bool visibleDuringDialog = !veilShown;
        dialogs->answerPath(QString(), [&visibleDuringDialog](const FakeDialogs::Request &) {
            visibleDuringDialog = winTransp().isVisible();
        });

        palette.BevButtImgFd->click();

        QCOMPARE(visibleDuringDialog, veilShown);
        QCOMPARE(winTransp().isVisible(), veilShown);
        // Hidden again so that later cases start with the veil hidden.
        winTransp().hide();
    }

    void gateDownIgnoresBackdropButtonAndSlider()
    {
        WinMain &palette = winMain();
        // With the gate down, the click asks nothing and the slider leaves the readout text alone.
        app().initProg = false;
        const qsizetype requests = dialogs->requests().size();
        palette.BevButtImgFd->click();
        QCOMPARE(dialogs->requests().size(), requests);

        palette.StTextPCentTransp->setText(QStringLiteral("unchanged"));
        palette.SliderTransp->setValue(42);
        QCOMPARE(palette.StTextPCentTransp->text(), QStringLiteral("unchanged"));

        // With the gate open, each step of the slider reaches the veil.
        app().initProg = true;
        palette.SliderTransp->setValue(43);
        QCOMPARE(palette.StTextPCentTransp->text(), QStringLiteral("43%"));
        // Qt keeps the opacity in 255 steps.
        QVERIFY(qAbs(winTransp().windowOpacity() - 0.43) < 0.005);
    }

    // Qt runs this after every case, wherever it is declared. It checks that each queued dialog
    // answer was taken.
    void cleanupTestCase() { QCOMPARE(dialogs->unusedAnswers(), 0); }

    void readOutsShowTheirWholeText_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // Each row names a readout by object name and gives one of the widest texts it has to
        // show.
        QTest::newRow("position on an 8K screen") << "StTextCoordMouse"
                                                  << "7680, 4320";
        QTest::newRow("left of and above the main screen") << "StTextCoordMouse"
                                                           << "-7680, -4320";
        QTest::newRow("a shape over an 8K screen") << "StTextTaillRect"
                                                   << "7680, 4320";
        // √(7680² + 4320²) is about 8811.6.
        QTest::newRow("its diagonal") << "StTextDiagRect"
                                      << "8811";
        QTest::newRow("an angle") << "StTextAngRect"
                                  << "-180°";
        QTest::newRow("full opacity") << "StTextPCentTransp"
                                      << "100%";
    }

    void readOutsShowTheirWholeText()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        // findChild looks the label up by object name. A null result means no ReadOutLabel has
        // that name.
        auto *readOut = winMain().findChild<ReadOutLabel *>(label);
        QVERIFY(readOut);
        // The text is kept so it can be put back and other cases see the label unchanged.
        const QString before = readOut->text();
        readOut->setText(text);
        const QFont fitted = readOut->fittedFont();
        // The fitted font must draw the whole text within the label's contents width.
        QVERIFY(QFontMetricsF(fitted).horizontalAdvance(text) <= readOut->contentsRect().width());
        // A short text keeps the label's own size.
        readOut->setText(QStringLiteral("1, 1"));
        // A text that already fits leaves the point size equal to the label's own font.
        QCOMPARE(readOut->fittedFont().pointSizeF(), readOut->font().pointSizeF());
        readOut->setText(before);
    }
};

VANTREL_APP_TEST_MAIN(ReadoutsControlsTest)
#include "readouts_controls_test.moc"
