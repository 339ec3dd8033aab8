/*
 * Tests a PNG encoder by writing varied pictures into an in-memory buffer and reading them back
 * through both Qt and libpng's simplified API. The reads are compared pixel for pixel as straight
 * ARGB, and the header's colour type is checked against the type expected for each picture.
 * Further tests check that resolution, texts and 16-bit depth survive the round trip, that write
 * failures report an error, and that the core count follows the process's CPU affinity. The test
 * pictures come from fixed seeds, so every run encodes the same bytes.
 */
#include "formats/png_encoder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <png.h>
#include <sched.h>

#include <cstring>
#include <functional>

namespace {

// Screen-like content: flat panels, a gradient, noise and text-like strokes, so that every
// filter gets chosen somewhere.
QImage screenLike(int width, int height, QImage::Format format)
{
    // Always drawn in ARGB32, whatever format is asked for, so the direct QRgb writes and QPainter
    // share one 32-bit layout; the conversion happens only at the end.
    QImage image(width, height, QImage::Format_ARGB32);
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // The picture splits into thirds: flat, gradient, noise. For width 320 that is x <
            // 106, x < 213, then the rest. For width 1 both bounds are 0, so the only column is
            // noise.
            if (x < width / 3)
                line[x] = qRgb(216, 220, 224);
            else if (x < 2 * width / 3)
                line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
            else
                line[x] = qRgb(int(noise >> 24), int(noise >> 16) & 0xFF, int(noise >> 8) & 0xFF);
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // Dark strokes every 9 rows across the flat third, slanted by y % 3, imitate text.
    for (int y = 4; y < height; y += 9)
        painter.drawLine(2, y, width / 3 - 2, y + (y % 3));
    painter.end();
    return image.convertToFormat(format);
}

// Every pixel random: nothing for the compressor to find.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Fixed seed: each call for a given size gives identical pixels.
    quint32 state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Alpha forced to 0xFF keeps the picture opaque, so colour type 2 is expected.
            line[x] = 0xFF000000u | (state & 0xFFFFFFu);
        }
    }
    return image;
}

QByteArray encoded(const QImage &image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a void function; on failure the
    // buffer's bytes are still returned and the later checks fail.
    EXPECT_TRUE(PngEncoder::write(image, buffer, &error)) << error.toStdString();
    return buffer.data();
}

// The colour type byte of the header chunk, the first chunk after the signature.
int colourType(const QByteArray &png) { return png.size() > 25 ? static_cast<unsigned char>(png.at(25)) : -1; }

// Pixel for pixel, as straight (not premultiplied) ARGB.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    // Both sides are converted to ARGB32 so premultiplied, grey, indexed or 24-bit inputs compare
    // as straight 4-byte pixels. Comparing width * 4 bytes per row skips any row padding.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        if (std::memcmp(x.constScanLine(row), y.constScanLine(row), std::size_t(x.width()) * 4) != 0)
            return false;
    return true;
}

// Read by libpng itself rather than through Qt, as straight ARGB; a null picture when libpng
// refuses the file.
QImage readByLibpng(const QByteArray &png)
{
    // The simplified libpng API needs a zeroed struct with its version set before the read begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.constData(), std::size_t(png.size())))
        return QImage();
    // ARGB32 holds native 32-bit words, which sit in memory as B, G, R, A on little-endian
    // machines and as A, R, G, B otherwise.
    image.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage read(int(image.width), int(image.height), QImage::Format_ARGB32);
    const bool ok = png_image_finish_read(&image, nullptr, read.bits(), png_int_32(read.bytesPerLine()), nullptr);
    // Any warning or error bit rejects the read, so a file libpng only tolerates counts as
    // refused.
    const bool warned = (image.warning_or_error & 3) != 0;
    png_image_free(&image);
    return ok && !warned ? read : QImage();
}

} // namespace

