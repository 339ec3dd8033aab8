// The veil as a window: its opacity and read-out, the activation gate around its activation,
// its backdrop picture (good, corrupt, oversized, missing, a folder) and its close request.
#include "quit_reset.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"
#include "image_magick.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/fncts_flags.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Fills an image of the given size, 8 x 6 by default, with one colour and saves it as PNG; a
// failed save stops the whole run with qFatal, so no test reads a file that was never written.
// Returning the path lets a caller write the picture and keep its name in one step.
QString writePicture(const QString &path, QColor colour, QSize size = QSize(8, 6))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A short write counts as a failure, just like a failed open, so a test never reads a half-written
// file. An empty array passes, because write returns 0, which equals size 0.
QString writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A BMP header announcing a 16000 x 16000 picture of 32 bits, 1 GB, with no pixels.
QByteArray hugeBmpHeader()
{
    // The stream writes little-endian, as the BMP format requires, into a growing byte array.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // File header: total size 70, that is 54 header bytes plus the 16 trailing bytes below, then
    // the reserved word and a pixel offset of 54, which is the 14-byte file header plus the
    // 40-byte info header.
    out << quint32(54 + 16) << quint32(0) << quint32(54);
    // Info header: size 40, width and height 16000, 1 plane, 32 bits per pixel, no compression,
    // image size 0, both resolution fields 2835, and no palette counts. 16000 x 16000 x 4 bytes is
    // 1,024,000,000 bytes.
    out << quint32(40) << qint32(16000) << qint32(16000) << quint16(1) << quint16(32) << quint32(0) << quint32(0)
        << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    // Only 16 zero bytes follow where the pixels should start, far fewer than the header
    // announces.
    out << quint32(0) << quint32(0) << quint32(0) << quint32(0);
    return bytes;
}

// The read-out's colour is checked through its WindowText palette role, which the opacity rows
// expect to be red or black.
QColor textColour(const QLabel &label) { return label.palette().color(QPalette::WindowText); }

} // namespace

// Every slot works on the one veil returned by winTransp(). State therefore carries from one test
// to the next, and init() puts back the parts the tests rely on.
class VeilWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    // Points at the instance that FakeDialogs::install() returns; the tests read the plain
    // messages recorded there.
    FakeDialogs *dialogs = nullptr;
    // Every picture written by the tests goes here; a QTemporaryDir removes its folder when it is
    // destroyed.
    QTemporaryDir temp;
    // Set once in initTestCase, after the fakes are in place, and used by every test.
    WinTransp *veil = nullptr;

    // Joins a bare file name onto the temporary folder; the folder itself is what removal is
    // expected to remember.
    QString pathOf(const QString &name) const { return QDir(temp.path()).filePath(name); }

