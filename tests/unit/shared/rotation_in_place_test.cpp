// Flipping a picture handed over by its owner: within its own pixels when nobody else shares them,
// and always the same pixels as Qt's mirrored().
#include "rotation_test_support.h"

#include "shared/fncts_rotation_kernels.h"

#include <QColorSpace>

using namespace rotation_test;

namespace {

QImage qtFlip(const QImage &image, bool upsideDown) { return image.mirrored(!upsideDown, upsideDown); }

const char *flipName(bool upsideDown) { return upsideDown ? "upside down" : "left to right"; }

} // namespace

// Odd and even heights (the middle row stays), single rows and columns, and widths around the 4-
// and 8-pixel registers and the 16 pixels below which a row is reversed one pixel at a time; with
// the widest registers and with 16-byte ones.
TEST(RotationInPlace, MatchesQtAndStaysInItsOwnPixels)
{
    const QSize sizes[] = {{1, 1},  {1, 2},   {2, 1},   {1, 7},   {7, 1},    {3, 5},    {8, 3},    {15, 4},
                           {16, 9}, {17, 10}, {31, 33}, {33, 31}, {4099, 1}, {1, 4099}, {257, 19}, {1031, 1029}};
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "widest registers the processor has" : "16-byte registers");
        const bool before = Fncts::rotation::allowWideRegisters(wide);
        for (const QSize size : sizes) {
            for (const bool upsideDown : {true, false}) {
                SCOPED_TRACE(testing::Message() << flipName(upsideDown) << " of " << size.width() << "x" << size.height());
                // From a picture of its own: Qt hands back a 1-pixel picture itself, shared.
                const QImage expected = qtFlip(coded(size.width(), size.height()), upsideDown);
                QImage picture = coded(size.width(), size.height());
                const uchar *pixels = picture.constBits();
                ASSERT_TRUE(Fncts::FlipImgInPlace(picture, upsideDown));
                EXPECT_EQ(picture.constBits(), pixels) << "flipped within its own pixels";
                EXPECT_TRUE(picture == expected);
            }
        }
        Fncts::rotation::allowWideRegisters(before);
    }
}

// An 8K capture of odd height, large enough to be shared between threads.
TEST(RotationInPlace, Flips8KCapture)
{
    const QSize size(7680, 4321);
    QImage picture = coded(size.width(), size.height());
    const uchar *pixels = picture.constBits();
    ASSERT_TRUE(Fncts::FlipImgInPlace(picture, true));
    EXPECT_TRUE(holdsTurnedCodes(Op::UpsideDown, size, picture));
    paintCodes(picture);
    ASSERT_TRUE(Fncts::FlipImgInPlace(picture, false));
    EXPECT_TRUE(holdsTurnedCodes(Op::LeftToRight, size, picture));
    EXPECT_EQ(picture.constBits(), pixels);
}

// The 32-bit formats of captures and opened files are flipped as they are; any other comes back
// converted, as from FlipImg, with Qt's flip of the converted picture.
TEST(RotationInPlace, FormatsAsFlipImgGivesThem)
{
    const QImage::Format formats[] = {QImage::Format_RGB32,      QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGBA8888,   QImage::Format_RGB888, QImage::Format_Indexed8,
                                      QImage::Format_Grayscale8, QImage::Format_RGBA64};
    QImage base(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x)
            base.setPixel(x, y, qRgba((x * 37 + y * 11) & 255, (x * 5) & 255, (y * 13) & 255, (x * y * 7) & 255));
    for (const QImage::Format format : formats)
        for (const bool upsideDown : {true, false}) {
            SCOPED_TRACE(testing::Message() << flipName(upsideDown) << " of format " << format);
            const QImage source = base.convertToFormat(format);
            const QImage expected = Fncts::FlipImg(source, upsideDown);
            QImage picture = source.copy();
            ASSERT_TRUE(Fncts::FlipImgInPlace(picture, upsideDown));
            EXPECT_EQ(picture.format(), expected.format());
            EXPECT_TRUE(picture == expected);
        }
}

// Whoever else holds the picture keeps it as it was; the caller gets the flipped one.
TEST(RotationInPlace, SharedPictureIsLeftToItsOtherHolders)
{
    for (const bool upsideDown : {true, false}) {
        SCOPED_TRACE(flipName(upsideDown));
        QImage picture = coded(65, 33);
        const QImage other = picture;
        ASSERT_TRUE(Fncts::FlipImgInPlace(picture, upsideDown));
        EXPECT_TRUE(other == coded(65, 33)) << "the other holder's picture is untouched";
        EXPECT_TRUE(picture == qtFlip(other, upsideDown));
        EXPECT_NE(picture.constBits(), other.constBits());
    }
}

// Rows over a caller's buffer with slack at their end: the slack is not the picture's, and the
// resolutions and colour space stay with the flipped picture.
TEST(RotationInPlace, KeepsSlackResolutionAndColourSpace)
{
    for (const bool upsideDown : {true, false}) {
        SCOPED_TRACE(flipName(upsideDown));
        const auto padded = codedWithPadding(29, 11);
        QImage &picture = padded->image;
        picture.setDotsPerMeterX(5669);
        picture.setDotsPerMeterY(2835);
        picture.setColorSpace(QColorSpace::DisplayP3);
        const QImage expected = qtFlip(picture, upsideDown);
        ASSERT_TRUE(Fncts::FlipImgInPlace(picture, upsideDown));
        EXPECT_EQ(picture.constBits(), padded->buffer.data());
        EXPECT_TRUE(holdsTurnedCodes(upsideDown ? Op::UpsideDown : Op::LeftToRight, {29, 11}, picture));
        EXPECT_TRUE(picture == expected);
        EXPECT_EQ(picture.dotsPerMeterX(), 5669);
        EXPECT_EQ(picture.dotsPerMeterY(), 2835);
        EXPECT_EQ(picture.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
        const qsizetype stride = picture.bytesPerLine();
        for (int y = 0; y < picture.height(); ++y)
            for (qsizetype i = 29 * 4; i < stride; ++i)
                ASSERT_EQ(padded->buffer[static_cast<std::size_t>(y * stride + i)], 0xAB) << "slack of row " << y;
    }
}

TEST(RotationInPlace, NullPictureIsRefused)
{
    QImage none;
    EXPECT_FALSE(Fncts::FlipImgInPlace(none, true));
    EXPECT_FALSE(Fncts::FlipImgInPlace(none, false));
    EXPECT_TRUE(none.isNull());
}
