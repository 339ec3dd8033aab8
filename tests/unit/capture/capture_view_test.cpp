// The capture view's arithmetic: dpi factor and base resolution, the three read-outs and the
// view size, centring, the view's corner, and cutting pictures.
#include "capture/capture_view.h"

#include <gtest/gtest.h>

using namespace CaptureView;

TEST(DpiFactor, FollowsTheImageResolution)
{
    struct Case {
        std::int16_t h, v, factor, baseH, baseV;
    };
    for (const Case c :
         {Case{72, 72, 1, 72, 72}, Case{144, 144, 2, 72, 72}, Case{72, 144, 1, 72, 144}, Case{96, 96, 1, 96, 96},
          Case{216, 216, 3, 72, 72}, Case{250, 250, 3, 83, 83}, Case{300, 300, 4, 75, 75}, Case{69, 69, 1, 69, 69},
          Case{100, 50, 1, 100, 50}, Case{1440, 1440, 20, 72, 72}, Case{0, 0, 1, 0, 0}}) {
        const std::int16_t factor = dpiFactorFor(c.h, c.v);
        EXPECT_EQ(factor, c.factor) << c.h << " x " << c.v;
        EXPECT_EQ(baseDpi(c.h, factor), c.baseH);
        EXPECT_EQ(baseDpi(c.v, factor), c.baseV);
    }
    // 250 dpi at factor 3: the output resolution is 249.
    EXPECT_EQ(baseDpi(250, 3) * 3, 249);
}

TEST(DpiFactor, SurvivesTheTripThroughDotsPerMeter)
{
    for (int dpi : {72, 96, 144, 216, 300, 1440})
        EXPECT_EQ(dpiOfDotsPerMeter(dotsPerMeterOfDpi(dpi)), dpi);
}

