// Files of every offered type opened in the capture window: the program's own PNG, JPEG, BMP and
// PICT saves open again pixel for pixel at their resolution; samples that the program cannot write
// (made by ImageMagick or Qt) show their size and resolution in the read-outs, a file without a
// stored resolution at 72 dpi; a damaged or oversized file beeps, says why in one line naming the
// file, and is left as it was.
#include "app_test_main.h"
#include "file_contents.h"
#include "image_magick.h"
#include "save_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

namespace {

// Largest difference over red, green and blue between two images, with alpha left out. It walks
// the size of a, so b should be at least as large. Identical images give 0, so a tolerance of 0
// demands that every pixel match.
int worstDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

// Each test opens files in the capture window and reads back its image and read-outs; f supplies
// the folders, the record of dialogs and the beep count.
class OpenFormatsTest : public QObject {
    Q_OBJECT
    CaptureFixture f;
    // Path of the reference PNG, written once in initTestCase and opened or converted by the tests
    // that follow.
    QString picture; // 64 x 40 at 144 dpi

    qsizetype plainBefore = 0;
    // Only the messages shown since init took its count, so each test checks its own dialogs and
    // no earlier ones.
    QStringList newMessages() const { return f.dialogs->plainMessages().mid(plainBefore); }
    QString source(const QString &name) const { return QDir(f.sourceDir).filePath(name); }

private slots:
    void initTestCase()
    {
        f.setUp();
        // Smooth enough for JPEG to keep it close, varied enough to catch a shifted pixel.
        QImage image(64, 40, QImage::Format_ARGB32);
        // Red rises 4 a column (0 to 252), green 6 a row (0 to 234), and blue cycles through 128
        // to 135, so neighbours differ slightly while no two rows or columns match.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 6, 128 + (x + y) % 8));
        // Both axes at 144 dpi, which the read-outs later show as "@2x - 144 x 144".
        image.setDotsPerMeterX(dotsPerMeterOfDpi(144));
        image.setDotsPerMeterY(dotsPerMeterOfDpi(144));
        picture = writePng(f.sourceDir, QStringLiteral("source.png"), image);
    }
    void init()
    {
        f.reset();
        // Taken after the reset so that newMessages starts at this test's first dialog.
        plainBefore = f.dialogs->plainMessages().size();
    }
    void cleanup() { f.checkDialogs(); }

    void ownSavesOpenAgainPixelForPixel_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("tolerance");
        // row is the index chosen in the type menu, in the order PNG, JPEG, BMP, PICT. Only JPEG,
        // which loses detail, gets a tolerance, of 12 levels a channel.
        QTest::newRow("Png") << 0 << "again.png" << 0;
        QTest::newRow("Jpeg") << 1 << "again.jpg" << 12;
        QTest::newRow("Bmp") << 2 << "again.bmp" << 0;
        QTest::newRow("Pict") << 3 << "again.pct" << 0;
    }
    void ownSavesOpenAgainPixelForPixel()
    {
        QFETCH(int, row);
        QFETCH(QString, fileName);
        QFETCH(int, tolerance);
        WinCapt &capture = winCapt();
        capture.ActOuvrF(FileRef(picture));
        // The image as shown after the first opening is the reference, not the PNG read directly.
        const QImage shown = capture.imgCapt();
        // The name goes in without its extension ("again.png" gives "again"); the test expects the
        // save to add the chosen type's extension under captureDir.
        capture.TxtFieldNomSauv->setText(QFileInfo(fileName).completeBaseName());
        capture.PopMenuTypImg->setCurrentIndex(row);
        capture.ActSauvF(false);
        const QString saved = QDir(f.captureDir).filePath(fileName);
        QVERIFY2(QFile::exists(saved), qPrintable(saved));

        // Reopening the save must raise no message and keep 64 x 40 and the 144 dpi stored with
        // it.
        capture.ActOuvrF(FileRef(saved));
        QVERIFY(newMessages().isEmpty());
        QCOMPARE(capture.imgCapt().size(), QSize(64, 40));
        QVERIFY(worstDifference(capture.imgCapt(), shown) <= tolerance);
        QCOMPARE(capture.TxtFieldDpi->text(), QStringLiteral("@2x - 144 x 144"));
        QCOMPARE(capture.TxtFieldDim->text(), QStringLiteral("x1 - 64 x 40"));
        QFile::remove(saved);
    }

