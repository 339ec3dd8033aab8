// Reading image files of every offered type: pixels and resolution of samples made here (by Qt,
// or by ImageMagick for what Qt cannot write), the default resolution of files that store none,
// and the failures (unknown format, damaged, too large) with their one-line message.
#include "formats/picture_reader.h"
#include "image_magick.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTransform>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <malloc.h>

namespace {

using PictureReader::Failure;

// Blocks of 4 x 4 pixels of 12 colours: few enough colours for a GIF or a palette, large enough
// blocks to be checked in a rendered PDF.
QRgb blockColour(int x, int y)
{
    // Twelve entries; the index below is taken modulo 12, so every pixel maps to one of them.
    static const QRgb colours[] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),  qRgb(255, 255, 0),
                                   qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(0, 0, 0),    qRgb(255, 255, 255),
                                   qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(64, 64, 64), qRgb(200, 150, 100)};
    // x / 4 picks the block column, and each block row shifts the sequence by three colours. For
    // example, pixel (5, 9) gives 1 + 3 * 2 = 7, which is white, and pixel (13, 13) gives (3 + 9)
    // % 12 = 0, which is red.
    return colours[(x / 4 + 3 * (y / 4)) % 12];
}

// Builds the reference picture that most samples start from, with the resolution given on both
// axes so that a saved copy can be read back with it.
QImage blocks(int width, int height, int dpi)
{
    // RGB32 keeps every pixel opaque, so alpha plays no part unless a test converts the picture
    // and sets it.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, blockColour(x, y));
    PictureResult::setDpi(image, dpi, dpi);
    return image;
}

// The result is ARGB32 so that it compares pixel for pixel with what the reader returns, which is
// ARGB32 in the tests that check the format.
QImage grey(const QImage &image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // qGray weighs red, green and blue as 11, 16 and 5 out of 32, so the grey matches what
            // Qt itself gives.
            const int v = qGray(out.pixel(x, y));
            out.setPixel(x, y, qRgb(v, v, v));
        }
    return out;
}

// The largest difference of one colour component between two pictures of the same size.
int maxDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    // The loops follow a's size, so b must be at least as large as a; callers pass pictures of
    // equal size.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Alpha is compared too, so a reader that loses or inverts transparency fails even
            // when the colours are right.
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

// How many blocks of `blocks` differ, at their middle, by more than the tolerance in a component;
// for lossy or rendered pictures, `scale` times the blocks' size.
int wrongBlocks(const QImage &picture, int tolerance, double scale = 1)
{
    int wrong = 0;
    // Dividing by scale brings the picture back to the source's size, and bx + 4 <= width keeps
    // only whole blocks. For a PDF rendered at ratio 2 (80 x 48), that is 40 x 24, giving 10 x 6
    // blocks sampled at (bx + 2) * 2.
    for (int by = 0; by + 4 <= int(picture.height() / scale); by += 4)
        for (int bx = 0; bx + 4 <= int(picture.width() / scale); bx += 4) {
            // Each block is sampled at its middle, where JPEG smoothing or antialiasing from the
            // neighbouring blocks has least effect.
            const QRgb seen = picture.pixel(int((bx + 2) * scale), int((by + 2) * scale));
            const QRgb wanted = blockColour(bx, by);
            // Only the colour components are compared here; alpha is left to maxDifference.
            if (std::abs(qRed(seen) - qRed(wanted)) > tolerance || std::abs(qGreen(seen) - qGreen(wanted)) > tolerance
                || std::abs(qBlue(seen) - qBlue(wanted)) > tolerance)
                ++wrong;
        }
    return wrong;
}

