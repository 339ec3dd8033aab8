// The Photoshop and TGA readers on hand-made files: the pixel orders and kinds that samples from
// ImageMagick do not show (a TGA stored from the top or from the right, 16-bit TGA pixels, the
// PSD's unused extra channels), the refusals by name, and files cut anywhere failing cleanly.
#include "formats/psd_reader.h"
#include "formats/tga_reader.h"

#include <gtest/gtest.h>

namespace {

using PictureResult::Failure;

QByteArray tgaHeader(int type, int width, int height, int depth, int descriptor)
{
    QByteArray h(18, '\0');
    h[2] = char(type);
    h[12] = char(width & 0xFF);
    h[13] = char(width >> 8);
    h[14] = char(height & 0xFF);
    h[15] = char(height >> 8);
    h[16] = char(depth);
    h[17] = char(descriptor);
    return h;
}

QByteArray be16(int v) { return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v & 0xFF)); }
QByteArray be32(quint32 v) { return be16(int(v >> 16)) + be16(int(v & 0xFFFF)); }

// A raw 8-bit Photoshop file of the channels given, each one plane of width x height bytes.
QByteArray psd(int mode, int width, int height, const QList<QByteArray> &planes)
{
    QByteArray f("8BPS");
    f += be16(1) + QByteArray(6, '\0') + be16(int(planes.size())) + be32(quint32(height)) + be32(quint32(width));
    f += be16(8) + be16(mode);
    f += be32(0) + be32(0) + be32(0); // colour mode data, resources, layers
    f += be16(0);
    for (const QByteArray &plane : planes)
        f += plane;
    return f;
}

} // namespace

TEST(TgaReader, FollowsTheStoredOrderOfRowsAndColumns)
{
    // Pixels 0..3 of a 2 x 2 picture, stored blue, green, red.
    const QByteArray pixels("\x01\x00\x00"
                            "\x02\x00\x00"
                            "\x03\x00\x00"
                            "\x04\x00\x00",
                            12);
    struct Case {
        int descriptor;
        int topLeft, topRight, bottomLeft, bottomRight; // which stored pixel lands there
    };
    const Case cases[] = {{0x00, 2, 3, 0, 1}, {0x20, 0, 1, 2, 3}, {0x10, 3, 2, 1, 0}, {0x30, 1, 0, 3, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.descriptor);
        const PictureResult::Result r = TgaReader::decode(tgaHeader(2, 2, 2, 24, c.descriptor) + pixels);
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        EXPECT_EQ(qBlue(r.picture.pixel(0, 0)), c.topLeft + 1);
        EXPECT_EQ(qBlue(r.picture.pixel(1, 0)), c.topRight + 1);
        EXPECT_EQ(qBlue(r.picture.pixel(0, 1)), c.bottomLeft + 1);
        EXPECT_EQ(qBlue(r.picture.pixel(1, 1)), c.bottomRight + 1);
    }
}

TEST(TgaReader, ReadsFiveBitComponentsAndRefusesUnknownKinds)
{
    // 0x7C00 is full red, 0x001F full blue, little-endian.
    const PictureResult::Result r = TgaReader::decode(tgaHeader(2, 2, 1, 16, 0x20) + QByteArray("\x00\x7C\x1F\x00", 4));
    ASSERT_EQ(r.failure, Failure::None);
    EXPECT_EQ(r.picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(r.picture.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(TgaReader::decode(tgaHeader(2, 2, 1, 12, 0)).failure, Failure::Unsupported);
    EXPECT_EQ(TgaReader::decode(tgaHeader(7, 2, 1, 24, 0)).failure, Failure::Damaged);
    EXPECT_EQ(TgaReader::decode(tgaHeader(2, 30000, 30000, 24, 0)).failure, Failure::TooLarge);
}

TEST(PsdReader, ReadsGreyWithAlphaAndLeavesFurtherChannelsAside)
{
    const PictureResult::Result r =
        PsdReader::decode(psd(1, 2, 1, {QByteArray("\x10\x20", 2), QByteArray("\xFF\x80", 2), QByteArray("\x00\x00", 2)}));
    ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
    EXPECT_EQ(r.picture.pixel(0, 0), qRgba(0x10, 0x10, 0x10, 0xFF));
    EXPECT_EQ(r.picture.pixel(1, 0), qRgba(0x20, 0x20, 0x20, 0x80));
    EXPECT_EQ(PsdReader::decode(psd(4, 1, 1, {"a", "b", "c", "d"})).failure, Failure::Unsupported); // CMYK
    EXPECT_EQ(PsdReader::decode(psd(3, 30000, 30000, {"a", "b", "c"})).failure, Failure::TooLarge);
}

TEST(PsdAndTgaReaders, EveryCutFileFailsCleanly)
{
    const QByteArray photoshop = psd(3, 3, 2, {"abcdef", "ghijkl", "mnopqr", "stuvwx"});
    const QByteArray tga = tgaHeader(10, 4, 2, 24, 0)
                           + QByteArray("\x83\x01\x02\x03\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 17);
    ASSERT_EQ(PsdReader::decode(photoshop).failure, Failure::None);
    ASSERT_EQ(TgaReader::decode(tga).failure, Failure::None);
    for (qsizetype length = 0; length < photoshop.size(); ++length)
        EXPECT_EQ(PsdReader::decode(photoshop.left(length)).failure, Failure::Damaged) << length;
    for (qsizetype length = 0; length < tga.size(); ++length)
        EXPECT_EQ(TgaReader::decode(tga.left(length)).failure, Failure::Damaged) << length;
}