TEST(PngEncoder, ReadsBackPixelExactWithoutNeedlessChannels)
{
    const auto translucent = [] {
        QImage image = screenLike(97, 61, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(y % image.width(), y, qRgba(10, 200, 30, (y * 4) % 256));
        // Premultiplied storage exercises the encoder's un-premultiplying. The alpha on the
        // diagonal steps by 4, starting at 0 on row 0.
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const auto grey = [] { return screenLike(120, 80, QImage::Format_Grayscale8); };
    const struct {
        const char *name;
        std::function<QImage()> make;
        int colourType; // 0 grey, 2 RGB, 6 RGBA
    } cases[] = {
        {"screen capture", [] { return screenLike(320, 200, QImage::Format_RGB32); }, 2},
        {"opaque picture with an alpha channel", [] { return screenLike(320, 200, QImage::Format_ARGB32); }, 2},
        {"opaque premultiplied", [] { return screenLike(64, 64, QImage::Format_ARGB32_Premultiplied); }, 2},
        {"24-bit picture", [] { return screenLike(33, 17, QImage::Format_RGB888); }, 2},
        {"partly transparent", translucent, 6},
        {"transparent window shadow",
         [] {
             // Every pixel has alpha 0, yet colour type 6 is still expected: transparency alone
             // decides that alpha is kept.
             QImage image(50, 40, QImage::Format_ARGB32_Premultiplied);
             image.fill(Qt::transparent);
             return image;
         },
         6},
        {"grey", grey, 0},
        {"grey stored as RGB", [&grey] { return grey().convertToFormat(QImage::Format_RGB32); }, 0},
        {"indexed", [] { return screenLike(40, 30, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8); }, 2},
        {"one pixel", [] { return screenLike(1, 1, QImage::Format_RGB32); }, 2},
        {"one column", [] { return screenLike(1, 300, QImage::Format_RGB32); }, 2},
        {"one row", [] { return screenLike(700, 1, QImage::Format_RGB32); }, 2},
        // Large enough to be compressed in several bands where several cores are allowed.
        {"large capture", [] { return screenLike(1600, 1200, QImage::Format_RGB32); }, 2},
        // Bands of uneven heights, and more of them than there are threads.
        {"large capture of odd size", [] { return screenLike(1031, 997, QImage::Format_RGB32); }, 2},
        // Pixels that do not compress: a single IDAT chunk would come out longer than libpng
        // allows one to be for the picture's size.
        {"capture of noise", [] { return noise(3200, 1200); }, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = c.make();
        const QByteArray png = encoded(source);
        EXPECT_EQ(colourType(png), c.colourType);
        // Qt's reader and libpng are both used, so a file that only one of them accepts fails the
        // test.
        const QImage back = QImage::fromData(png, "png");
        ASSERT_FALSE(back.isNull());
        // An alpha channel must come back exactly when colour type 6 was written.
        EXPECT_EQ(back.hasAlphaChannel(), c.colourType == 6);
        EXPECT_TRUE(samePixels(back, source));
        const QImage byLibpng = readByLibpng(png);
        ASSERT_FALSE(byLibpng.isNull());
        EXPECT_TRUE(samePixels(byLibpng, source));
    }
}

TEST(PngEncoder, KeepsResolutionAndTexts)
{
    QImage source = screenLike(40, 20, QImage::Format_RGB32);
    source.setDotsPerMeterX(5669); // 144 dpi
    source.setDotsPerMeterY(2835); // 72 dpi
    source.setText(QStringLiteral("Comment"), QStringLiteral("plain"));
    // An em dash and an accented letter check that text outside ASCII comes back unchanged.
    source.setText(QStringLiteral("Title"), QStringLiteral("Capt 2026 \u2014 caf\u00e9"));
    const QImage back = QImage::fromData(encoded(source), "png");
    EXPECT_EQ(back.dotsPerMeterX(), 5669);
    EXPECT_EQ(back.dotsPerMeterY(), 2835);
    EXPECT_EQ(back.text(QStringLiteral("Comment")), QStringLiteral("plain"));
    EXPECT_EQ(back.text(QStringLiteral("Title")), QStringLiteral("Capt 2026 \u2014 caf\u00e9"));
}

TEST(PngEncoder, SixteenBitPicturesKeepTheirDepth)
{
    QImage source(30, 20, QImage::Format_RGBA64);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 2000 + 1), quint16(y * 3000 + 7), 40000, 65535));
    const QImage back = QImage::fromData(encoded(source), "png");
    // Depth 64 means four 16-bit channels were read, not eight bits each.
    EXPECT_EQ(back.depth(), 64);
    EXPECT_EQ(back.pixelColor(29, 19).rgba64(), source.pixelColor(29, 19).rgba64());
}

TEST(PngEncoder, ReportsADeviceThatRefusesToWrite)
{
    const QImage source = screenLike(40, 20, QImage::Format_RGB32);
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    QString error;
    EXPECT_FALSE(PngEncoder::write(source, readOnly, &error));
    EXPECT_FALSE(error.isEmpty());

    // A null picture is refused even before the read-only device comes into play.
    EXPECT_FALSE(PngEncoder::write(QImage(), readOnly, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PngEncoder, CountsOnlyTheCoresThisProcessMayUse)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int first = 0;
    // A successful sched_getaffinity reports at least one allowed CPU, so this loop finds the
    // lowest one.
    while (!CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // With the affinity narrowed to one CPU, usableCores must report 1 however many cores the
    // machine has.
    EXPECT_EQ(PngEncoder::usableCores(), 1);
    // Still right on one core: the bands then run one after the other.
    const QImage source = screenLike(1600, 1200, QImage::Format_RGB32);
    EXPECT_TRUE(samePixels(QImage::fromData(encoded(source), "png"), source));
    // The original mask is restored so later tests run with every allowed core.
    sched_setaffinity(0, sizeof allowed, &allowed);
}
