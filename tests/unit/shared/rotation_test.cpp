/*
 * Checks Fncts::PivotImg and Fncts::FlipImg through the shared apply helper. Each of the five
 * turns of a coded picture must put every pixel where sourceOf says, and must equal Qt's own
 * transformed or mirrored picture, with wide registers and with 16-byte ones. Further tests cover
 * how resolutions and colour space carry over, which format comes out for each format going in,
 * where the FnctsPivImgNbre counter ends, unknown kinds, a stop raised before the call, a null
 * source and an 8K picture. The RotationFlags fixture clears ArretUrg and the counter around every
 * test, so no test sees another's flags.
 */
#include "rotation_test_support.h"

#include "shared/fncts_rotation_kernels.h"

#include <QColorSpace>
#include <QTransform>

using namespace rotation_test;

namespace {

// Adds nothing to RotationFlags: only its reset of ArretUrg and FnctsPivImgNbre before and after
// each test is wanted.
class Rotation : public RotationFlags {};

// 144 and 72 dpi in Qt's dots per metre.
constexpr int Dpm144 = 5669;
// The two resolutions differ so that a quarter turn that fails to swap X and Y shows up in the
// resolution tests.
constexpr int Dpm72 = 2835;

} // namespace

// Odd sizes, single rows and columns, and sizes on and off the copy's tile and block edges.
TEST_F(Rotation, EveryTurnAndFlipMovesEveryPixelWhereItBelongs)
{
    // Pairs such as 5x3 and 3x5, or 67x130 and 130x67, use the same numbers with width and height
    // swapped, so a quarter turn that mixes up the two dimensions fails on one of them.
    const QSize sizes[] = {{1, 1}, {5, 3},   {3, 5},   {1, 9},    {9, 1},    {4, 4},
                           {7, 6}, {64, 64}, {65, 63}, {67, 130}, {130, 67}, {129, 200}};
    for (const QSize size : sizes) {
        const QImage packed = coded(size.width(), size.height());
        // Held by its owning pointer for the whole loop, because padded->image is built over
        // padded->buffer's memory. Each row is width + 3 pixels long, which leaves 12 bytes of
        // 0xAB at its end.
        const auto padded = codedWithPadding(size.width(), size.height());
        for (const Op op : allOps) {
            SCOPED_TRACE(testing::Message() << name(op) << " of " << size.width() << "x" << size.height());
            const auto fromPacked = apply(op, packed);
            ASSERT_TRUE(fromPacked.has_value());
            EXPECT_TRUE(holdsTurnedCodes(op, size, *fromPacked));
            // A 32-bit ARGB source keeps its format; other formats are covered by
            // AgreesWithQtForAnyFormat.
            EXPECT_EQ(fromPacked->format(), QImage::Format_ARGB32);

            // The slack bytes must never reach the result: the turn has to step rows by the
            // source's stride, not by width * 4.
            const auto fromPadded = apply(op, padded->image);
            ASSERT_TRUE(fromPadded.has_value());
            EXPECT_TRUE(holdsTurnedCodes(op, size, *fromPadded)) << "source rows with slack";
        }
        // The source is compared with a freshly coded picture, which shows that no turn wrote back
        // into the source.
        EXPECT_EQ(packed, coded(size.width(), size.height())) << "the source is left alone";
    }
}

