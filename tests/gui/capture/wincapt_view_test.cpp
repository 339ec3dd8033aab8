// The capture window's image and view: the empty start state, loading a picture file, the
// failures of reading, the veil's crop, painting, and rebuilding without moving the view.
#include "app_test_main.h"
#include "capture_window_support.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "capture/wincapt.h"
#include "palette/wintransp.h"
#include "shared/localisation.h"
#include "shared/shown_text.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <memory>

using namespace capture_test;

// Each test takes the capture window from startedWindow() and drives it through DebutCapt. The
// fakes and dialogs stay installed across tests, so the checks on beeps and messages compare
// against counts taken just before the action, not against zero.
class WinCaptViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    // Set once by initTestCase from FakeDialogs::install() and only read afterwards; it records
    // every plain message the window shows.
    FakeDialogs *dialogs = nullptr;
    // Holds every picture file the tests write; initTestCase checks that it is valid before any
    // test runs.
    QTemporaryDir dir;

    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The state after no file or a failed read: no image, a size of 0 x 0, 72 dpi at ratio 1, a
    // scale of 100 %, OrgX at -1, and the save and crop buttons disabled.
    void expectEmptyState(WinCapt &w)
    {
        QVERIFY(w.ImgDest.isNull());
        QVERIFY(w.imgCapt().isNull());
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 0 x 0"));
        QCOMPARE(w.TxtFieldDpi->text(), QStringLiteral("@1x - 72 x 72"));
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("100%"));
        QCOMPARE(w.coeffDpi(), std::int16_t(1));
        QCOMPARE(w.baseDpi(), QSize(72, 72));
        QCOMPARE(w.OrgX, std::int16_t(-1));
        QVERIFY(!w.PushButtSaveFich->isEnabled());
        QVERIFY(!w.PushButtCrop->isEnabled());
    }

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        QVERIFY(dir.isValid());
        // With help tags on, the tool tips stay as they were made; startsEmptyAndHidden checks one
        // of them.
        app().AffHelpTag = true;
    }

    void startsEmptyAndHidden()
    {
        WinCapt &w = startedWindow();
        QVERIFY(!w.isVisible());
        expectEmptyState(w);
        // The canvas keeps its design size of 670 x 394, so its centre is half of each: 335, 197.
        QCOMPARE(w.CanvImg->size(), QSize(670, 394));
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(335, 197));
        QCOMPARE(w.TxtFieldCrop->text(), Localisation::Txt_Attente() + " x " + Localisation::Txt_Attente());
        QCOMPARE(fakes->sound.beeps, 0);
        // The help tags with the preference on are left as they were made.
        QCOMPARE(w.PushButtCentrImg->toolTip(), ShownText::of(Localisation::Btn_CentrImg_HT()));
        QVERIFY(dialogs->plainMessages().isEmpty());
    }

    void loadsARetinaCaptureAndCentresIt()
    {
        WinCapt &w = startedWindow();
        // 2880 x 1800 pixels at 144 dpi: 144 / 72 gives the coefficient 2 shown as "@2x", while
        // the dimension field still gives the pixel count at x1.
        w.DebutCapt(FileRef(savePng(file("retina.png"), pattern(2880, 1800, 144))), false);
        QVERIFY(w.isVisible());
        QCOMPARE(w.ImgDest.size(), QSize(2880, 1800));
        QCOMPARE(CaptureView::dpiOfDotsPerMeter(w.ImgDest.dotsPerMeterX()), std::int16_t(144));
        QCOMPARE(w.coeffDpi(), std::int16_t(2));
        QCOMPARE(w.baseDpi(), QSize(72, 72));
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 2880 x 1800"));
        QCOMPARE(w.TxtFieldDpi->text(), QStringLiteral("@2x - 144 x 144"));
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("100%"));
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(335, 197));
        QVERIFY(w.PushButtSaveFich->isEnabled());
        QVERIFY(!w.AffEnCours);
        // imgCapt keeps every pixel of the file; it is not reduced to points.
        QCOMPARE(w.imgCapt().pixel(2000, 1000), patternAt(2000, 1000));
        QCOMPARE(fakes->sound.beeps, 0);
    }

    void paintsTheViewAtItsPointSizeAroundTheCentre()
    {
        WinCapt &w = startedWindow();
        // At 72 dpi a pixel is a point, so the picture covers 100 x 50 canvas points.
        w.DebutCapt(FileRef(savePng(file("small.png"), pattern(100, 50, 72))), false);
        const QImage shot = w.CanvImg->grab().toImage();
        // 100 x 50 points centred on (335, 197): the corner lies at (285, 172).
        QCOMPARE(shot.pixel(285, 172), patternAt(0, 0));
        // Canvas (300, 180) less the corner (285, 172) is picture pixel (15, 8); the last pixel
        // lies at 285 + 99, 172 + 49.
        QCOMPARE(shot.pixel(300, 180), patternAt(15, 8));
        QCOMPARE(shot.pixel(384, 221), patternAt(99, 49));
        // The canvas outside the picture is grey, but its outermost pixels, checked at both
        // corners, are black.
        QCOMPARE(shot.pixel(284, 172), qRgb(128, 128, 128));
        QCOMPARE(shot.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(shot.pixel(669, 393), qRgb(0, 0, 0));
        QCOMPARE(shot.pixel(1, 1), qRgb(128, 128, 128));
    }

    // The view keeps no picture of its own: at 300 % a 2000 x 1000 picture would need a 6000 x
    // 3000 copy. It shares the image and scales what shows as it paints.
    void aScaledViewSharesTheImageAndPaintsWhatShows()
    {
        WinCapt &w = startedWindow();
        w.DebutCapt(FileRef(savePng(file("wide.png"), pattern(2000, 1000, 72))), false);
        QCOMPARE(w.ImgDest.toImage().constBits(), w.imgCapt().constBits()); // the image itself
        w.TxtFieldEch->setText(QStringLiteral("300%"));
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("300%"));
        // ImgDest reports the size of the view, three times 2000 x 1000, while it shares the
        // pixels of imgCapt.
        QCOMPARE(w.ImgDest.size(), QSize(6000, 3000));
        // Centred: image pixel (1000, 500) covers canvas points 335 to 337 and 197 to 199.
        const QImage shot = w.CanvImg->grab().toImage();
        // Scaling may blend neighbouring pixels, so a channel may differ by 1.
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1
                   && std::abs(qBlue(a) - qBlue(b)) <= 1;
        };
        QVERIFY(near(shot.pixel(336, 198), patternAt(1000, 500)));
        // At 300 % one image pixel is three points: +30 points is +10 pixels and -60 points is
        // -20, giving (1010, 480).
        QVERIFY(near(shot.pixel(336 + 30, 198 - 60), patternAt(1010, 480)));
        QCOMPARE(shot.pixel(0, 0), qRgb(0, 0, 0));

        // What a save writes is made on demand, at the size and resolution of the view.
        const QImage whole = w.ImgDest.toImage();
        QCOMPARE(whole.size(), QSize(6000, 3000));
        // Pixel 1000 of the image covers 3000 to 3002 in the scaled picture, and 3001 is its
        // middle; the same holds for 1501.
        QVERIFY(near(whole.pixel(3001, 1501), patternAt(1000, 500)));
        QCOMPARE(CaptureView::dpiOfDotsPerMeter(whole.dotsPerMeterX()), std::int16_t(72));
    }

    void anUnreadableFileBeepsOnceAndSaysWhyInOneLine()
    {
        // The cases are: text, half of a PNG, its first 33 bytes (the signature and header chunk,
        // with no pixel data), and plain words behind a name that is not a picture type.
        const QByteArray png = pngBytes(pattern(64, 64, 72));
        const QStringList broken{saveBytes(file("text.png"), "this is no picture"),
                                 saveBytes(file("truncated.png"), png.left(png.size() / 2)),
                                 saveBytes(file("header-only.png"), png.left(33)),
                                 saveBytes(file("notes.tiff.txt"), "plain words")};
        for (const QString &path : broken) {
            WinCapt &w = startedWindow();
            w.hide();
            // A valid picture is loaded first, so the empty state checked after the failure shows
            // that the failure clears it. The window is hidden before each load, so being visible
            // afterwards shows that the failure brings the window up.
            w.DebutCapt(FileRef(savePng(file("before.png"), pattern(30, 30, 72))), false);
            const int beeps = fakes->sound.beeps;
            const qsizetype messages = dialogs->plainMessages().size();
            w.hide();
            w.DebutCapt(FileRef(path), false);
            QCOMPARE(fakes->sound.beeps, beeps + 1);
            QVERIFY2(w.isVisible(), qPrintable(path));
            expectEmptyState(w);
            QCOMPARE(dialogs->plainMessages().size(), messages + 1);
            const QString message = dialogs->plainMessages().last();
            // The file name must appear between curly quotes, and the message must fit on one
            // line.
            QVERIFY2(message.contains(QStringLiteral("“") + QFileInfo(path).fileName() + QStringLiteral("”")),
                     qPrintable(message));
            QVERIFY2(!message.contains(QLatin1Char('\n')), qPrintable(message));
        }
    }

    // Unlike an unreadable file, a missing one beeps not, shows no window, and still clears the
    // picture.
    void noFileGivesTheEmptyStateSilentlyAndKeepsTheWindowHidden()
    {
        WinCapt &w = startedWindow();
        w.DebutCapt(FileRef(savePng(file("some.png"), pattern(30, 30, 72))), false);
        w.hide();
        const int beeps = fakes->sound.beeps;
        w.DebutCapt(FileRef(file("no-such-file.png")), false);
        QVERIFY(!w.isVisible());
        QCOMPARE(fakes->sound.beeps, beeps);
        expectEmptyState(w);
    }

    void aPictureOverTheLimitIsRefusedWithAClearMessage()
    {
        WinCapt &w = startedWindow();
        // An 8 x 8 PNG whose header is made to claim 50000 x 50000; it is refused on the size it
        // claims, and the message names that size and the file.
        const QByteArray png = pngAnnouncing(pngBytes(pattern(8, 8, 72)), 50000, 50000);
        const int beeps = fakes->sound.beeps;
        const qsizetype messages = dialogs->plainMessages().size();
        w.DebutCapt(FileRef(saveBytes(file("huge.png"), png)), false);
        QCOMPARE(fakes->sound.beeps, beeps + 1);
        expectEmptyState(w);
        QCOMPARE(dialogs->plainMessages().size(), messages + 1);
        QVERIFY(dialogs->plainMessages().last().contains(QStringLiteral("50000 x 50000")));
        QVERIFY(dialogs->plainMessages().last().contains(QStringLiteral("“huge.png”")));
    }

    void aCaptureOfTheVeilIsCutToTheVeilsFrame()
    {
        WinCapt &w = startedWindow();
        // One screen at ratio 1: points are pixels. Two screens at ratio 2 have a test of their own.
        QCOMPARE(winTransp().screen()->devicePixelRatio(), 1.0);
        winTransp().setGeometry(100, 50, 400, 300);
        QCOMPARE(winTransp().geometry(), QRect(100, 50, 400, 300));
        w.DebutCapt(FileRef(savePng(file("screen.png"), pattern(1600, 1000, 72))), true);
        // The cut starts at the veil's corner (100, 50), so its last pixel is (100 + 399, 50 +
        // 299) = (499, 349).
        QCOMPARE(w.imgCapt().size(), QSize(400, 300));
        QCOMPARE(w.imgCapt().pixel(0, 0), patternAt(100, 50));
        QCOMPARE(w.imgCapt().pixel(399, 299), patternAt(499, 349));
        QCOMPARE(CaptureView::dpiOfDotsPerMeter(w.imgCapt().dotsPerMeterX()), std::int16_t(72));
        QCOMPARE(w.TxtFieldDim->text(), QStringLiteral("x1 - 400 x 300"));
    }

    void aViewUnderOnePixelHasNoPicture()
    {
        WinCapt &w = startedWindow();
        w.DebutCapt(FileRef(savePng(file("nine.png"), pattern(9, 9, 72))), false);
        // 9 pixels at 5 % are 0.45 of a pixel, under one, so there is no picture and nothing to
        // save; 11 pixels at 5 % are 0.55 and give a 1 x 1 view.
        w.TxtFieldEch->setText(QStringLiteral("5%"));
        QVERIFY(w.ImgDest.isNull());
        QVERIFY(!w.PushButtSaveFich->isEnabled());
        w.DebutCapt(FileRef(savePng(file("eleven.png"), pattern(11, 11, 72))), false);
        w.TxtFieldEch->setText(QStringLiteral("5%"));
        QCOMPARE(w.ImgDest.size(), QSize(1, 1));
        QVERIFY(w.PushButtSaveFich->isEnabled());
    }

    void resizingKeepsTheViewWhereItIsUntilCentred()
    {
        WinCapt &w = startedWindow();
        w.DebutCapt(FileRef(savePng(file("keep.png"), pattern(200, 100, 72))), false);
        // The canvas grows with the content, to 770 x 444, but the view stays at 335, 197 until
        // the centre button moves it to the new half, 385, 222.
        w.Content->resize(WinCapt::DesignWidth + 100, WinCapt::DesignHeight + 50);
        QCOMPARE(w.CanvImg->size(), QSize(770, 444));
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(335, 197));
        w.PushButtCentrImg->click();
        QCOMPARE(QPoint(w.canvX(), w.canvY()), QPoint(385, 222));
        // The window is shared by the tests, so it is put back to its design size for the ones
        // that follow.
        w.Content->resize(WinCapt::DesignWidth, WinCapt::DesignHeight);
    }

    void buildingThePictureToSaveDoesNotMoveTheView()
    {
        WinCapt &w = startedWindow();
        w.DebutCapt(FileRef(savePng(file("save.png"), pattern(400, 200, 72))), false);
        w.UpDownArowDim->downButton()->click(); // /2
        // A scale typed without "%" is taken as 300 %.
        w.TxtFieldEch->setText(QStringLiteral("300"));
        w.CanvImg_KeyDown(QString()); // nothing held: nothing moves
        fakes->keyboard.keysDown = {124};
        // With a key held, one key-down moves the view one point to the right, from 335 to 336, as
        // the check of before bears out.
        w.CanvImg_KeyDown(QString());
        fakes->keyboard.keysDown.clear();
        const QPoint before(w.canvX(), w.canvY());
        // FaireImgDest expects AffEnCours set before each call; the next test shows the report
        // when it is not.
        w.AffEnCours = true;
        w.FaireImgDest(false, false);
        // The picture halved from 400 x 200 is 200 x 100, and at 300 % it is 600 x 300; neither
        // build moves the view.
        QCOMPARE(w.ImgDest.size(), QSize(200, 100));
        w.AffEnCours = true;
        w.FaireImgDest(true, false);
        QCOMPARE(w.ImgDest.size(), QSize(600, 300));
        QCOMPARE(QPoint(w.canvX(), w.canvY()), before);
        QCOMPARE(before, QPoint(336, 197));
    }

    void anUpdateWithoutTheFlagIsReportedAndStillDone()
    {
        WinCapt &w = startedWindow();
        const qsizetype messages = dialogs->plainMessages().size();
        w.AffEnCours = false;
        // Without the flag, one error message is shown and the build still runs; the scale field
        // still reads 100 %.
        w.FaireImgDest(true, false);
        QCOMPARE(dialogs->plainMessages().size(), messages + 1);
        QCOMPARE(dialogs->plainMessages().last(),
                 QStringLiteral("Error ! Please contact the authors, FaireImgDestt\nAffEnCours should be True !"));
        QCOMPARE(w.TxtFieldEch->text(), QStringLiteral("100%"));
    }
};

// Starts the application, then runs every slot of WinCaptViewTest in order.
VANTREL_APP_TEST_MAIN(WinCaptViewTest)
#include "wincapt_view_test.moc"