// Encodes into memory rather than a file. A quality of -1 leaves the writer's default, and the
// save's result is not checked, so a failed save yields whatever bytes were written.
QByteArray bytesOf(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

quint32 crc32Of(const QByteArray &data)
{
    // This is the standard CRC-32 with the reflected polynomial 0xEDB88320, as PNG computes it
    // over a chunk's type and data.
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The final inversion completes the standard CRC-32.
    return ~crc;
}

// A PNG whose header announces another size (and bit depth, colour type) than its data holds.
QByteArray pngAnnouncing(QByteArray png, quint32 width, quint32 height, int depth = 8, int colourType = 6)
{
    // The signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width, height, depth, type...
    qToBigEndian(width, png.data() + 16);
    // After the 8-byte signature, the 4-byte length and the 4 bytes of "IHDR", the width sits at
    // 16, the height at 20, the bit depth at 24 and the colour type at 25.
    qToBigEndian(height, png.data() + 20);
    png[24] = static_cast<char>(depth);
    png[25] = static_cast<char>(colourType);
    // The CRC covers 17 bytes from offset 12: "IHDR" plus its 13 data bytes. It is stored right
    // after them, at 12 + 17 = 29, so the chunk stays self-consistent and only the announced
    // values differ.
    qToBigEndian(crc32Of(png.mid(12, 17)), png.data() + 29);
    return png;
}

// The PNG without its pHYs chunk: a file that stores no resolution.
QByteArray withoutPhys(const QByteArray &png)
{
    // The 8-byte signature is kept as it is; the chunks are then walked one by one.
    QByteArray out = png.left(8);
    // Each chunk takes its length plus 12 bytes (length, type and CRC). The loop stops when no
    // whole chunk frame remains, so trailing partial bytes are dropped.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        // Chunks are matched by type. The others are copied with their own CRCs, which stay valid
        // because each CRC covers only its chunk.
        if (png.mid(at + 4, 4) != "pHYs")
            out.append(png.mid(at, length + 12));
        at += length + 12;
    }
    return out;
}

// Qt keeps resolutions in dots per metre; the files and the checks speak in dots per inch.
int dpiOf(int dotsPerMeter) { return static_cast<int>(std::lround(dotsPerMeter * 0.0254)); }
// For example, 5669 dots per metre times 0.0254 is 143.99, which rounds to 144; 2835 rounds to 72.
int dpiH(const QImage &image) { return dpiOf(image.dotsPerMeterX()); }
int dpiV(const QImage &image) { return dpiOf(image.dotsPerMeterY()); }

// Each test gets a fresh fixture, so every file written lands in a temporary folder of its own.
class PictureReaderTest : public testing::Test {
protected:
    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir;

    // WriteOnly truncates, so writing a name again replaces the old bytes. The QFile closes at the
    // end of this function, so the bytes are on disk before the reader opens the path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because this helper returns a value; the path is returned
        // even when opening fails.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A sample made by ImageMagick from `source`; skips the test when ImageMagick is missing.
    QString magick(const QImage &source, const QStringList &options, const QString &name)
    {
        QString error;
        // image_magick::fromPicture returns an empty path on failure and describes the failure in
        // error.
        const QString path = image_magick::fromPicture(dir.path(), source, options, name, &error);
        // An empty path is recorded as a failure here, and the calling loops then move on to their
        // next case.
        EXPECT_FALSE(path.isEmpty()) << name.toStdString() << ": " << error.toStdString();
        return path;
    }
};

} // namespace

