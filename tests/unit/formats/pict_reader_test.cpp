// The PICT reader: every picture that the program's own writer makes comes back pixel for pixel
// with its resolution (narrow, the line-length edges, wide pictures in bands); hand-made
// version 1 and 2 pictures of the bitmap opcodes (direct 16 and 32 bits, indexed 1 to 8 bits,
// packed or not, with a mask region); vector-only pictures, unknown opcodes and damaged files are
// refused, never read past their end.
#include "formats/pict_reader.h"
#include "formats/pict_writer.h"
#include "image_magick.h"
#include "picture_pattern.h"
#include "pict_sizes.h"

#include <QFile>
#include <QTemporaryDir>

#include <QtEndian>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using PictureResult::Failure;
using namespace samples;

// Big-endian writing of a hand-made picture.
class Out {
public:
    // The bytes of the picture so far. Each writer appends to it and returns the same Out, so
    // calls chain.
    QByteArray data;
    Out &u8(int v)
    {
        data.append(static_cast<char>(v));
        return *this;
    }
    Out &u16(int v) { return u8(v >> 8).u8(v & 0xFF); }
    Out &u32(quint32 v) { return u16(int(v >> 16)).u16(int(v & 0xFFFF)); }
    Out &rect(int top, int left, int bottom, int right) { return u16(top).u16(left).u16(bottom).u16(right); }
    Out &bytes(const QByteArray &b)
    {
        data.append(b);
        return *this;
    }
    // Pads to an even length, as version 2 opcodes start on word boundaries. The 512-byte header
    // added later is even, so the file keeps the alignment.
    Out &align()
    {
        if (data.size() % 2)
            u8(0);
        return *this;
    }
};

// A version 2 picture of width x height with an extended header at dpi, the body's opcodes, the end.
QByteArray version2(int width, int height, int dpi, const std::function<void(Out &)> &body)
{
    Out o;
    // A size word left at 0, the frame, then the version opcode 0x0011 with version 2.
    o.u16(0).rect(0, 0, height, width).u16(0x0011).u16(0x02FF);
    // The extended header opcode 0x0C00 and its 24 bytes: version -2, a reserved word, both
    // resolutions as 16.16 fixed point (96 becomes 0x00600000), the source rectangle and a
    // reserved long.
    o.u16(0x0C00).u16(0xFFFE).u16(0).u32(quint32(dpi) << 16).u32(quint32(dpi) << 16).rect(0, 0, height, width).u32(0);
    o.u16(0x001E);
    body(o);
    o.align().u16(0x00FF);
    // The 512 zero bytes are the file header that comes before a PICT's picture data.
    return QByteArray(512, '\0') + o.data;
}

// The fields of a pixmap after its bounds.
void pixMapFields(Out &o, int packType, int pixelType, int pixelSize, int cmpCount, int cmpSize)
{
    // Version, packType, a packSize of 0, 72 dpi in 16.16 for both axes, pixel type, pixel size,
    // component count and component size, then three zero longs. The direct-pixel test writes 96
    // in the header and 72 here, and expects 96 back.
    o.u16(0).u16(packType).u32(0).u32(72u << 16).u32(72u << 16).u16(pixelType).u16(pixelSize).u16(cmpCount).u16(cmpSize);
    o.u32(0).u32(0).u32(0);
}

// Writes one row. Unpacked rows go raw with no count. A packed row gets a byte count before it:
// two bytes when rowBytes is over 250 (280 for 70 pixels of 32 bits), one byte otherwise.
void lineOf(Out &o, int rowBytes, const QByteArray &line, bool packed, int unit = 1)
{
    if (!packed) {
        o.bytes(line);
        return;
    }
    QByteArray p;
    if (unit == 1) {
        p = PictWriter::packBits(line);
    } else {
        // Literal groups of up to 128 16-bit words.
        for (qsizetype i = 0; i < line.size(); i += 256) {
            const QByteArray chunk = line.mid(i, 256);
            // The header is the word count minus one, so a full chunk of 256 bytes gets 127.
            p.append(static_cast<char>(chunk.size() / 2 - 1)).append(chunk);
        }
    }
    if (rowBytes > 250)
        o.u16(int(p.size()));
    else
        o.u8(int(p.size()));
    o.bytes(p);
}