// Qt's own transforms as the reference, on sizes around the copy's blocks (4 and 8 pixels), tiles
// (16 rows) and bands (128 columns), single rows and columns, and pictures large enough to be
// shared between threads and written with streaming stores, from packed rows and from rows with
// slack at their end.
TEST_F(Rotation, MatchesQtPixelForPixel)
{
    const QSize sizes[] = {{1, 1},     {1, 37},    {37, 1},   {1, 4099}, {4099, 1}, {2, 3},    {9, 17},     {15, 33},
                           {127, 129}, {129, 127}, {257, 19}, {19, 257}, {1031, 7}, {7, 1031}, {3001, 2003}};
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "widest registers the processor has" : "16-byte registers");
        // allowWideRegisters returns the setting it replaces; that value is put back at the end of
        // each pass so later tests keep the processor's default.
        const bool before = Fncts::rotation::allowWideRegisters(wide);
        for (const QSize size : sizes) {
            const QImage packed = coded(size.width(), size.height());
            const auto padded = codedWithPadding(size.width(), size.height());
            // Kept in the order of allOps. With Qt's y axis pointing down, rotate(90) is the
            // clockwise quarter turn and rotate(270) the counter-clockwise one; mirrored(false,
            // true) flips top to bottom and mirrored(true, false) flips left to right.
            const QImage expected[] = {packed.transformed(QTransform().rotate(90)),
                                       packed.transformed(QTransform().rotate(180)),
                                       packed.transformed(QTransform().rotate(270)), packed.mirrored(false, true),
                                       packed.mirrored(true, false)};
            for (std::size_t i = 0; i < std::size(allOps); ++i) {
                SCOPED_TRACE(testing::Message() << name(allOps[i]) << " of " << size.width() << "x" << size.height());
                EXPECT_TRUE(*apply(allOps[i], packed) == expected[i]);
                EXPECT_TRUE(*apply(allOps[i], padded->image) == expected[i]) << "source rows with slack";
            }
        }
        Fncts::rotation::allowWideRegisters(before);
    }
}

