// Reading image files: their resolutions, and the failures (not an image, cut short, too large).
#include "capture/capture_view.h"
#include "capture/picture_reader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

quint32 crc32Of(const QByteArray &data)
{
    // CRC-32 as PNG chunks use it: reflected polynomial 0xEDB88320, started from all ones and
    // inverted at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header announces another size than its data holds (the header's checksum kept right).
QByteArray pngAnnouncing(QByteArray png, quint32 width, quint32 height)
{
    // The signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width, height...
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // The checksum covers the chunk type and the 13 data bytes, 17 bytes from offset 12, and is
    // stored right after them at 12 + 17 = 29.
    qToBigEndian(crc32Of(png.mid(12, 17)), png.data() + 29);
    return png;
}

class PictureReaderTest : public testing::Test {
protected:
    QTemporaryDir dir;

    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QImage sample()
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(qRgb(10, 20, 30));
        // 144 dpi stored as dots per meter; the read test expects 144 back from the round trip.
        image.setDotsPerMeterX(CaptureView::dotsPerMeterOfDpi(144));
        image.setDotsPerMeterY(CaptureView::dotsPerMeterOfDpi(144));
        return image;
    }
};

} // namespace

TEST_F(PictureReaderTest, ReadsAThirtyTwoBitPictureWithItsResolution)
{
    const PictureReader::Result r = PictureReader::read(write("good.png", pngOf(sample())));
    ASSERT_FALSE(r.picture.isNull());
    // The sample was made as RGB32 and must come back as ARGB32.
    EXPECT_EQ(r.picture.format(), QImage::Format_ARGB32);
    EXPECT_EQ(r.picture.size(), QSize(30, 20));
    EXPECT_EQ(CaptureView::dpiOfDotsPerMeter(r.picture.dotsPerMeterX()), 144);
    EXPECT_EQ(r.picture.pixel(3, 3), qRgb(10, 20, 30));
}

TEST_F(PictureReaderTest, FailsCleanlyOnFilesThatHoldNoPicture)
{
    const QByteArray png = pngOf(sample());
    // Plain text, an empty file, half a PNG, its first 40 bytes only, and a path that does not
    // exist: each must yield no picture and must not be counted as too large.
    for (const QString &path : {write("text.png", "not a picture at all"), write("empty.png", QByteArray()),
                                write("cut.png", png.left(png.size() / 2)), write("missing-data.png", png.left(40)),
                                dir.filePath(QStringLiteral("absent.png"))}) {
        const PictureReader::Result r = PictureReader::read(path);
        EXPECT_TRUE(r.picture.isNull()) << path.toStdString();
        EXPECT_FALSE(r.tooLarge);
    }
}

TEST_F(PictureReaderTest, RefusesAPictureOverTheLimitBeforeReadingIt)
{
    // The header claims 40000 x 40000 while the data still holds 30 x 20; the refusal comes from
    // the header alone, and the size reported is the claimed one.
    const QString path = write("huge.png", pngAnnouncing(pngOf(sample()), 40000, 40000));
    const PictureReader::Result r = PictureReader::read(path);
    EXPECT_TRUE(r.picture.isNull());
    EXPECT_TRUE(r.tooLarge);
    EXPECT_EQ(r.size, QSize(40000, 40000));
    EXPECT_TRUE(PictureReader::tooLargeMessage(r.size).contains(QStringLiteral("40000 x 40000")));
}

TEST_F(PictureReaderTest, TheLimitLeavesRoomForAn8KCapture)
{
    EXPECT_FALSE(PictureReader::tooLarge(QSize(7680, 4320)));
    // 15360 x 4320, two 8K captures side by side (66,355,200 pixels), still passes; twice the
    // height and one row more, 15360 x 8641, does not.
    EXPECT_FALSE(PictureReader::tooLarge(QSize(7680 * 2, 4320)));
    EXPECT_TRUE(PictureReader::tooLarge(QSize(7680 * 2, 4320 * 2 + 1)));
}