// Red is i*53 mod 256, which differs for every index below 256 because 53 is odd. So no two
// entries of a table share a colour.
QRgb paletteColour(int i) { return qRgb((i * 53) % 256, (i * 101) % 256, (i * 29 + 7) % 256); }

} // namespace

TEST(PictReader, ReadsBackEveryPictureOfTheWriterWithItsResolution)
{
    // The line-length edges, then the bands.
    std::vector<PictSize> cases = pictSizesAroundLineLimits();
    // Widths at MaxBandWidth, one past it, and twice it plus 64; the middle width is also tried at
    // 144 dpi.
    cases.insert(cases.end(), {{PictWriter::MaxBandWidth, 2, 72, 72},
                               {PictWriter::MaxBandWidth + 1, 2, 144, 144},
                               {PictWriter::MaxBandWidth * 2 + 64, 3, 72, 72}});
    for (const PictSize &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QImage source = testPattern(c.width, c.height, c.hDpi, c.vDpi);
        const PictureResult::Result r = PictReader::decode(PictWriter::encode(source));
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        EXPECT_TRUE(sameColours(r.picture, source));
        EXPECT_EQ(dpiOf(r.picture.dotsPerMeterX()), c.hDpi);
        EXPECT_EQ(dpiOf(r.picture.dotsPerMeterY()), c.vDpi);
    }
}

TEST(PictReader, ReadsDirectPixelsOfSixteenAndThirtyTwoBitsPackedOrNot)
{
    const int width = 70, height = 3; // 280 row bytes at 32 bits: two-byte line counts
    const QImage source = testPattern(width, height);
    struct Case {
        const char *name;
        int pixelSize, packType, cmpCount;
        bool withRegion;
    };
    // At 32 bits, packType 0 and 4 pack the red, green and blue planes, 1 keeps four unpacked
    // bytes per pixel, and 2 keeps three bytes with no pad byte. At 16 bits, every type except 1
    // packs the row word by word.
    const Case cases[] = {
        {"32 planes of 3", 32, 4, 3, false}, {"32 planes of 4", 32, 4, 4, false}, {"32 default packing", 32, 0, 3, false},
        {"32 unpacked", 32, 1, 3, false},    {"32 pad removed", 32, 2, 3, false}, {"32 with mask", 32, 4, 3, true},
        {"16 packed", 16, 3, 3, false},      {"16 unpacked", 16, 1, 3, false},    {"16 with mask", 16, 0, 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // rowBytes is the unpacked row: 280 at 32 bits and 140 at 16. With packType 2 the row
        // actually written is only 210 bytes.
        const int rowBytes = width * c.pixelSize / 8;
        const QByteArray file = version2(width, height, 96, [&](Out &o) {
            // 0x009A carries only a rectangle; 0x009B carries a mask region too. 0xFF fills the
            // base address, and the 0x8000 bit on rowBytes marks a pixmap.
            o.u16(c.withRegion ? 0x009B : 0x009A).u32(0xFF).u16(0x8000 | rowBytes).rect(0, 0, height, width);
            pixMapFields(o, c.packType, 16, c.pixelSize, c.cmpCount, c.pixelSize == 16 ? 5 : 8);
            o.rect(0, 0, height, width).rect(0, 0, height, width).u16(0);
            if (c.withRegion)
                o.u16(10).rect(0, 0, height, width);
            for (int y = 0; y < height; ++y) {
                QByteArray line;
                for (int x = 0; x < width; ++x) {
                    const QRgb p = source.pixel(x, y);
                    if (c.pixelSize == 16) {
                        // Five bits each of red, green and blue, red highest, taken from the top
                        // bits of each 8-bit value.
                        const int v = (qRed(p) >> 3) << 10 | (qGreen(p) >> 3) << 5 | (qBlue(p) >> 3);
                        line.append(char(v >> 8)).append(char(v & 0xFF));
                    } else if (c.packType == 1) {
                        line.append('\0').append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
                    } else if (c.packType == 2) {
                        line.append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
                    }
                }
                // Packed 32-bit rows hold whole planes one after another: for 70 pixels with three
                // components that is 210 bytes, or 280 with the alpha plane first.
                if (c.pixelSize == 32 && (c.packType == 0 || c.packType == 4)) {
                    if (c.cmpCount == 4)
                        line.append(QByteArray(width, '\x55')); // alpha, not read
                    for (const int shift : {16, 8, 0})          // red, green, blue planes
                        for (int x = 0; x < width; ++x)
                            line.append(char(source.pixel(x, y) >> shift));
                }
                const bool packed = c.pixelSize == 16 ? c.packType != 1 : (c.packType == 0 || c.packType == 4);
                lineOf(o, rowBytes, line, packed, c.pixelSize == 16 ? 2 : 1);
            }
        });
        const PictureResult::Result r = PictReader::decode(file);
        ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
        EXPECT_EQ(dpiOf(r.picture.dotsPerMeterX()), 96);
        QImage expected = source;
        if (c.pixelSize == 16)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const QRgb p = source.pixel(x, y);
                    // Five bits widen to eight by repeating their top bits: 200 gives 25, then 200
                    // | 6, which is 206.
                    auto five = [](int v) { return ((v >> 3) << 3) | ((v >> 3) >> 2); };
                    expected.setPixel(x, y, qRgb(five(qRed(p)), five(qGreen(p)), five(qBlue(p))));
                }
        EXPECT_TRUE(sameColours(r.picture, expected));
    }
}