TEST_F(PictureReaderTest, QtFormatsOpenWithTheirPixelsAndStoredResolution)
{
    // 24 x 16 pixels make 6 x 4 = 24 blocks, so each of the twelve colours appears twice.
    const QImage source = blocks(24, 16, 144);
    struct Case {
        const char *name;
        QByteArray bytes;
        int dpi;
        bool lossy;
    };
    // The JPEG is lossy and is checked block by block with a tolerance of 40. The PNG without pHYs
    // has to come back at the default of 72 dpi.
    const Case cases[] = {
        {"a.png", bytesOf(source, "PNG"), 144, false},
        {"a.bmp", bytesOf(source, "BMP"), 144, false},
        {"a.jpg", bytesOf(source, "JPEG", 95), 144, true},
        {"no-resolution.png", withoutPhys(bytesOf(source, "PNG")), 72, false},
        // The content decides, not a misleading extension.
        {"really-a-png.jpg", bytesOf(source, "PNG"), 144, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PictureReader::Result r = PictureReader::read(write(QString::fromUtf8(c.name), c.bytes));
        // ASSERT stops at the first case that fails and prints the reason the reader gave.
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        // The source is RGB32, yet the reader must hand back ARGB32 for every format here.
        EXPECT_EQ(r.picture.format(), QImage::Format_ARGB32);
        EXPECT_EQ(r.picture.size(), source.size());
        if (c.lossy)
            EXPECT_EQ(wrongBlocks(r.picture, 40), 0);
        else
            EXPECT_EQ(maxDifference(r.picture, source), 0);
        EXPECT_EQ(dpiH(r.picture), c.dpi);
        EXPECT_EQ(dpiV(r.picture), c.dpi);
    }
}

TEST_F(PictureReaderTest, ImageMagickSamplesOfEveryTypeOpenWithTheirPixelsAndResolution)
{
    // GTEST_SKIP returns from the test, so none of the cases below run without the converter.
    if (!image_magick::available())
        GTEST_SKIP() << "/usr/bin/convert (ImageMagick) is not installed";
    const QImage source = blocks(24, 16, 144);
    QImage translucent = source.convertToFormat(QImage::Format_ARGB32);
    // The top row's alpha rises by 10 a pixel, from 0 at the left to 230 at the right, so partial
    // transparency is checked, not only on or off.
    for (int x = 0; x < translucent.width(); ++x)
        translucent.setPixel(x, 0, qRgba(10, 20, 30, x * 10));
    // inches asks ImageMagick for 144 pixels per inch. none stores no unit and a density of 0,
    // after which the reader must fall back to 72.
    const QStringList inches{QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-density"),
                             QStringLiteral("144")};
    const QStringList none{QStringLiteral("-units"), QStringLiteral("Undefined"), QStringLiteral("-density"),
                           QStringLiteral("0")};
    struct Case {
        QString name;
        QImage source;
        QStringList options;
        QImage expected;
        int dpi;
    };
    // ImageMagick writes a TGA's rows from the top while its header says from the bottom; Qt's
    // own TGA plugin reads such a file upside down as well.
    const QImage tgaSource = source.mirrored();
    // mirrored() with no arguments flips top to bottom, matching the TGA rows that are read upside
    // down.
    const QImage tgaTranslucent = translucent.mirrored();
    const QStringList rle{QStringLiteral("-compress"), QStringLiteral("RLE")};
    const QStringList raw{QStringLiteral("-compress"), QStringLiteral("None")};
    const QStringList deep{QStringLiteral("-depth"), QStringLiteral("16")};
    const QStringList greyscale{QStringLiteral("-type"), QStringLiteral("Grayscale")};
    const QStringList palette{QStringLiteral("-type"), QStringLiteral("Palette")};
    // Only the TGA and grey cases expect a picture other than their source. Cases without a
    // density option expect 72.
    const Case cases[] = {
        {QStringLiteral("a.gif"), source, {}, source, 72},
        {QStringLiteral("a.tif"), source, inches, source, 144},
        {QStringLiteral("lzw.tiff"), source, inches + QStringList{QStringLiteral("-compress"), QStringLiteral("LZW")},
         source, 144},
        {QStringLiteral("no-resolution.tif"), source, none, source, 72},
        {QStringLiteral("a.tga"), source, {}, tgaSource, 72},
        {QStringLiteral("rle.tga"), source, rle, tgaSource, 72},
        {QStringLiteral("alpha.tga"), translucent, {}, tgaTranslucent, 72},
        {QStringLiteral("palette.tga"), source, palette, tgaSource, 72},
        {QStringLiteral("grey.tga"), grey(source), greyscale, grey(tgaSource), 72},
        {QStringLiteral("raw.psd"), source, inches + raw, source, 144},
        {QStringLiteral("rle.psd"), source, inches + rle, source, 144},
        {QStringLiteral("no-resolution.psd"), source, none, source, 72},
        {QStringLiteral("deep.psd"), source, inches + deep, source, 144},
        {QStringLiteral("deep-rle.psd"), source, inches + deep + rle, source, 144},
        {QStringLiteral("alpha.psd"), translucent, inches, translucent, 144},
        {QStringLiteral("deep-alpha.psd"), translucent, inches + deep, translucent, 144},
        {QStringLiteral("grey.psd"), grey(source), inches + greyscale, grey(source), 144},
        {QStringLiteral("deep-grey.psd"), grey(source), inches + greyscale + deep, grey(source), 144},
        {QStringLiteral("a.pict"), source, inches, source, 144},
        {QStringLiteral("no-resolution.pct"), source, none, source, 72},
        {QStringLiteral("palette.pic"), source, inches + palette, source, 144},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = magick(c.source, c.options, c.name);
        // The failure to make this sample was already recorded by magick.
        if (path.isEmpty())
            continue;
        const PictureReader::Result r = PictureReader::read(path);
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        // Mirroring keeps the size, so the source's size also holds for the TGA cases.
        EXPECT_EQ(r.picture.size(), c.source.size());
        // A difference of one per component is allowed; anything more fails the case.
        EXPECT_LE(maxDifference(r.picture, c.expected), 1);
        EXPECT_EQ(dpiH(r.picture), c.dpi);
        EXPECT_EQ(dpiV(r.picture), c.dpi);
    }
}

TEST_F(PictureReaderTest, AGifOpensOnItsFirstFrame)
{
    if (!image_magick::available())
        GTEST_SKIP() << "/usr/bin/convert (ImageMagick) is not installed";
    // 16 x 12 pixels hold 4 x 3 blocks, which use at most twelve colours, few enough for a GIF
    // palette to keep exactly.
    const QImage first = blocks(16, 12, 72);
    QImage second(16, 12, QImage::Format_RGB32);
    // A plain blue second frame: reading it instead of the first fails the exact comparison below.
    second.fill(qRgb(0, 0, 255));
    const QString a = write(QStringLiteral("f1.png"), bytesOf(first, "PNG"));
    const QString b = write(QStringLiteral("f2.png"), bytesOf(second, "PNG"));
    const QString gif = dir.filePath(QStringLiteral("moving.gif"));
    QString error;
    // -delay then two inputs then an output makes ImageMagick write one animated GIF of two
    // frames.
    ASSERT_TRUE(image_magick::convert({QStringLiteral("-delay"), QStringLiteral("10"), a, b, gif}, &error))
        << error.toStdString();
    const PictureReader::Result r = PictureReader::read(gif);
    ASSERT_EQ(r.failure, Failure::None);
    // The first frame must match exactly; its few colours survive the GIF palette without loss.
    EXPECT_EQ(maxDifference(r.picture, first), 0);
    EXPECT_EQ(dpiH(r.picture), 72);
}

TEST_F(PictureReaderTest, APdfOpensOnItsFirstPageAtTheScreensRatio)
{
    // Two pages of 40 x 24 points: the blocks, then plain blue.
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    {
        // The braces end the painter first and then the writer, which completes the PDF before it
        // is read.
        QPdfWriter writer(pdf);
        // At 72 dpi one device unit is one point, so the 40 x 24 rectangle covers the whole page.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(40, 24), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.drawImage(QRect(0, 0, 40, 24), blocks(40, 24, 72));
        // The second page is all blue, so rendering it instead of the first would fail every block
        // check.
        writer.newPage();
        painter.fillRect(QRect(0, 0, 40, 24), Qt::blue);
    }
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const PictureReader::Result r = PictureReader::read(pdf, ratio);
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        // Ratio 2 turns 40 x 24 points into 80 x 48 pixels at 144 dpi; ratio 1 gives 40 x 24
        // pixels at 72 dpi.
        EXPECT_EQ(r.picture.size(), QSize(40, 24) * ratio);
        EXPECT_EQ(dpiH(r.picture), 72 * ratio);
        EXPECT_EQ(dpiV(r.picture), 72 * ratio);
        // A tolerance of 8 allows for rendering while still telling the twelve colours apart.
        EXPECT_EQ(wrongBlocks(r.picture, 8, ratio), 0);
    }
}

