// The PICT writer: PackBits, the file's fixed parts, and pictures read back by ImageMagick.
#include "formats/pict_writer.h"
#include "image_magick.h"
#include "picture_pattern.h"
#include "pict_sizes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace samples;

// Reference PackBits decoder. A header n from 0 to 127 copies the next n + 1 bytes, -1 to -127
// repeats the next byte 1 - n times, and -128 is skipped. For example, 0x81 is -127, a run of 128.
QByteArray unpackBits(const QByteArray &packed)
{
    QByteArray out;
    for (qsizetype i = 0; i < packed.size();) {
        const auto header = static_cast<signed char>(packed[i++]);
        if (header >= 0) {
            out.append(packed.mid(i, header + 1));
            i += header + 1;
        } else if (header != -128) {
            out.append(QByteArray(1 - header, packed[i++]));
        }
    }
    return out;
}

quint16 u16At(const QByteArray &file, qsizetype offset) { return qFromBigEndian<quint16>(file.constData() + offset); }
quint32 u32At(const QByteArray &file, qsizetype offset) { return qFromBigEndian<quint32>(file.constData() + offset); }

} // namespace

TEST(PackBits, EncodesRunsAndLiteralsThatUnpackToTheSource)
{
    // Empty input, single bytes, a run of three, a run of 300 that has to be split, a mix, and a
    // run of 129 followed by one byte.
    const QList<QByteArray> cases{
        QByteArray(),
        QByteArray("a"),
        QByteArray("ab"),
        QByteArray("aaa"),
        QByteArray(300, 'x'),
        QByteArray("abcaaaaaadefgg"),
        QByteArray(129, 'z') + QByteArray("q"),
    };
    for (const QByteArray &source : cases)
        EXPECT_EQ(unpackBits(PictWriter::packBits(source)), source) << source.toStdString();

    // i % 251 has no two equal neighbours, since 250 is followed by 0, so all 300 bytes are
    // literals.
    QByteArray literal;
    for (int i = 0; i < 300; ++i)
        literal.append(static_cast<char>(i % 251));
    EXPECT_EQ(unpackBits(PictWriter::packBits(literal)), literal);
    // Literal groups never exceed 128 bytes.
    EXPECT_EQ(static_cast<unsigned char>(PictWriter::packBits(literal)[0]), 127u);
    // A run is one header and one byte.
    EXPECT_EQ(PictWriter::packBits(QByteArray(128, 'r')), QByteArray("\x81r", 2));
}

TEST(PictWriter, WritesTheHeaderFrameVersionAndResolution)
{
    const QByteArray file = PictWriter::encode(testPattern(30, 20, 144, 72));
    ASSERT_GT(file.size(), 512 + 40);
    EXPECT_EQ(file.left(512), QByteArray(512, '\0'));
    // The size word counts the bytes after the 512-byte header, compared after cutting to 16 bits.
    EXPECT_EQ(u16At(file, 512), static_cast<quint16>(file.size() - 512));
    // Frame: top, left, bottom, right.
    EXPECT_EQ(u16At(file, 514), 0);
    EXPECT_EQ(u16At(file, 516), 0);
    EXPECT_EQ(u16At(file, 518), 20);
    EXPECT_EQ(u16At(file, 520), 30);
    EXPECT_EQ(u16At(file, 522), 0x0011);
    EXPECT_EQ(u16At(file, 524), 0x02FF);
    EXPECT_EQ(u16At(file, 526), 0x0C00);
    EXPECT_EQ(u16At(file, 528), 0xFFFE);
    // The extended header's resolutions in 16.16 fixed point: 144 across, 72 down.
    EXPECT_EQ(u32At(file, 532), 144u << 16);
    EXPECT_EQ(u32At(file, 536), 72u << 16);
    EXPECT_EQ(u16At(file, file.size() - 2), 0x00FF);
    EXPECT_EQ((file.size() - 512) % 2, 0);
    // The direct-pixel opcode follows the hilite and clip opcodes.
    EXPECT_EQ(u16At(file, 552), 0x001E);
    EXPECT_EQ(u16At(file, 554), 0x0001);
    EXPECT_EQ(u16At(file, 566), 0x009A);
    // The pixmap carries the same resolution, and 32-bit pixels of three components.
    EXPECT_EQ(u16At(file, 572) & 0x7FFF, 30 * 4);
    // After the base address at 568, rowBytes at 572 and the bounds, the pixmap's version,
    // packType and packSize put its resolutions at 590 and 594.
    EXPECT_EQ(u32At(file, 590), 144u << 16);
    EXPECT_EQ(u32At(file, 594), 72u << 16);
    // Pixel type 16 means direct pixels.
    EXPECT_EQ(u16At(file, 598), 16);
    EXPECT_EQ(u16At(file, 600), 32);
    EXPECT_EQ(u16At(file, 602), 3);
}

TEST(PictWriter, RefusesWhatQuickDrawCannotHold)
{
    EXPECT_TRUE(PictWriter::encode(QImage()).isEmpty());
    // A side of MaxSide + 1 already gives an empty result, as does a null image.
    EXPECT_TRUE(PictWriter::encode(QImage(PictWriter::MaxSide + 1, 1, QImage::Format_ARGB32)).isEmpty());
}

TEST(PictWriter, ImageMagickReadsBackEveryPixel)
{
    if (!image_magick::available())
        GTEST_SKIP() << "/usr/bin/convert (ImageMagick) is not installed: the read-back peer is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The line-length edges, then two bands.
    std::vector<PictSize> cases = pictSizesAroundLineLimits();
    cases.insert(cases.end(), {{PictWriter::MaxBandWidth + 1, 2, 72, 72}, {PictWriter::MaxBandWidth + 64, 3, 72, 72}});
    for (const PictSize &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QImage source = testPattern(c.width, c.height, c.hDpi, c.vDpi);
        const QString pct = dir.filePath(QStringLiteral("p.pct"));
        const QString png = dir.filePath(QStringLiteral("p.png"));
        // Removing the old PNG stops a failed conversion from reading the previous size's output.
        QFile::remove(png);
        QFile out(pct);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(PictWriter::encode(source));
        out.close();

        QString error;
        // A failed conversion is recorded and the loop goes on, so every size is still tried.
        if (!image_magick::convert({pct, png}, &error)) {
            ADD_FAILURE() << "convert failed: " << error.toStdString();
            continue;
        }
        const QImage back = QImage(png).convertToFormat(QImage::Format_ARGB32);
        if (back.size() != source.size()) {
            ADD_FAILURE() << "read back " << back.width() << " x " << back.height();
            continue;
        }
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (qRgb(qRed(back.pixel(x, y)), qGreen(back.pixel(x, y)), qBlue(back.pixel(x, y))) != source.pixel(x, y)
                    && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << back.pixel(x, y) << " for "
                                  << source.pixel(x, y);
        EXPECT_EQ(wrong, 0);
    }
}