private slots:
    // The folder is checked first because most backdrop tests write into it.
    void initTestCase()
    {
        QVERIFY(temp.isValid());
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        veil = &winTransp();
    }

    // Runs before each test and each data row. It stops a timer that an earlier activation may
    // have left running, raises the gate, puts the app at the front, closes the backdrop dialog
    // flag, resets the quit state and zeroes the beep count, so every beep comparison counts from
    // 0.
    void init()
    {
        App &application = App::instance();
        veil->TimerDrapWinT->stop();
        application.initProg = true;
        application.AppIsFront = true;
        application.DrapDlgBox = false;
        resetQuitForTest();
        fakes->sound.beeps = 0;
    }

    // Declared first, so Qt runs it before any other slot touches the veil; it pins the state the
    // veil is built with.
    void designAndOpening()
    {
        QVERIFY(!veil->isVisible());
        QCOMPARE(veil->minimumSize(), QSize(72, 64));
        QCOMPARE(veil->maximumSize(), QSize(32000, 32000));
        QVERIFY(veil->windowTitle().isEmpty());
        QVERIFY(!veil->FullScreen());
        // This 1 ms single-shot timer is the one the activation tests wait on to raise the gate
        // again.
        QCOMPARE(veil->TimerDrapWinT->interval(), 1);
        QVERIFY(veil->TimerDrapWinT->isSingleShot());
        QVERIFY(!veil->MouseDwn);
        QVERIFY(!veil->DrapDess);
        QCOMPARE(veil->Shape().MemX, -1);
        QCOMPARE(veil->Shape().MemY, -1);
        QVERIFY(veil->LastRequest().eraseOnly);
        QVERIFY(veil->LabBlockUI(0) != nullptr);
    }

    // Each row gives the percent, whether the veil is shown and the toggle's state before the
    // call, then the expected read-out text and colour, the toggle's state after, and the opacity.
    // Traced for row 4: shown, toggle on, so "4%" turns red, the toggle goes off and the opacity
    // is 0.04. From 5 upward the text is black, and the toggle turns on only while the veil is
    // visible.
    void opacity_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("toggleBefore");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("toggleAfter");
        QTest::addColumn<double>("opacity");

        const QColor red(255, 0, 0);
        const QColor black(0, 0, 0);
        QTest::newRow("4 turns the toggle off") << 4 << true << true << "4%" << red << false << 0.04;
        QTest::newRow("0 transparent, still shown") << 0 << true << true << "0%" << red << false << 0.0;
        QTest::newRow("5 visible turns it on") << 5 << true << false << "5%" << black << true << 0.05;
        QTest::newRow("5 hidden leaves it") << 5 << false << false << "5%" << black << false << 0.05;
        QTest::newRow("100") << 100 << true << false << "100%" << black << true << 1.0;
    }

    // The veil is shown without activation so that only TranspWin can move the toggle.
    void opacity()
    {
        QFETCH(int, percent);
        QFETCH(bool, visible);
        QFETCH(bool, toggleBefore);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(bool, toggleAfter);
        QFETCH(double, opacity);

        // Shown without the activation: that event would set the toggle itself.
        veil->setAttribute(Qt::WA_ShowWithoutActivating, true);
        veil->setVisible(visible);
        winMain().BevButtFront->setChecked(toggleBefore);
        // TranspWin takes a 16-bit percent, so the int column is narrowed here.
        veil->TranspWin(static_cast<std::int16_t>(percent));
        QCOMPARE(winMain().StTextPCentTransp->text(), text);
        QCOMPARE(textColour(*winMain().StTextPCentTransp), colour);
        QCOMPARE(winMain().BevButtFront->isChecked(), toggleAfter);
        // A tolerance of 0.004 is under half of one percent step (0.01), so accepting a rounded
        // opacity still tells 0.04 from 0.05.
        QVERIFY(qAbs(veil->windowOpacity() - opacity) < 0.004);
        QCOMPARE(veil->isVisible(), visible);
        QVERIFY(app().initProg); // the gate is lowered only during the toggle's change
        // Hidden again, with the attribute cleared, so later activation tests begin with an
        // ordinary hidden veil.
        veil->hide();
        veil->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }

    // With the app not at the front, 60 percent on a visible veil leaves the toggle off, unlike
    // the "5 visible turns it on" row.
    void opacityWhileInactiveLeavesTheToggle()
    {
        app().AppIsFront = false;
        veil->setAttribute(Qt::WA_ShowWithoutActivating, true);
        veil->show();
        winMain().BevButtFront->setChecked(false);
        veil->TranspWin(60);
        QVERIFY(!winMain().BevButtFront->isChecked());
        veil->hide();
        veil->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }

    // -1 and 101 lie just outside the accepted 0..100.
    void opacityOutOfRange_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("-1") << -1;
        QTest::newRow("101") << 101;
    }

    // Each bad value adds exactly one message, beeps three times and leaves the read-out and the
    // opacity at 50 percent, in black.
    void opacityOutOfRange()
    {
        QFETCH(int, percent);
        const qsizetype before = dialogs->plainMessages().size();
        veil->TranspWin(static_cast<std::int16_t>(percent));
        // The count is exact because init() zeroed it before this row.
        QCOMPARE(fakes->sound.beeps, 3);
        QCOMPARE(dialogs->plainMessages().size(), before + 1);
        QCOMPARE(dialogs->plainMessages().last(),
                 QStringLiteral("Error ! Please contact the authors.\nTranspWin, PrCentTransp should be ≥ 0 and ≤ 100 !"));
        QCOMPARE(winMain().StTextPCentTransp->text(), QStringLiteral("50%"));
        QCOMPARE(textColour(*winMain().StTextPCentTransp), QColor(0, 0, 0));
        QVERIFY(qAbs(veil->windowOpacity() - 0.5) < 0.004);
    }

    // Event_Activate lowers the gate, turns the toggle on, clears the capture window's front flag
    // and starts the single-shot timer. While the gate is down, the deactivation below does
    // nothing. QTRY_VERIFY spins the event loop until the timer fires and the gate is up again.
    void activationClosesTheGateForOneTimerRound()
    {
        winMain().SliderTransp->setValue(60);
        winMain().BevButtFront->setChecked(false);
        winCapt().WinCaptFront = true;
        veil->Event_Activate();
        QVERIFY(!app().initProg);
        QVERIFY(winMain().BevButtFront->isChecked());
        QVERIFY(!winCapt().WinCaptFront);
        QVERIFY(veil->TimerDrapWinT->isActive());

        // A deactivation before the timer has fired is ignored.
        veil->Event_Deactivate();
        QVERIFY(winMain().BevButtFront->isChecked());

        QTRY_VERIFY(app().initProg);
        QVERIFY(!veil->TimerDrapWinT->isActive());
    }

    // At 3 percent the activation leaves the toggle off, yet it still clears the capture flag and
    // runs the same timer round.
    void activationBelowTheThresholdLeavesTheToggle()
    {
        winMain().SliderTransp->setValue(3);
        winMain().BevButtFront->setChecked(false);
        winCapt().WinCaptFront = true;
        veil->Event_Activate();
        QVERIFY(!winMain().BevButtFront->isChecked());
        QVERIFY(!winCapt().WinCaptFront);
        QVERIFY(veil->TimerDrapWinT->isActive());
        QTRY_VERIFY(app().initProg);
    }

    // The gate is lowered before the events arrive, so neither event changes anything and no timer
    // starts. The gate stays down because nothing raises it.
    void activationWithTheGateClosedDoesNothing()
    {
        app().initProg = false;
        winMain().SliderTransp->setValue(60);
        winMain().BevButtFront->setChecked(false);
        winCapt().WinCaptFront = true;
        veil->Event_Activate();
        veil->Event_Deactivate();
        QVERIFY(!winMain().BevButtFront->isChecked());
        QVERIFY(winCapt().WinCaptFront);
        QVERIFY(!veil->TimerDrapWinT->isActive());
        QVERIFY(!app().initProg);
    }

    // A deactivation with the gate up turns the toggle off, then goes through the same lowered
    // gate and timer round as an activation.
    void deactivationTurnsTheToggleOff()
    {
        winMain().BevButtFront->setChecked(true);
        veil->Event_Deactivate();
        QVERIFY(!winMain().BevButtFront->isChecked());
        QVERIFY(!app().initProg);
        QVERIFY(veil->TimerDrapWinT->isActive());
        QTRY_VERIFY(app().initProg);
    }

    // While the backdrop dialog flag is set, a deactivation is ignored entirely: the toggle, the
    // gate and the timer are all left as they were.
    void deactivationDuringTheBackdropDialogDoesNothing()
    {
        app().DrapDlgBox = true;
        winMain().BevButtFront->setChecked(true);
        veil->Event_Deactivate();
        QVERIFY(winMain().BevButtFront->isChecked());
        QVERIFY(app().initProg);
        QVERIFY(!veil->TimerDrapWinT->isActive());
    }

    // The remembered file is cleared first, so the comparison after the first load shows that this
    // call stored it. The second argument asks for the file to be remembered.
    void backdropFromAPicture()
    {
        const QString first = writePicture(pathOf("first.png"), Qt::red);
        winMain().ImgFondElt = FileRef();
        veil->AjouImgDeFond(FileRef(first), true);
        QVERIFY(!veil->Backdrop().isNull());
        QCOMPARE(veil->Backdrop().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(winMain().ImgFondElt, FileRef(first));

        // Not remembered: the backdrop changes, the remembered file does not.
        const QString second = writePicture(pathOf("second.png"), Qt::blue);
        veil->AjouImgDeFond(FileRef(second), false);
        QCOMPARE(veil->Backdrop().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(winMain().ImgFondElt, FileRef(first));
        QCOMPARE(fakes->sound.beeps, 0);

        // The paint shows it under the shape.
        veil->resize(100, 80);
        const QImage shot = veil->grab().toImage();
        QCOMPARE(shot.pixelColor(3, 3), QColor(Qt::blue));
    }

    // The broken inputs are a PNG signature followed by text, a signature plus the start of a
    // chunk, the oversized BMP header, an empty file, and a valid 40 x 30 BMP cut to its first
    // half.
    void unreadableBackdropBeepsAndKeepsTheFormerOne_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("corrupt") << QByteArray("\x89PNG\r\n\x1a\n this is not a picture at all") << "corrupt.png";
        // The explicit length of 16 keeps the embedded zero bytes, which the single-argument
        // QByteArray constructor would stop at.
        QTest::newRow("truncated") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) << "truncated.png";
        QTest::newRow("oversized") << hugeBmpHeader() << "oversized.bmp";
        QTest::newRow("empty") << QByteArray() << "empty.png";
        QImage whole(40, 30, QImage::Format_RGB32);
        whole.fill(Qt::red);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        // The whole BMP is encoded in memory, so only the halving at the next row makes it
        // unreadable.
        QVERIFY(buffer.open(QIODevice::WriteOnly) && whole.save(&buffer, "BMP"));
        QTest::newRow("cut short") << bmp.left(bmp.size() / 2) << "cut.bmp";
    }

    // A good green picture is loaded and remembered first. The bad file must then cost exactly one
    // beep, add no message naming it, and leave both the backdrop and the remembered file on the
    // green picture.
    void unreadableBackdropBeepsAndKeepsTheFormerOne()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        const QString good = writePicture(pathOf("good.png"), Qt::green);
        veil->AjouImgDeFond(FileRef(good), true);
        const QString bad = writeBytes(pathOf(name), bytes);

        veil->AjouImgDeFond(FileRef(bad), true);
        QCOMPARE(fakes->sound.beeps, 1);
        // The message list is either empty or its last entry does not contain the bad path.
        QVERIFY(dialogs->plainMessages().isEmpty() || !dialogs->plainMessages().last().contains(bad));
        QCOMPARE(veil->Backdrop().pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(winMain().ImgFondElt, FileRef(good));
    }

    // The dialog offers every type that the capture window opens; each is read as it is there.
    void backdropOfEveryOfferedType_data()
    {
        // The three bare names take the converter's defaults; the BMP row adds options asking for
        // a 16-bit RGB565 subtype.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("tga") << "backdrop.tga" << QStringList();
        QTest::newRow("psd") << "backdrop.psd" << QStringList();
        QTest::newRow("pict") << "backdrop.pct" << QStringList();
        QTest::newRow("rgb565 bmp") << "backdrop.bmp" << QStringList{"-type", "TrueColor", "-define", "bmp:subtype=RGB565"};
    }

    // When ImageMagick is missing, each row is skipped rather than failed.
    void backdropOfEveryOfferedType()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        if (!image_magick::available())
            QSKIP("/usr/bin/convert (ImageMagick) is not installed");
        QImage source(8, 6, QImage::Format_RGB32);
        source.fill(Qt::white);
        // Red in two corners of one side: the rows' order, which ImageMagick writes the wrong
        // way round in a TGA, does not matter here.
        source.setPixel(7, 0, qRgb(255, 0, 0));
        source.setPixel(7, 5, qRgb(255, 0, 0));
        QString error;
        // An empty path means the conversion failed, and the error text becomes the failure
        // message.
        const QString path = image_magick::fromPicture(temp.path(), source, options, name, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        // The earlier backdrop is cleared so the size and pixels checked below come only from this
        // file.
        veil->EffImgDeFond();
        veil->AjouImgDeFond(FileRef(path), true);
        QCOMPARE(fakes->sound.beeps, 0);
        QCOMPARE(veil->Backdrop().size(), QSize(8, 6));
        QCOMPARE(veil->Backdrop().pixelColor(0, 0), QColor(Qt::white));
        // (7,5) is red whether or not the rows were flipped, because (7,0) is red too.
        QCOMPARE(veil->Backdrop().pixelColor(7, 5), QColor(Qt::red));
        QCOMPARE(winMain().ImgFondElt, FileRef(path));
    }

    // A folder, a missing file and an empty reference are passed over silently: no beep, and
    // unlike unreadable files they change neither the backdrop nor the remembered file.
    void backdropIgnoresFoldersAndMissingFiles()
    {
        const QString good = writePicture(pathOf("kept.png"), Qt::yellow);
        veil->AjouImgDeFond(FileRef(good), true);
        veil->AjouImgDeFond(FileRef(temp.path()), true);
        veil->AjouImgDeFond(FileRef(pathOf("missing.png")), true);
        veil->AjouImgDeFond(FileRef(), true);
        QCOMPARE(fakes->sound.beeps, 0);
        QCOMPARE(veil->Backdrop().pixelColor(0, 0), QColor(Qt::yellow));
        QCOMPARE(winMain().ImgFondElt, FileRef(good));
    }

    // Removing the backdrop replaces the remembered file with its folder. A second removal keeps
    // that folder instead of moving to the parent, and a remembered file that no longer exists is
    // left untouched.
    void removalLeavesTheFolderAndDoesNotClimb()
    {
        const QString good = writePicture(pathOf("removed.png"), Qt::cyan);
        veil->AjouImgDeFond(FileRef(good), true);
        veil->EffImgDeFond();
        QVERIFY(veil->Backdrop().isNull());
        QCOMPARE(winMain().ImgFondElt, FileRef(temp.path()));
        veil->EffImgDeFond();
        QCOMPARE(winMain().ImgFondElt, FileRef(temp.path()));

        // A remembered file that has gone stays as it is.
        winMain().ImgFondElt = FileRef(pathOf("gone.png"));
        veil->EffImgDeFond();
        QCOMPARE(winMain().ImgFondElt, FileRef(pathOf("gone.png")));
    }

    // A refused close returns true and starts the quit timer. The timer is stopped at once so no
    // quit actually runs during the test.
    void closeRefusedUntilTheShutDownHasRun()
    {
        QVERIFY(veil->Event_CancelClose(true));
        QVERIFY(winMain().TimerQuit->isActive());
        winMain().TimerQuit->stop();
        QVERIFY(dialogs->plainMessages().isEmpty()
                || !dialogs->plainMessages().last().contains(QStringLiteral("WinTransp.Close")));

        // A close not asked by a quit is reported, then answered as a quit request.
        QVERIFY(veil->Event_CancelClose(false));
        QCOMPARE(dialogs->plainMessages().last(),
                 QStringLiteral("Error ! Please contact the authors.\nWinTransp.Close : appQuitting should be True !"));
        QVERIFY(winMain().TimerQuit->isActive());
        winMain().TimerQuit->stop();

        // Once endQuitForTest has run, the close is accepted and no quit timer is started.
        endQuitForTest();
        QVERIFY(!veil->Event_CancelClose(true));
        QVERIFY(!winMain().TimerQuit->isActive());
    }
};

VANTREL_APP_TEST_MAIN(VeilWindowTest)
#include "veil_window_test.moc"