TEST_F(PictureReaderTest, FilesThatHoldNoPictureFailWithAOneLineReasonNamingTheFile)
{
    const QByteArray png = bytesOf(blocks(30, 20, 72), "PNG");
    struct Case {
        QString name;
        QByteArray bytes;
        Failure failure;
    };
    // Names whose extension gives a format expect Damaged even when their bytes are text;
    // notes.xyz, with neither a signature nor a known extension, expects UnknownFormat.
    const Case cases[] = {
        {QStringLiteral("text.png"), "not a picture at all", Failure::Damaged},
        {QStringLiteral("empty.png"), QByteArray(), Failure::Damaged},
        {QStringLiteral("cut.png"), png.left(png.size() / 2), Failure::Damaged},
        {QStringLiteral("missing-data.png"), png.left(40), Failure::Damaged},
        {QStringLiteral("notes.xyz"), "plain words", Failure::UnknownFormat},
        {QStringLiteral("short.tga"), QByteArray("\0\0\2\0\0\0\0\0\0\0\0\0\x10\0\x10\0\x18\0abc", 21), Failure::Damaged},
        {QStringLiteral("short.psd"), QByteArray("8BPS\0\1", 6), Failure::Damaged},
        {QStringLiteral("text.pct"), QByteArray(600, 'x'), Failure::Damaged},
        {QStringLiteral("text.pdf"), "%PDF-1.4 and nothing else", Failure::Damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const PictureReader::Result r = PictureReader::read(write(c.name, c.bytes));
        EXPECT_TRUE(r.picture.isNull());
        EXPECT_EQ(r.failure, c.failure);
        // Each reason code has a fixed number of values for its message; the detail must carry
        // exactly that many.
        EXPECT_EQ(r.detail.values.size(), Reasons::valueCount(r.detail.code)) << r.detail.toStdString();
    }
    // A missing file counts as Unreadable with its own code, not as Damaged.
    const PictureReader::Result absent = PictureReader::read(dir.filePath(QStringLiteral("absent.png")));
    EXPECT_EQ(absent.failure, Failure::Unreadable);
    EXPECT_EQ(absent.detail.code, ReasonCode::NoSuchFile);
}

TEST_F(PictureReaderTest, APictureOverTheLimitIsRefusedBeforeReadingByItsRealBytesAPixel)
{
    const QByteArray png = bytesOf(blocks(30, 20, 72), "PNG");
    struct Case {
        const char *name;
        quint32 width, height;
        int depth, colourType;
        bool tooLarge;
        int bytesPerPixel;
    };
    // 40000 x 40000 x 4 is 6.4 GB. 8000 x 8000 x 8 is 512,000,000 bytes (488 MiB), and 8000 x 8000
    // x 4 is 244 MiB; both are measured against 256 MiB, that is 8192 x 8192 x 4.
    const Case cases[] = {
        {"huge.png", 40000, 40000, 8, 6, true, 4},
        // 16-bit RGBA: 8 bytes a pixel, 488 MiB.
        {"deep.png", 8000, 8000, 16, 6, true, 8},
        // The same at 8 bits: 244 MiB fits (and then fails on its missing data).
        {"wide.png", 8000, 8000, 8, 6, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PictureReader::Result r = PictureReader::read(
            write(QString::fromUtf8(c.name), pngAnnouncing(png, c.width, c.height, c.depth, c.colourType)));
        EXPECT_TRUE(r.picture.isNull());
        // Compared both ways: the 8-bit file must fail for some reason other than TooLarge.
        EXPECT_EQ(r.failure == Failure::TooLarge, c.tooLarge);
        if (!c.tooLarge)
            continue;
        // The size and the bytes per pixel reported come from the header alone, since the data
        // holds only 30 x 20 pixels.
        EXPECT_EQ(r.size, QSize(int(c.width), int(c.height)));
        EXPECT_EQ(r.bytesPerPixel, c.bytesPerPixel);
    }
}

TEST_F(PictureReaderTest, TheLimitLeavesRoomForAn8KCapture)
{
    // 7680 x 4320 x 4 is 132,710,400 bytes, about 127 MiB, well under 256 MiB.
    EXPECT_FALSE(PictureResult::tooLarge(QSize(7680, 4320), 4));
    // Twice as wide is about 253 MiB, still under 256 MiB.
    EXPECT_FALSE(PictureResult::tooLarge(QSize(7680 * 2, 4320), 4));
    // 15360 x 8641 x 4 is 530,903,040 bytes, about 506 MiB.
    EXPECT_TRUE(PictureResult::tooLarge(QSize(7680 * 2, 4320 * 2 + 1), 4));
    // The same 253 MiB worth of pixels at 8 bytes a pixel doubles to about 506 MiB.
    EXPECT_TRUE(PictureResult::tooLarge(QSize(7680 * 2, 4320), 8));
}

// A capture of the whole screen is read into memory made while the tool ran, when the file's
// pixels fit it; whatever else the file is, the picture read is the one that the file holds.
TEST_F(PictureReaderTest, APictureThatFitsTheMemoryGivenIsReadIntoIt)
{
    const QImage opaque = blocks(40, 30, 144);
    // One half-transparent pixel and one fully transparent corner check that alpha survives even
    // when the memory given is RGB32.
    QImage translucent = blocks(40, 30, 72).convertToFormat(QImage::Format_ARGB32);
    translucent.setPixel(3, 4, qRgba(10, 20, 30, 128));
    translucent.setPixel(39, 29, qRgba(0, 0, 0, 0));
    // A Grayscale8 file is not read into the memory given, but it must still come back as ARGB32
    // with the right greys.
    const QImage greyOnly = grey(opaque).convertToFormat(QImage::Format_Grayscale8);
    struct Case {
        const char *name;
        QByteArray bytes;
        QImage expected;
        QSize memory;
        bool intoMemory;
        int dpi;
    };
    // other-size.png gives memory of 30 x 40 for a 40 x 30 file, so its pixels do not fit.
    const Case cases[] = {
        {"opaque.png", bytesOf(opaque, "PNG"), opaque, {40, 30}, true, 144},
        {"translucent.png", bytesOf(translucent, "PNG"), translucent, {40, 30}, true, 72},
        // The memory's own resolution never passes for the file's.
        {"no-resolution.png", withoutPhys(bytesOf(opaque, "PNG")), opaque, {40, 30}, true, 72},
        {"other-size.png", bytesOf(opaque, "PNG"), opaque, {30, 40}, false, 144},
        {"grey.png", bytesOf(greyOnly, "PNG"), grey(opaque), {40, 30}, false, 144},
        {"a.bmp", bytesOf(opaque, "BMP"), opaque, {40, 30}, true, 144},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage memory(c.memory, QImage::Format_RGB32);
        // Red fill: any pixel the reader leaves unwritten shows up as a difference below.
        memory.fill(Qt::red);
        // The buffer's address is kept to tell later whether the result shares it.
        const uchar *const bits = memory.constBits();
        // Memory that is not to be used stays alive here, so that a picture made anew cannot
        // land on it by chance; a second holder of memory that is to be used would make the
        // reader copy it.
        const QImage held = c.intoMemory ? QImage() : memory;
        // No case expects 300 dpi, so a result at 300 could only have taken the memory's
        // resolution.
        PictureResult::setDpi(memory, 300, 300);
        const PictureReader::Result r =
            PictureReader::read(write(QString::fromUtf8(c.name), c.bytes), 1.0, std::move(memory));
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        EXPECT_EQ(r.picture.format(), QImage::Format_ARGB32);
        // The result shares the buffer exactly when the case expects the memory to be used.
        EXPECT_EQ(r.picture.constBits() == bits, c.intoMemory);
        // The grey case's expected picture is grey(opaque), already ARGB32; the conversion makes
        // every case compare in one format.
        EXPECT_EQ(maxDifference(r.picture, c.expected.convertToFormat(QImage::Format_ARGB32)), 0);
        EXPECT_EQ(dpiH(r.picture), c.dpi);
        EXPECT_EQ(dpiV(r.picture), c.dpi);
    }
}

TEST_F(PictureReaderTest, ADamagedCaptureFailsEvenWithMemoryGiven)
{
    const QByteArray png = bytesOf(blocks(40, 30, 72), "PNG");
    QImage memory(40, 30, QImage::Format_RGB32);
    const PictureReader::Result r =
        PictureReader::read(write(QStringLiteral("cut.png"), png.first(png.size() / 2)), 1.0, std::move(memory));
    EXPECT_EQ(r.failure, Failure::Damaged);
    EXPECT_TRUE(r.picture.isNull());
}

namespace {

// The JPEG with an EXIF segment whose orientation tag says how the picture is turned.
QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    // A big-endian TIFF header whose directory holds one entry: the orientation tag, with one
    // SHORT value.
    QByteArray tiff("MM\0\x2a\0\0\0\x08\0\x01", 10);
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);
    tiff += char(0);
    // A SHORT is left-aligned in the four-byte value field, big-endian, so its high byte 0 comes
    // first and the orientation, 1 to 8, second.
    tiff += char(orientation);
    tiff += QByteArray(6, '\0'); // padding of the value, then no next directory
    // In an APP1 segment the TIFF data follows the six-byte "Exif\0\0" identifier.
    const QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The length is big-endian and counts its own two bytes, not the marker. Here the TIFF data is
    // 10 + 8 + 2 + 6 = 26 bytes, app1 is 32, and the length is 34.
    segment += char((app1.size() + 2) >> 8);
    segment += char((app1.size() + 2) & 0xFF);
    // The segment goes right after the two-byte start marker, ahead of every other segment.
    return jpeg.left(2) + segment + app1 + jpeg.mid(2);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Damaged JPEG headers: Qt's reader cannot tell a pixel format for them, which must not be taken
// for one.
TEST_F(PictureReaderTest, AJpegWhoseHeaderCannotBeReadFailsWithAReason)
{
    // Fresh memory filled with a pattern: a value that the reader never set is not zero by chance.
    mallopt(M_PERTURB, 0xA5);
    // The guard turns the filling off when the test leaves, by any path, so later tests allocate
    // as usual.
    const auto unfilled = qScopeGuard([] { mallopt(M_PERTURB, 0); });
    const QByteArray jpeg = bytesOf(blocks(24, 16, 72), "JPEG", 90);
    QByteArray garbage(256, '\0');
    // A fixed formula keeps the bytes the same on every run. Since 37 is odd, i * 37 + 11 runs
    // through all 256 byte values once.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 37 + 11) & 0xFF);
    QByteArray brokenLengths = jpeg.left(256);
    // Keeping the first four bytes (the start marker and the first segment's marker) and setting
    // the rest to 0xFF makes the length fields read 0xFFFF, far past the 256 bytes kept.
    for (int i = 4; i < 40; ++i)
        brokenLengths[i] = char(0xFF);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // Every case begins like a JPEG, so the format is taken as JPEG and the failure has to be
    // Damaged, not UnknownFormat.
    const Case cases[] = {
        {"start-then-garbage.jpg", QByteArray("\xFF\xD8\xFF", 3) + garbage.left(253)},
        {"start-only.jpg", QByteArray("\xFF\xD8\xFF", 3)},
        {"broken-lengths.jpg", brokenLengths},
        {"header-cut.jpg", jpeg.left(256).left(30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PictureReader::Result r = PictureReader::read(write(QString::fromUtf8(c.name), c.bytes));
        EXPECT_TRUE(r.picture.isNull());
        EXPECT_EQ(r.failure, Failure::Damaged);
    }
}

// Files made by ImageMagick, cut short at several places: each is refused as damaged, with the
// same words, and never opens on memory that the file did not fill; the whole file opens.
TEST_F(PictureReaderTest, AFileCutShortIsRefusedAndTheWholeFileOpens)
{
    if (!image_magick::available())
        GTEST_SKIP() << "/usr/bin/convert (ImageMagick) is not installed";
    // 64 x 48 pixels hold 16 x 12 blocks, so every colour appears many times.
    const QImage source = blocks(64, 48, 72);
    const QStringList trueColour{QStringLiteral("-type"), QStringLiteral("TrueColor")};
    struct Case {
        QString name;
        QStringList options;
    };
    const Case cases[] = {
        {QStringLiteral("rgb24.bmp"), trueColour},
        {QStringLiteral("rgb565.bmp"),
         trueColour + QStringList{QStringLiteral("-define"), QStringLiteral("bmp:subtype=RGB565")}},
        {QStringLiteral("rgba32.bmp"), QStringList{QStringLiteral("-alpha"), QStringLiteral("set"), QStringLiteral("-type"),
                                                   QStringLiteral("TrueColorAlpha")}},
        {QStringLiteral("rle8.bmp"), QStringList{QStringLiteral("-type"), QStringLiteral("Palette"),
                                                 QStringLiteral("-compress"), QStringLiteral("RLE")}},
        {QStringLiteral("palette.bmp"), QStringList{QStringLiteral("-type"), QStringLiteral("Palette")}},
        {QStringLiteral("baseline.jpg"), QStringList{QStringLiteral("-quality"), QStringLiteral("90")}},
        {QStringLiteral("progressive.jpg"), QStringList{QStringLiteral("-interlace"), QStringLiteral("JPEG")}},
        {QStringLiteral("a.gif"), {}},
        {QStringLiteral("raw.tif"), trueColour + QStringList{QStringLiteral("-compress"), QStringLiteral("None")}},
        {QStringLiteral("lzw.tif"), trueColour + QStringList{QStringLiteral("-compress"), QStringLiteral("LZW")}},
        {QStringLiteral("a.png"), trueColour},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = magick(source, c.options, c.name);
        if (path.isEmpty())
            continue;
        // The whole file is read once, and each cut is taken from these bytes.
        const QByteArray whole = fileBytes(path);
        const PictureReader::Result opened = PictureReader::read(path);
        ASSERT_EQ(opened.failure, Failure::None) << opened.detail.toStdString();
        EXPECT_EQ(opened.picture.size(), source.size());
        // Block sampling with a tolerance of 40 covers the JPEG cases too.
        EXPECT_EQ(wrongBlocks(opened.picture, 40), 0);
        // 0.97 removes only the tail: a 1000-byte file keeps 970 bytes, so data cut near the end
        // must also be caught.
        for (const double kept : {0.5, 0.8, 0.97}) {
            SCOPED_TRACE(kept);
            const QByteArray cut = whole.left(qsizetype(whole.size() * kept));
            // The cut keeps the original extension, and each fraction overwrites the same file.
            const PictureReader::Result r = PictureReader::read(write(QStringLiteral("cut-") + c.name, cut));
            EXPECT_TRUE(r.picture.isNull());
            EXPECT_EQ(r.failure, Failure::Damaged);
        }
    }
}

// 16-bit BMPs and 32-bit ones with channel masks: every channel spans 0 to 255, white is white.
TEST_F(PictureReaderTest, BmpChannelsOfFewerThanEightBitsSpanTheFullRange)
{
    if (!image_magick::available())
        GTEST_SKIP() << "/usr/bin/convert (ImageMagick) is not installed";
    QImage source = blocks(24, 16, 144).convertToFormat(QImage::Format_ARGB32);
    // One fully transparent white pixel tests alpha at its lowest, in a corner the comparison
    // below leaves out.
    source.setPixel(0, 0, qRgba(255, 255, 255, 0));
    const QStringList trueColour{QStringLiteral("-type"), QStringLiteral("TrueColor")};
    const QStringList inches{QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-density"),
                             QStringLiteral("144")};
    struct Case {
        QString subtype;
        int tolerance; // a step of the narrowest channel
        bool alpha;
    };
    // A 5-bit channel steps by 255 / 31, about 8.2, so the tolerance is 9; a 4-bit channel steps
    // by 255 / 15 = 17.
    const Case cases[] = {
        {QStringLiteral("RGB565"), 9, false},
        {QStringLiteral("RGB555"), 9, false},
        {QStringLiteral("ARGB1555"), 9, true},
        {QStringLiteral("ARGB4444"), 17, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subtype.toStdString());
        // Cases with alpha keep the ARGB source and ask for alpha. The others use an RGB32 copy
        // and TrueColor, so no alpha is written.
        QStringList options = inches + QStringList{QStringLiteral("-define"), QStringLiteral("bmp:subtype=") + c.subtype};
        if (c.alpha)
            options << QStringLiteral("-alpha") << QStringLiteral("set");
        else
            options += trueColour;
        const QString path = magick(c.alpha ? source : source.convertToFormat(QImage::Format_RGB32), options,
                                    c.subtype + QStringLiteral(".bmp"));
        if (path.isEmpty())
            continue;
        const PictureReader::Result r = PictureReader::read(path);
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        ASSERT_EQ(r.picture.size(), source.size());
        // Two white blocks, two red ones, and the fully transparent corner where there is alpha.
        EXPECT_EQ(r.picture.pixel(5, 9), qRgb(255, 255, 255));
        // Pixel (17, 5) gives 4 + 3 * 1 = 7, white. Channels at their narrowest maximum, 31 or 15,
        // must scale to exactly 255.
        EXPECT_EQ(r.picture.pixel(17, 5), qRgb(255, 255, 255));
        // Pixel (1, 1) gives index 0, and (13, 13) gives (3 + 9) % 12 = 0: both red.
        EXPECT_EQ(r.picture.pixel(1, 1), qRgb(255, 0, 0));
        EXPECT_EQ(r.picture.pixel(13, 13), qRgb(255, 0, 0));
        // Without alpha the corner must come back fully opaque.
        EXPECT_EQ(qAlpha(r.picture.pixel(0, 0)), c.alpha ? 0 : 255);
        // Rows 4 to 15 leave out the top block row, which holds the transparent corner. The
        // source's alpha is dropped through RGB32 before the comparison.
        EXPECT_LE(
            maxDifference(
                r.picture.copy(0, 4, 24, 12),
                source.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32).copy(0, 4, 24, 12)),
            c.tolerance);
        // The resolution set through inches must survive the narrow-channel formats too.
        EXPECT_EQ(dpiH(r.picture), 144);
    }
}

// A JPEG whose EXIF orientation says that it is turned opens upright.
TEST_F(PictureReaderTest, AJpegOpensTurnedAsItsExifOrientationSays)
{
    if (!image_magick::available())
        GTEST_SKIP() << "/usr/bin/convert (ImageMagick) is not installed";
    const QImage source = blocks(24, 16, 72);
    // The sample is made once at quality 95 and is then given a different orientation segment for
    // each case.
    const QString path = magick(source, {QStringLiteral("-quality"), QStringLiteral("95")}, QStringLiteral("plain.jpg"));
    // ASSERT, since every case depends on this sample.
    ASSERT_FALSE(path.isEmpty());
    const QByteArray jpeg = fileBytes(path);
    struct Case {
        int orientation;
        QTransform upright;
        bool mirrored;
    };
    // Orientations 6 and 8 swap width and height, giving 16 x 24. Orientation 2 keeps the size but
    // mirrors left to right.
    const Case cases[] = {
        {1, QTransform(), false},
        {3, QTransform().rotate(180), false},
        {6, QTransform().rotate(90), false},
        {8, QTransform().rotate(270), false},
        {2, QTransform(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        const PictureReader::Result r = PictureReader::read(write(QStringLiteral("turned-%1.jpg").arg(c.orientation),
                                                                  withOrientation(jpeg, c.orientation)));
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        QImage expected = source.transformed(c.upright);
        if (c.mirrored)
            expected = expected.mirrored(true, false);
        // A reader that ignored the turn fails here for 6 and 8, before any pixel is compared.
        ASSERT_EQ(r.picture.size(), expected.size());
        int wrong = 0;
        // Rotation keeps the 4-pixel blocks aligned because 24 and 16 are multiples of 4, so
        // stepping from 2 by 4 samples each block at its middle.
        for (int y = 2; y < expected.height(); y += 4)
            for (int x = 2; x < expected.width(); x += 4) {
                const QRgb seen = r.picture.pixel(x, y), wanted = expected.pixel(x, y);
                if (std::abs(qRed(seen) - qRed(wanted)) > 40 || std::abs(qGreen(seen) - qGreen(wanted)) > 40
                    || std::abs(qBlue(seen) - qBlue(wanted)) > 40)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}