// Six named pixels make the expected results readable by eye, as the drawing below shows.
TEST_F(Rotation, SmallLetteredPictureTurnsAsDrawn)
{
    // a b c
    // d e f
    const QRgb a = 0xff0000aa, b = 0xff0000bb, c = 0xff0000cc, d = 0xff0000dd, e = 0xff0000ee, f = 0xff0000ff;
    QImage source(3, 2, QImage::Format_ARGB32);
    const QRgb letters[2][3] = {{a, b, c}, {d, e, f}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.setPixel(x, y, letters[y][x]);
    // Turns an image into nested row vectors, so a failing EXPECT_EQ prints the letters' values
    // row by row.
    const auto rows = [](const QImage &image) {
        std::vector<std::vector<QRgb>> out(static_cast<std::size_t>(image.height()));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                out[static_cast<std::size_t>(y)].push_back(image.pixel(x, y));
        return out;
    };
    using Rows = std::vector<std::vector<QRgb>>;
    // Clockwise: the 3x2 source becomes 2x3. Result (0, 0) comes from sourceOf = (v, height - 1 -
    // u) = (0, 1), which is d, so the bottom-left pixel rises to the top-left.
    EXPECT_EQ(rows(*apply(Op::Clockwise, source)), (Rows{{d, a}, {e, b}, {f, c}}));
    // Counter-clockwise: result (0, 0) comes from (width - 1 - v, u) = (2, 0), which is c, so the
    // top-right pixel moves to the top-left.
    EXPECT_EQ(rows(*apply(Op::CounterClockwise, source)), (Rows{{c, f}, {b, e}, {a, d}}));
    // The half turn reverses the order of the rows and the order of the pixels within each row.
    EXPECT_EQ(rows(*apply(Op::Half, source)), (Rows{{f, e, d}, {c, b, a}}));
    EXPECT_EQ(rows(*apply(Op::UpsideDown, source)), (Rows{{d, e, f}, {a, b, c}}));
    // Only the order within each row changes; the rows stay where they are.
    EXPECT_EQ(rows(*apply(Op::LeftToRight, source)), (Rows{{c, b, a}, {f, e, d}}));
}

TEST_F(Rotation, QuarterTurnsSwapTheResolutionsOthersKeepThem)
{
    QImage source = coded(300, 200);
    source.setDotsPerMeterX(Dpm144);
    source.setDotsPerMeterY(Dpm72);
    // A colour space other than the default is set so the test can show it is copied to the
    // result.
    source.setColorSpace(QColorSpace::DisplayP3);
    for (const Op op : allOps) {
        SCOPED_TRACE(name(op));
        const QImage result = *apply(op, source);
        EXPECT_EQ(result.size(), isQuarter(op) ? QSize(200, 300) : QSize(300, 200));
        // Example: the 300x200 source has X at 144 dpi and Y at 72 dpi. After a quarter turn it is
        // 200x300, with X at 72 dpi and Y at 144 dpi.
        EXPECT_EQ(result.dotsPerMeterX(), isQuarter(op) ? Dpm72 : Dpm144);
        EXPECT_EQ(result.dotsPerMeterY(), isQuarter(op) ? Dpm144 : Dpm72);
        EXPECT_EQ(result.colorSpace(), source.colorSpace());
    }
}

TEST_F(Rotation, TurningBackGivesTheSourceResolutionsIncluded)
{
    QImage source = coded(5, 3);
    source.setDotsPerMeterX(Dpm144);
    source.setDotsPerMeterY(Dpm72);
    const auto same = [&](const QImage &image) {
        return image == source && image.dotsPerMeterX() == source.dotsPerMeterX()
               && image.dotsPerMeterY() == source.dotsPerMeterY();
    };
    EXPECT_TRUE(same(*apply(Op::Half, *apply(Op::Half, source))));
    // A clockwise turn followed by a counter-clockwise one must undo it, resolutions included,
    // since each quarter turn swaps them.
    EXPECT_TRUE(same(*apply(Op::CounterClockwise, *apply(Op::Clockwise, source))));
    EXPECT_TRUE(same(*apply(Op::UpsideDown, *apply(Op::UpsideDown, source))));
    EXPECT_TRUE(same(*apply(Op::LeftToRight, *apply(Op::LeftToRight, source))));
}

// Qt's own transforms are the reference here; formats other than 32-bit are converted first.
TEST_F(Rotation, AgreesWithQtForAnyFormat)
{
    struct Case {
        QImage::Format source;
        QImage::Format result;
    };
    // 32-bit formats come out unchanged. Every other format comes out as ARGB32, except
    // ARGB4444_Premultiplied, which comes out as ARGB32_Premultiplied.
    const Case cases[] = {
        {QImage::Format_ARGB32, QImage::Format_ARGB32},
        {QImage::Format_RGB32, QImage::Format_RGB32},
        {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32_Premultiplied},
        {QImage::Format_RGBA8888, QImage::Format_RGBA8888},
        {QImage::Format_A2RGB30_Premultiplied, QImage::Format_A2RGB30_Premultiplied},
        {QImage::Format_RGB888, QImage::Format_ARGB32},
        {QImage::Format_RGB16, QImage::Format_ARGB32},
        {QImage::Format_Grayscale8, QImage::Format_ARGB32},
        {QImage::Format_Indexed8, QImage::Format_ARGB32},
        {QImage::Format_Mono, QImage::Format_ARGB32},
        {QImage::Format_RGBA64, QImage::Format_ARGB32},
        {QImage::Format_ARGB4444_Premultiplied, QImage::Format_ARGB32_Premultiplied},
    };
    // Alpha varies with x * y, so the premultiplied and reduced-depth conversions really change
    // the pixel values.
    QImage base(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x)
            base.setPixel(x, y, qRgba((x * 37 + y * 11) & 255, (x * 5) & 255, (y * 13) & 255, (x * y * 7) & 255));

    for (const Case &c : cases) {
        const QImage source = base.convertToFormat(c.source);
        // The reference goes through the same conversion to the result format before Qt transforms
        // it, so any loss from converting is the same on both sides.
        const QImage reference = source.convertToFormat(c.result);
        const QImage expected[] = {reference.transformed(QTransform().rotate(90)),
                                   reference.transformed(QTransform().rotate(180)),
                                   reference.transformed(QTransform().rotate(270)), reference.mirrored(false, true),
                                   reference.mirrored(true, false)};
        for (std::size_t i = 0; i < std::size(allOps); ++i) {
            SCOPED_TRACE(testing::Message() << name(allOps[i]) << " of format " << c.source);
            const QImage result = *apply(allOps[i], source);
            EXPECT_EQ(result.format(), c.result);
            EXPECT_TRUE(result == expected[i]);
        }
    }
}

// Quarter turns count columns and the half turn counts rows. A turn with stoppable false counts
// too, as the last PivotImg call shows.
TEST_F(Rotation, ProgressEndsAtTheColumnOrRowCount)
{
    const QImage source = coded(300, 200);
    ASSERT_TRUE(Fncts::PivotImg(source, Fncts::PivotQuarterClockwise, true));
    EXPECT_EQ(Fncts::FnctsPivImgNbre, 300);
    ASSERT_TRUE(Fncts::PivotImg(source, Fncts::PivotHalf, true));
    EXPECT_EQ(Fncts::FnctsPivImgNbre, 200);
    ASSERT_TRUE(Fncts::PivotImg(source, Fncts::PivotQuarterCounterClockwise, false));
    EXPECT_EQ(Fncts::FnctsPivImgNbre, 300);

    // Set to 77 first, so that a flip which reset or advanced the counter would be caught.
    Fncts::FnctsPivImgNbre = 77;
    Fncts::FlipImg(source, true);
    Fncts::FlipImg(source, false);
    EXPECT_EQ(Fncts::FnctsPivImgNbre, 77) << "mirroring reports no progress";
}

// None of these kinds is accepted. The counter keeping 42 shows that the kind is refused before
// the counter is touched.
TEST_F(Rotation, UnknownKindsGiveNoPictureAndLeaveProgressAlone)
{
    const QImage source = coded(5, 3);
    for (const std::int8_t kind : {std::int8_t{0}, std::int8_t{4}, std::int8_t{-1}, std::int8_t{127}}) {
        Fncts::FnctsPivImgNbre = 42;
        EXPECT_FALSE(Fncts::PivotImg(source, kind, true).has_value()) << int(kind);
        EXPECT_EQ(Fncts::FnctsPivImgNbre, 42) << int(kind);
    }
}

// ArretUrg is set before the call. The stoppable turn gives nothing and leaves the counter reset
// from 99 to 0; the non-stoppable turn, made while the flag is still raised, must still give a
// whole picture.
TEST_F(Rotation, StopRequestedBeforehandIsHonouredOnlyWhenStoppable)
{
    const QImage source = coded(130, 67);
    for (const Op op : {Op::Clockwise, Op::Half, Op::CounterClockwise}) {
        SCOPED_TRACE(name(op));
        Fncts::ArretUrg = true;
        Fncts::FnctsPivImgNbre = 99;
        EXPECT_FALSE(apply(op, source, true).has_value());
        EXPECT_EQ(Fncts::FnctsPivImgNbre, 0);
        EXPECT_TRUE(Fncts::ArretUrg) << "the routine only reads the stop request";

        const auto whole = apply(op, source, false);
        ASSERT_TRUE(whole.has_value());
        EXPECT_TRUE(holdsTurnedCodes(op, source.size(), *whole));
    }
}

// Either no result or a null picture is accepted for an empty source.
TEST_F(Rotation, NullSourceGivesNoPicture)
{
    for (const Op op : allOps) {
        const auto result = apply(op, QImage());
        EXPECT_TRUE(!result || result->isNull()) << name(op);
    }
}

// An 8K capture: rows and offsets past what small pictures exercise, several threads, and pixel
// memory of its own kind, which must behave as any picture's when drawn on and copied.
TEST_F(Rotation, Turns8KCapture)
{
    const QImage source = coded(7680, 4320);
    for (const Op op : {Op::Clockwise, Op::Half, Op::UpsideDown}) {
        SCOPED_TRACE(name(op));
        auto result = apply(op, source, true);
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(holdsTurnedCodes(op, source.size(), *result));

        // Taken before setPixel: QImage shares pixel data until one side writes, so the write must
        // detach result and leave before with the turned codes.
        const QImage before = *result;
        result->setPixel(0, 0, 0x12345678);
        EXPECT_EQ(result->pixel(0, 0), 0x12345678u);
        EXPECT_TRUE(holdsTurnedCodes(op, source.size(), before)) << "a copy keeps its own pixels";
    }
}