TEST(PictReader, ReadsIndexedPixelsOfOneToEightBitsWithTheirColourTable)
{
    const int width = 37, height = 4;
    for (const int bits : {1, 2, 4, 8}) {
        for (const bool packed : {true, false}) {
            for (const bool device : {false, true}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, packed " << packed << ", device table " << device);
                const int colours = 1 << bits;
                // Rows are rounded up to whole words: 37 pixels take 6 bytes at 1 bit, 10 at 2
                // bits, 20 at 4 bits and 38 at 8 bits.
                const int rowBytes = ((width * bits + 15) / 16) * 2;
                auto indexAt = [&](int x, int y) { return (x * 7 + y * 3) % colours; };
                const QByteArray file = version2(width, height, 72, [&](Out &o) {
                    // 0x0098 is the packed bitmap opcode and 0x0090 the unpacked one. Pixel type 0
                    // below marks indexed pixels of one component.
                    o.u16(packed ? 0x0098 : 0x0090).u16(0x8000 | rowBytes).rect(0, 0, height, width);
                    pixMapFields(o, 0, 0, bits, 1, bits);
                    // A colour table given in reverse order: indices by value, or by position.
                    o.u32(0).u16(device ? 0x8000 : 0).u16(colours - 1);
                    for (int i = colours - 1; i >= 0; --i) {
                        // Without the flag, each entry names its index, so value i gets
                        // paletteColour(i) wherever it stands. With the flag, the index field just
                        // repeats the entry's position, and position 0 holds paletteColour(colours
                        // - 1).
                        const int index = device ? colours - 1 - i : i;
                        const QRgb c = paletteColour(i);
                        o.u16(index).u16(qRed(c) * 257).u16(qGreen(c) * 257).u16(qBlue(c) * 257);
                    }
                    o.rect(0, 0, height, width).rect(0, 0, height, width).u16(0);
                    for (int y = 0; y < height; ++y) {
                        QByteArray line(rowBytes, '\0');
                        for (int x = 0; x < width; ++x) {
                            const int bit = x * bits;
                            // Pixels fill each byte from its high bits: at 2 bits, x = 3 starts at
                            // bit 6 and shifts by 0, landing in the low two bits of byte 0.
                            line[bit / 8] = char(line[bit / 8] | indexAt(x, y) << (8 - bits - bit % 8));
                        }
                        // Rows under 8 bytes are written unpacked even under the packed opcode. At
                        // 1 bit the row is 6 bytes, so both variants write raw lines.
                        lineOf(o, rowBytes, line, packed && rowBytes >= 8);
                    }
                });
                const PictureResult::Result r = PictReader::decode(file);
                ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
                ASSERT_EQ(r.picture.size(), QSize(width, height));
                int wrong = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) {
                        // With a device table the colour at position p stands for index p.
                        const int i = indexAt(x, y);
                        const QRgb wanted = device ? paletteColour(colours - 1 - i) : paletteColour(i);
                        wrong += r.picture.pixel(x, y) != wanted;
                    }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

TEST(PictReader, ReadsAVersionOneBitmapWithoutTheFileHeader)
{
    // 16 x 2 black and white: 1 is black; offset into a larger frame, with a clip region first.
    Out o;
    // Version 1 has no 512-byte header and uses one-byte opcodes. The frame (10,20)-(12,36) gives
    // 16 x 2, and 0x11 0x01 gives the version.
    o.u16(0).rect(10, 20, 12, 36).u8(0x11).u8(0x01);
    o.u8(0x01).u16(10).rect(10, 20, 12, 36);
    // 0x90 copies a bitmap. rowBytes 2 lacks the 0x8000 bit, so it is a one-bit bitmap with
    // bounds, source and destination rectangles and mode 0.
    o.u8(0x90).u16(2).rect(10, 20, 12, 36).rect(10, 20, 12, 36).rect(10, 20, 12, 36).u16(0);
    // Rows of two bytes, high bit first: F0 0F is 1111000000001111 and AA 55 is 1010101001010101.
    o.u8(0xF0).u8(0x0F).u8(0xAA).u8(0x55);
    o.u8(0xFF);
    const PictureResult::Result r = PictReader::decode(o.data);
    ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
    ASSERT_EQ(r.picture.size(), QSize(16, 2));
    EXPECT_EQ(dpiOf(r.picture.dotsPerMeterX()), 72);
    const QString rows[] = {QStringLiteral("1111000000001111"), QStringLiteral("1010101001010101")};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(r.picture.pixel(x, y), rows[y][x] == u'1' ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
}

TEST(PictReader, RefusesVectorOnlyPicturesAndUnknownOpcodesByName)
{
    // A colour, a painted rectangle, a line, text and a comment, with no bitmap among them. The
    // reader has to step over each one, reach the end and find no pixels.
    const QByteArray vector = version2(20, 10, 72, [](Out &o) {
        o.u16(0x001A).u16(0xFFFF).u16(0).u16(0);                // foreground colour
        o.u16(0x0031).rect(1, 1, 5, 5);                         // paint a rectangle
        o.u16(0x0020).u16(0).u16(0).u16(9).u16(19);             // a line
        o.u16(0x0028).u16(5).u16(5).u8(3).bytes("abc").align(); // text
        o.u16(0x00A1).u16(100).u16(3).bytes("xyz").align();     // a comment
    });
    const PictureResult::Result onlyVector = PictReader::decode(vector);
    EXPECT_EQ(onlyVector.failure, Failure::Unsupported);
    EXPECT_EQ(onlyVector.detail.code, ReasonCode::PictVectorOnly) << onlyVector.detail.toStdString();
    EXPECT_TRUE(onlyVector.picture.isNull());

    // 0x8200 with a length of 4 and its four bytes. The refusal names the opcode in hex.
    const QByteArray quickTime = version2(20, 10, 72, [](Out &o) { o.u16(0x8200).u32(4).u32(0); });
    const PictureResult::Result unknown = PictReader::decode(quickTime);
    EXPECT_EQ(unknown.failure, Failure::Unsupported);
    EXPECT_EQ(unknown.detail, Reasons::make(ReasonCode::PictOpcode, QStringLiteral("0x8200")))
        << unknown.detail.toStdString();
}

TEST(PictReader, RefusesAFrameOverTheLimitBeforeTakingItsMemory)
{
    // The frame is 32000 square while the pixmap is 3 x 1. A refusal carrying the frame's size
    // shows that the limit is checked against the frame.
    const QByteArray file = version2(32000, 32000, 72, [](Out &o) {
        o.u16(0x009A).u32(0xFF).u16(0x8000 | 12).rect(0, 0, 1, 3);
        pixMapFields(o, 4, 16, 32, 3, 8);
        // Six packed bytes: each 0xFE repeats the next byte three times, giving planes of 1, 2 and
        // 3 for the three pixels. rowBytes 12 is under 251, so the count is one byte.
        o.rect(0, 0, 1, 3).rect(0, 0, 1, 3).u16(0).u8(6).bytes(QByteArray("\xFE\x01\xFE\x02\xFE\x03", 6));
    });
    const PictureResult::Result r = PictReader::decode(file);
    EXPECT_EQ(r.failure, Failure::TooLarge);
    EXPECT_EQ(r.size, QSize(32000, 32000));
}

TEST(PictReader, EveryCutOrCorruptedFileFailsCleanly)
{
    // At 70 pixels of four bytes the rows are 280 bytes, so the count before each row takes two
    // bytes.
    const QByteArray whole = PictWriter::encode(testPattern(70, 6, 144, 144));
    ASSERT_EQ(PictReader::decode(whole).failure, Failure::None);
    // Cut anywhere: damaged, never read past the end (the sanitizer builds watch that).
    for (qsizetype length = 0; length < whole.size(); length += 3) {
        const PictureResult::Result r = PictReader::decode(whole.left(length));
        EXPECT_NE(r.failure, Failure::None) << length;
        EXPECT_TRUE(r.picture.isNull());
    }
    // Bytes changed one at a time: whatever comes out, nothing crashes.
    for (qsizetype at = 512; at < whole.size(); at += 5) {
        QByteArray changed = whole;
        changed[at] = char(changed[at] ^ 0xA5);
        const PictureResult::Result r = PictReader::decode(changed);
        // Whatever the change, a success comes with a picture and a failure comes without one.
        EXPECT_EQ(r.failure == Failure::None, !r.picture.isNull()) << at;
    }
}

TEST(PictReader, NarrowPicturesFromImageMagickWhoseShortRowsArePackedReadRight)
{
    if (!image_magick::available())
        GTEST_SKIP() << "/usr/bin/convert (ImageMagick) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Widths of 1 to 5 give rows of only a few bytes. The Palette type asks ImageMagick for
    // indexed pixels.
    for (const int width : {1, 2, 3, 5}) {
        for (const bool palette : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << " wide, palette " << palette);
            QImage source(width, 3, QImage::Format_RGB32);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    source.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
            QString error;
            const QStringList options = palette ? QStringList{QStringLiteral("-type"), QStringLiteral("Palette")}
                                                : QStringList{};
            const QString path = image_magick::fromPicture(dir.path(), source, options, QStringLiteral("n.pict"), &error);
            ASSERT_FALSE(path.isEmpty()) << error.toStdString();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const PictureResult::Result r = PictReader::decode(file.readAll());
            ASSERT_EQ(r.failure, Failure::None) << r.detail.toStdString();
            EXPECT_TRUE(sameColours(r.picture, source));
        }
    }
}