    void everyOfferedTypeOpensWithItsSizeAndResolution_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("dpiText");
        // Options that make ImageMagick store 144 pixels per inch; rows without them expect the 72
        // dpi default, and the RLE row checks that a packed TGA reads at the same size.
        const QStringList inches{QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-density"),
                                 QStringLiteral("144")};
        QTest::newRow("gif: no resolution") << "a.gif" << QStringList{} << "@1x - 72 x 72";
        QTest::newRow("tiff") << "a.tiff" << inches << "@2x - 144 x 144";
        QTest::newRow("tga: no resolution") << "a.tga" << QStringList{} << "@1x - 72 x 72";
        QTest::newRow("tga packed") << "b.tga" << QStringList{QStringLiteral("-compress"), QStringLiteral("RLE")}
                                    << "@1x - 72 x 72";
        QTest::newRow("psd") << "a.psd" << inches << "@2x - 144 x 144";
        QTest::newRow("psd 16 bits") << "b.psd" << inches + QStringList{QStringLiteral("-depth"), QStringLiteral("16")}
                                     << "@2x - 144 x 144";
        QTest::newRow("pict from elsewhere") << "a.pic" << inches << "@2x - 144 x 144";
    }
    void everyOfferedTypeOpensWithItsSizeAndResolution()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, options);
        QFETCH(QString, dpiText);
        // Skipped rather than failed where ImageMagick is absent, since every sample here is made
        // by it.
        if (!image_magick::available())
            QSKIP("/usr/bin/convert (ImageMagick) is not installed");
        QString error;
        // On failure the path comes back empty and error says why, which the check below prints.
        const QString path = image_magick::fromPicture(f.sourceDir, QImage(picture), options, fileName, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        // Dropped, as a user would bring it in.
        winCapt().CanvImg_DropObject({QUrl::fromLocalFile(path)});
        // Joined with "|" so every unexpected message shows in the one failure line.
        QVERIFY2(newMessages().isEmpty(), qPrintable(newMessages().join(u'|')));
        QCOMPARE(winCapt().imgCapt().size(), QSize(64, 40));
        QCOMPARE(winCapt().TxtFieldDpi->text(), dpiText);
    }

    void aPngWithoutResolutionOpensAt72DpiWhateverTheScreen()
    {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Without its pHYs chunk the file stores no resolution.
        const qsizetype phys = png.indexOf("pHYs");
        QVERIFY(phys > 0);
        // phys points at the chunk type; the 4 bytes before it are its length, then come type 4,
        // data 9 and CRC 4, so these 21 bytes take out the whole chunk and leave the rest of the
        // file valid.
        png.remove(phys - 4, 4 + 4 + 9 + 4);
        QFile file(source(QStringLiteral("plain.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png);
        file.close();
        winCapt().ActOuvrF(FileRef(file.fileName()));
        QCOMPARE(winCapt().imgCapt().size(), QSize(10, 10));
        QCOMPARE(winCapt().TxtFieldDpi->text(), QStringLiteral("@1x - 72 x 72"));
    }

    void aPdfOpensOnItsFirstPage()
    {
        const QString pdf = source(QStringLiteral("page.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(72);
            writer.setPageSize(QPageSize(QSizeF(100, 50), QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            painter.fillRect(QRect(0, 0, 100, 50), Qt::red);
        }
        winCapt().ActOuvrF(FileRef(pdf));
        QVERIFY(newMessages().isEmpty());
        // The page is 100 x 50 points at 72 dpi and is expected at the window's device pixel
        // ratio, so at a ratio of 2 the image must be 200 x 100.
        const double ratio = winCapt().devicePixelRatioF();
        QCOMPARE(winCapt().imgCapt().size(), QSize(100, 50) * ratio);
        // (10, 10) lies inside the red fill, so the page's content came through, not only its
        // size.
        QCOMPARE(winCapt().imgCapt().pixel(10, 10), qRgb(255, 0, 0));
    }

    void damagedAndOversizedFilesSayWhyAndAreLeftAsTheyWere_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray png = contentsOf(picture);
        QByteArray huge = png;
        // A 16-bit RGBA header of 8000 x 8000: 8 bytes a pixel, over the limit.
        qToBigEndian(quint32(8000), huge.data() + 16);
        qToBigEndian(quint32(8000), huge.data() + 20);
        huge[24] = char(16);
        huge[25] = char(6);
        // CRC-32 as PNG computes it, over the 17 bytes from offset 12: the chunk type and its 13
        // data bytes. Its complement is stored at 29, right after the data, so the header passes
        // its check and only the size is left to refuse.
        quint32 crc = 0xFFFFFFFFu;
        for (const char ch : huge.mid(12, 17)) {
            crc ^= static_cast<quint8>(ch);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        qToBigEndian(~crc, huge.data() + 29);
        // The reason column holds a word that the one-line message must contain; half the file
        // keeps a valid start but loses its image data.
        QTest::newRow("cut png") << "cut.png" << png.left(png.size() / 2) << "endommagé";
        QTest::newRow("deep png over the limit") << "deep.png" << huge << "trop grande";
        // No offered type ends in .txt, so the message must speak of the format even though the
        // name contains .tga.
        QTest::newRow("unknown") << "words.tga.txt" << QByteArray("just words") << "format";
        // A 512-byte blank header, then picture bytes; this row expects the refusal to speak of
        // vector content.
        QTest::newRow("vector pict") << "shapes.pct"
                                     << QByteArray(512, '\0')
                                            + QByteArray("\x00\x00\x00\x00\x00\x00\x00\x0A\x00\x0A"
                                                         "\x00\x11\x02\xFF\x00\x31\x00\x00\x00\x00\x00\x05"
                                                         "\x00\x05\x00\xFF",
                                                         26)
                                     << "vectoriel";
    }
    void damagedAndOversizedFilesSayWhyAndAreLeftAsTheyWere()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = source(fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Counted just before the opening, so that it must cause exactly one beep.
        const int beeps = f.beeps();
        winCapt().ActOuvrF(FileRef(path));
        QCOMPARE(f.beeps() - beeps, 1);
        QCOMPARE(newMessages().size(), 1);
        const QString message = newMessages().first();
        // The file name must appear between curly quotes.
        QVERIFY2(message.contains(QStringLiteral("“") + fileName + QStringLiteral("”")), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        // The whole reason must fit on one line.
        QVERIFY2(!message.contains(QLatin1Char('\n')), qPrintable(message));
        // Nothing stays loaded after a refusal.
        QVERIFY(winCapt().imgCapt().isNull());
        // The refused file is untouched on disk, byte for byte.
        QCOMPARE(contentsOf(path), bytes);
    }
};

VANTREL_APP_TEST_MAIN(OpenFormatsTest)
#include "open_formats_test.moc"