TEST(NumberText, IsPlainDecimalWithoutTrailingZeros)
{
    EXPECT_EQ(numberText(1), QStringLiteral("1"));
    EXPECT_EQ(numberText(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(numberText(100 * 0.125), QStringLiteral("12.5"));
    EXPECT_EQ(numberText(100 * 0.12345), QStringLiteral("12.345"));
    EXPECT_EQ(numberText(3000), QStringLiteral("3000"));
    EXPECT_EQ(numberText(0.1), QStringLiteral("0.1"));
}

TEST(ViewBuild, WritesTheThreeReadOutsAndTheViewSize)
{
    struct Case {
        ViewInput in;
        const char *dim, *dpi, *ech;
        int w, h;
    };
    const Case cases[] = {
        {{2880, 1800, 72, 72, 2, 1, 1}, "x1 - 2880 x 1800", "@2x - 144 x 144", "100%", 2880, 1800},
        {{2880, 1800, 72, 72, 2, -2, 0.5}, "/2 - 1440 x 900", "@2x - 144 x 144", "50%", 720, 450},
        {{200, 100, 72, 72, 1, 1.5, 0.25}, "x1.5 - 300 x 150", "@1x - 72 x 72", "25%", 75, 38},
        {{100, 100, 72, 72, 2, -3, 1}, "/3 - 33 x 33", "@2x - 144 x 144", "100%", 33, 33},
        {{0, 0, 72, 72, 1, 1, 1}, "x1 - 0 x 0", "@1x - 72 x 72", "100%", 0, 0},
        {{9, 9, 72, 72, 1, 1, 0.05}, "x1 - 9 x 9", "@1x - 72 x 72", "5%", 0, 0},
        {{11, 11, 72, 72, 1, 1, 0.05}, "x1 - 11 x 11", "@1x - 72 x 72", "5%", 1, 1},
        {{1000, 800, 72, 72, 1, 1, 0.12345}, "x1 - 1000 x 800", "@1x - 72 x 72", "12.345%", 123, 99},
    };
    for (const Case &c : cases) {
        const ViewBuild b = build(c.in, true);
        EXPECT_EQ(b.dimText, QString::fromUtf8(c.dim));
        EXPECT_EQ(b.dpiText, QString::fromUtf8(c.dpi));
        EXPECT_EQ(b.echText, QString::fromUtf8(c.ech));
        EXPECT_EQ(b.width, c.w) << c.dim;
        EXPECT_EQ(b.height, c.h) << c.dim;
    }
}

TEST(ViewBuild, WithoutTheDisplayScaleGivesThePictureThatIsSaved)
{
    const ViewBuild b = build({2880, 1800, 72, 72, 2, -2, 0.5}, false);
    EXPECT_EQ(b.width, 1440);
    EXPECT_EQ(b.height, 900);
    EXPECT_EQ(b.outDpiH, 144);
}

TEST(ViewGeometry, CentresTheViewOnTheCanvas)
{
    EXPECT_EQ(canvasCentre({670, 394}), QPoint(335, 197));
    EXPECT_EQ(canvasCentre({671, 395}), QPoint(336, 198)); // halves away from zero
    // 2880 x 1800 pixels at factor 2 shown 1440 x 900 points around (335, 197).
    EXPECT_EQ(viewTopLeft({335, 197}, drawnSize({2880, 1800}, 144, 144)), QPoint(-385, -253));
    EXPECT_DOUBLE_EQ(viewScale(-2, 1), 0.5);
    EXPECT_DOUBLE_EQ(viewScale(1.5, 2), 3);
}

// Each view pixel takes 72 / resolution points: a capture of a monitor at a ratio r (72 r dpi,
// whose factor is 1 below 140 dpi) covers exactly its own pixels of such a monitor.
TEST(ViewGeometry, DrawsThePictureAtTheSizeItsResolutionsGive)
{
    struct Case {
        const char *what;
        std::int16_t dpiH, dpiV;
        std::int16_t factor; // the dpi factor shown
        QSizeF points;
    };
    const Case cases[] = {
        {"72 dpi", 72, 72, 1, {300, 150}},
        {"144 dpi, factor 2", 144, 144, 2, {150, 75}},
        {"108 dpi, a monitor at 150 %", 108, 108, 1, {200, 100}},
        {"96 dpi, an opened picture", 96, 96, 1, {225, 112.5}},
        {"90 dpi, a monitor at 125 %", 90, 90, 1, {240, 120}},
        {"126 dpi, a monitor at 175 %", 126, 126, 1, {300 * 72 / 126.0, 150 * 72 / 126.0}},
        {"72 x 144 dpi", 72, 144, 1, {300, 75}},
        {"100 x 50 dpi", 100, 50, 1, {216, 216}},
        {"216 dpi at factor 3", 216, 216, 3, {100, 50}},
        {"108 dpi stepped to factor 2: 216 dpi", 108, 108, 2, {100, 50}},
    };
    for (const Case &c : cases) {
        // The base resolution is fixed when the picture is loaded, from the factor it suggests.
        const std::int16_t loaded = dpiFactorFor(c.dpiH, c.dpiV);
        const std::int16_t dpiH = outputDpi(baseDpi(c.dpiH, loaded), c.factor);
        const std::int16_t dpiV = outputDpi(baseDpi(c.dpiV, loaded), c.factor);
        const QSizeF drawn = drawnSize({300, 150}, dpiH, dpiV);
        EXPECT_DOUBLE_EQ(drawn.width(), c.points.width()) << c.what;
        EXPECT_DOUBLE_EQ(drawn.height(), c.points.height()) << c.what;
    }
    // No resolution at all: a point a pixel.
    EXPECT_EQ(drawnSize({300, 150}, 0, -5), QSizeF(300, 150));
    // Centred on the canvas from the drawn size: 200 x 100 points around (335, 197); 225 x 112.5
    // around it, halves away from zero.
    EXPECT_EQ(viewTopLeft({335, 197}, drawnSize({300, 150}, 108, 108)), QPoint(235, 147));
    EXPECT_EQ(viewTopLeft({335, 197}, drawnSize({300, 150}, 96, 96)), QPoint(222, 141));
}

TEST(CutPicture, CopiesThePixelsWithTheGivenResolutions)
{
    QImage source(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            source.setPixel(x, y, qRgb(x, y, 7));
    const QImage cut = cutPicture(source, QRect(5, 6, 10, 4), 144, 72);
    ASSERT_EQ(cut.size(), QSize(10, 4));
    EXPECT_EQ(cut.format(), QImage::Format_ARGB32);
    EXPECT_EQ(cut.pixel(0, 0), qRgb(5, 6, 7));
    EXPECT_EQ(cut.pixel(9, 3), qRgb(14, 9, 7));
    EXPECT_EQ(dpiOfDotsPerMeter(cut.dotsPerMeterX()), 144);
    EXPECT_EQ(dpiOfDotsPerMeter(cut.dotsPerMeterY()), 72);
}

TEST(CutPicture, IsTransparentWhereTheRectangleLeavesTheSource)
{
    QImage source(10, 10, QImage::Format_ARGB32);
    source.fill(qRgb(200, 0, 0));
    const QImage cut = cutPicture(source, QRect(-2, 8, 5, 5), 72, 72);
    ASSERT_EQ(cut.size(), QSize(5, 5));
    EXPECT_EQ(qAlpha(cut.pixel(0, 0)), 0);
    EXPECT_EQ(cut.pixel(2, 0), qRgb(200, 0, 0));
    EXPECT_EQ(qAlpha(cut.pixel(2, 2)), 0);
    EXPECT_EQ(cutPicture(source, QRect(50, 50, 5, 5), 72, 72).size(), QSize(5, 5));
    EXPECT_TRUE(cutPicture(source, QRect(0, 0, 0, 5), 72, 72).isNull());
}

// Two 1280 x 1024 monitors side by side: at ratio 2 each is 640 x 512 points, and the right-hand
// one keeps its own origin 1280,0 in points as in pixels.
TEST(VeilCut, TurnsTheVeilsPointsIntoThePixelsOfItsOwnScreen)
{
    const ScreenPlace left{QRect(0, 0, 640, 512), QPoint(0, 0), 2};
    const ScreenPlace right{QRect(1280, 0, 640, 512), QPoint(1280, 0), 2};
    const ScreenPlace plain{QRect(0, 0, 1280, 1024), QPoint(0, 0), 1};
    const ScreenPlace plainRight{QRect(1280, 0, 1280, 1024), QPoint(1280, 0), 1};
    const ScreenPlace below{QRect(0, 1024, 640, 512), QPoint(0, 1024), 2};
    struct Case {
        QRect veil;
        ScreenPlace screen;
        QRect pixels;
    };
    const Case cases[] = {
        {QRect(100, 50, 400, 300), left, QRect(200, 100, 800, 600)},
        {QRect(100, 50, 400, 300), plain, QRect(100, 50, 400, 300)},
        {QRect(1300, 10, 300, 200), right, QRect(1320, 20, 600, 400)},
        {QRect(1280, 0, 640, 512), right, QRect(1280, 0, 1280, 1024)}, // the full-screen veil
        {QRect(1300, 10, 300, 200), plainRight, QRect(1300, 10, 300, 200)},
        {QRect(10, 1034, 100, 100), below, QRect(20, 1044, 200, 200)},
        {QRect(1270, 0, 100, 100), right, QRect(1260, 0, 200, 200)}, // hanging off its screen
    };
    for (const Case &c : cases)
        EXPECT_EQ(veilCut(c.veil, c.screen), c.pixels) << c.veil.x() << "," << c.veil.y() << " ratio " << c.screen.ratio;
}

// At 150 % a veil at pixel 301,401 is at point 200.67,267.33, which Qt rounds to 201,267: scaled
// back that is 301.5,400.5, a pixel off. The server's own frame is what the screen shows.
TEST(VeilCut, TakesTheServersFrameOfTheVeilWhenKnown)
{
    const ScreenPlace threeHalves{QRect(0, 0, 853, 683), QPoint(0, 0), 1.5};
    const ScreenPlace threeHalvesRight{QRect(1280, 0, 1280, 800), QPoint(1280, 0), 1.5};
    const ScreenPlace twice{QRect(0, 0, 640, 512), QPoint(0, 0), 2};
    const QList<QRect> unequal{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1200)};
    struct Case {
        VeilFrames veil;
        ScreenPlace screen;
        QRect pixels;
    };
    const Case cases[] = {
        {{QRect(301, 401, 451, 301), QRect(201, 267, 301, 201), false}, threeHalves, QRect(301, 401, 451, 301)},
        {{QRect(1281, 1, 152, 101), QRect(1281, 1, 101, 67), false}, threeHalvesRight, QRect(1281, 1, 152, 101)},
        // Without the server's frame, the frame in points is all there is.
        {{std::nullopt, QRect(201, 267, 301, 201), false}, threeHalves, QRect(302, 401, 452, 302)},
        {{std::nullopt, QRect(100, 50, 400, 300), false}, twice, QRect(200, 100, 800, 600)},
        // The full-screen veil, a row past its screen: the monitor it covers, in pixels.
        {{QRect(0, 0, 1280, 1026), QRect(0, 0, 853, 684), true}, threeHalves, QRect(0, 0, 1280, 1024)},
        {{QRect(1280, 0, 1920, 1201), QRect(1280, 0, 1280, 801), true}, threeHalvesRight, QRect(1280, 0, 1920, 1200)},
        {{std::nullopt, QRect(0, 0, 640, 513), true}, twice, QRect(0, 0, 1280, 1024)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(veilPixels(c.veil, c.screen, unequal), c.pixels) << c.veil.points.x() << "," << c.veil.points.y();
}

TEST(VeilCut, ScreenResolutionIs72DpiAPoint)
{
    EXPECT_EQ(screenDpi(1), 72);
    EXPECT_EQ(screenDpi(2), 144);
    EXPECT_EQ(screenDpi(1.5), 108);
    EXPECT_EQ(screenDpi(1.25), 90);
}

TEST(SavedSize, RefusesPicturesPastTheLimitOnly)
{
    EXPECT_FALSE(savedPictureTooLarge(7680, 4320));
    EXPECT_FALSE(savedPictureTooLarge(15360, 8640));
    EXPECT_TRUE(savedPictureTooLarge(7680 * 10, 4320 * 10));
    EXPECT_TRUE(savedPictureTooLarge(100000, 100000));
}
