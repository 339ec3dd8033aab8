// The crop frame: creating, grabbing a corner, moving, the minimum size, centring, the read-out,
// the cut in image pixels, the arrow steps and the cursor rules.
#include "capture/crop_geometry.h"
#include "shared/device_pixels.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CropGeometry;

namespace {

Frame frame(int ox, int oy, int rx, int ry)
{
    return {std::int16_t(ox), std::int16_t(oy), std::int16_t(rx), std::int16_t(ry), false, true};
}

void expectCorners(const Frame &f, int ox, int oy, int rx, int ry)
{
    EXPECT_EQ(f.orgX, ox);
    EXPECT_EQ(f.orgY, oy);
    EXPECT_EQ(f.rectX, rx);
    EXPECT_EQ(f.rectY, ry);
}

} // namespace

TEST(CropFramePress, WithoutFrameStartsOneOfNoSizeAtThePress)
{
    Frame f;
    EXPECT_FALSE(f.exists());
    EXPECT_EQ(press(f, 40, 30), Press::NewFrame);
    EXPECT_TRUE(f.exists());
    EXPECT_TRUE(f.hitCorner);
    expectCorners(f, 40, 30, 40, 30);
    EXPECT_EQ(sizeText(f, QStringLiteral("…")), QStringLiteral("0 x 0"));
}

TEST(CropFramePress, GrabsTheNearCornerAndAnchorsTheOppositeOne)
{
    struct Case {
        int x, y;
        Press result;
        int ox, oy, rx, ry;
    };
    const Case cases[] = {
        {102, 148, Press::CornerGrabbed, 200, 100, 102, 148}, // the corner (OrgX, RectY)
        {97, 97, Press::CornerGrabbed, 200, 150, 97, 97},     // the anchor corner itself
        {203, 103, Press::CornerGrabbed, 100, 150, 203, 103}, // (RectX, OrgY)
        {198, 152, Press::CornerGrabbed, 100, 100, 198, 152}, // the moving corner
        {103, 100, Press::CornerGrabbed, 200, 150, 103, 100}, // 3 points away: grabbed
        {104, 100, Press::MoveWhole, 100, 100, 200, 150},     // 4 points away: not
        {100, 125, Press::MoveWhole, 100, 100, 200, 150},     // on an edge, away from the corners
        {150, 125, Press::MoveWhole, 100, 100, 200, 150},     // inside
        {500, 400, Press::MoveWhole, 100, 100, 200, 150},     // outside
    };
    for (const Case &c : cases) {
        Frame f = frame(100, 100, 200, 150);
        EXPECT_EQ(press(f, std::int16_t(c.x), std::int16_t(c.y)), c.result) << c.x << "," << c.y;
        EXPECT_EQ(f.hitCorner, c.result == Press::CornerGrabbed);
        expectCorners(f, c.ox, c.oy, c.rx, c.ry);
    }
}

TEST(CropFramePress, OnAnAxisTooSmallForTwoCornersTheAnchorIsTakenOnATie)
{
    Frame f = frame(100, 100, 102, 150);
    EXPECT_EQ(press(f, 101, 100), Press::CornerGrabbed);
    expectCorners(f, 102, 150, 101, 100);
}

TEST(CropFramePress, OnANarrowFrameTheNearerCornerIsTakenAndTheFrameKeepsItsArea)
{
    struct Case {
        int x, y;
        int ox, oy, rx, ry;
    };
    // A frame 3 points wide and high, from (100, 100) to (103, 103): every corner is near both.
    const Case cases[] = {
        {103, 103, 100, 100, 103, 103}, // the moving corner: the frame stays as it is
        {100, 100, 103, 103, 100, 100}, // the anchor: the opposite corner anchors
        {103, 100, 100, 103, 103, 100}, {100, 103, 103, 100, 100, 103},
        {102, 101, 100, 103, 102, 101}, // nearer the moving column and the anchor's row
    };
    for (const Case &c : cases) {
        Frame f = frame(100, 100, 103, 103);
        EXPECT_EQ(press(f, std::int16_t(c.x), std::int16_t(c.y)), Press::CornerGrabbed) << c.x << "," << c.y;
        expectCorners(f, c.ox, c.oy, c.rx, c.ry);
        EXPECT_TRUE(f.hasArea()) << c.x << "," << c.y;
    }
}

TEST(CropFrameDrag, MovesTheCornerAndKeepsEachSideAtLeastThreePoints)
{
    Frame f = frame(100, 100, 150, 150);
    f.hitCorner = true;
    drag(f, 100, 120, {150, 150}); // onto the anchor's column: 3 to the right
    expectCorners(f, 100, 100, 103, 120);
    drag(f, 99, 120, {100, 120}); // one further left: 3 to the left
    expectCorners(f, 100, 100, 97, 120);
    drag(f, 102, 101, {99, 120});
    expectCorners(f, 100, 100, 103, 103);
    drag(f, 98, 99, {102, 101});
    expectCorners(f, 100, 100, 97, 97);
    EXPECT_EQ(sizeText(f, QString()), QStringLiteral("3 x 3"));
}

TEST(CropFrameDrag, WithoutACornerMovesTheWholeFrameByThePointersDisplacement)
{
    Frame f = frame(100, 100, 200, 150);
    drag(f, 510, 395, {500, 400});
    expectCorners(f, 110, 95, 210, 145);
    moveBy(f, -10, 10);
    expectCorners(f, 100, 105, 200, 155);
}

TEST(CropFrame, MovingKeepsTheSixteenBitWrapOfTheFields)
{
    Frame f = frame(32760, 10, 32766, 20);
    moveBy(f, 10, 0);
    EXPECT_EQ(f.orgX, -32766);
    EXPECT_EQ(f.rectX, -32760);
}

// The frame's corners may lie on any point, past the canvas's left or top edge too: moved so that
// its anchor lands on -1, by the keys, a drag or a grab of its corner, it stays a frame.
TEST(CropFrame, StaysAFrameWhereverItsCornersGo)
{
    Frame keys = frame(0, 0, 20, 20);
    moveBy(keys, -1, -1);
    expectCorners(keys, -1, -1, 19, 19);
    EXPECT_TRUE(keys.hasArea());
    moveBy(keys, 1, 1);
    expectCorners(keys, 0, 0, 20, 20);

    Frame dragged = frame(5, 5, 25, 25);
    EXPECT_EQ(press(dragged, 15, 15), Press::MoveWhole);
    drag(dragged, 9, 9, {15, 15});
    expectCorners(dragged, -1, -1, 19, 19);
    EXPECT_TRUE(dragged.exists());
    EXPECT_EQ(sizeText(dragged, QStringLiteral("…")), QStringLiteral("20 x 20"));
    EXPECT_EQ(outline(dragged), QRect(-1, -1, 20, 20));

    // A corner dragged onto -1, then grabbed at the anchor's corner: the anchor goes there.
    Frame grabbed = frame(20, 20, -1, -1);
    EXPECT_EQ(press(grabbed, 20, 20), Press::CornerGrabbed);
    expectCorners(grabbed, -1, -1, 20, 20);
    EXPECT_TRUE(grabbed.hasArea());

    EXPECT_FALSE(Frame{}.exists());
    EXPECT_FALSE((Frame{10, 10, 20, 20, false, false}).hasArea());
}

TEST(CropFrame, CentringKeepsTheSizeAndPutsTheAnchorTopLeft)
{
    Frame f = frame(300, 200, 100, 120); // drawn from bottom-right to top-left
    centreIn(f, {670, 394});
    expectCorners(f, 235, 157, 435, 237);
    Frame odd = frame(0, 0, 3, 3);
    centreIn(odd, {10, 10});
    expectCorners(odd, 3, 3, 6, 6);
}

TEST(CropFrame, ReadOutAndOutline)
{
    EXPECT_EQ(sizeText(Frame{}, QStringLiteral("…")), QStringLiteral("… x …"));
    EXPECT_EQ(sizeText(frame(200, 150, 100, 100), QString()), QStringLiteral("100 x 50"));
    EXPECT_EQ(outline(frame(200, 150, 100, 100)), QRect(100, 100, 100, 50));
    EXPECT_EQ(outline(frame(10, 10, 20, 20)), QRect(10, 10, 10, 10));
}

TEST(CropCut, TakesTheInsideOfTheFrameAtScaleOne)
{
    // A view larger than the canvas, its corner at (-100, -50).
    const CutInput in{{-100, -50}, {1000, 800}, {1000, 800}, 1.0, {1000, 800}};
    const Cut c = cut(frame(10, 10, 20, 20), in);
    EXPECT_EQ(c.image, QRect(111, 61, 8, 8));
    EXPECT_EQ(c.newCentre, QPoint(15, 15));
    // Corners given the other way round cut the same.
    EXPECT_EQ(cut(frame(20, 20, 10, 10), in).image, QRect(111, 61, 8, 8));
}

TEST(CropCut, FollowsTheDpiFactorAndTheCoefficient)
{
    // Factor 2: the same frame covers 16 x 16 view pixels.
    const Cut twice = cut(frame(10, 10, 20, 20), {{-100, -50}, {2000, 1600}, {1000, 800}, 1.0, {2000, 1600}});
    EXPECT_EQ(twice.image, QRect(222, 122, 16, 16));
    // Factor 2 at the coefficient /2 (s = 0.5): 32 x 32 image pixels.
    const Cut halved = cut(frame(10, 10, 20, 20), {{-100, -50}, {2000, 1600}, {1000, 800}, 0.5, {4000, 3200}});
    EXPECT_EQ(halved.image, QRect(444, 244, 32, 32));
}

TEST(CropCut, IsClippedToTheViewAndKeepsTheCutPartInPlace)
{
    // A 100 x 80 view at (50, 40); the frame reaches past its top-left and right edges.
    const CutInput in{{50, 40}, {100, 80}, {100, 80}, 1.0, {100, 80}};
    const Cut c = cut(frame(20, 20, 200, 60), in);
    EXPECT_EQ(c.image, QRect(0, 0, 100, 19));
    EXPECT_EQ(c.newCentre, QPoint(100, 50)); // 50 + Round(100 / 2), 40 + Round(19 / 2)
}

// At a fractional ratio the frame lies on the canvas's pixels and the view's corner is painted on
// a whole pixel of the window, the view one image pixel on one screen pixel from there: the cut
// starts with the image pixel shown on the inside's first pixel and ends with the one on its
// last, wherever the canvas, the view and the frame lie, whichever pixel of a point each edge is.
TEST(CropCut, KeepsThePixelsShownInsideTheFrameAtFractionalRatios)
{
    for (const double ratio : {4.0 / 3.0, 1.75, 2.25}) {
        for (const QPoint canvas : {QPoint(20, 31), QPoint(7, 0)}) {
            const CanvasPixels pixels{ratio, canvas};
            for (int view = -9; view <= 0; ++view) {
                const QSize image(2000, 2000);
                const CutInput in{{view, view}, image, QSizeF(image) / ratio, 1.0, image};
                // The image pixel shown on a canvas pixel.
                const QPoint viewAt = firstPixelOf({view, view}, pixels);
                for (int left = 10; left < 22; ++left) {
                    for (const int width : {40, 41, 42, 43}) {
                        const int right = left + width;
                        const Cut c = cut(frame(left, left, right, right), in, pixels);
                        EXPECT_EQ(c.image, QRect(QPoint(left + 1 - viewAt.x(), left + 1 - viewAt.y()),
                                                 QPoint(right - 2 - viewAt.x(), right - 2 - viewAt.y())))
                            << "ratio " << ratio << ", canvas at " << canvas.x() << "," << canvas.y() << ", view at "
                            << view << ", frame from pixel " << left << " to " << right;
                    }
                }
            }
        }
    }
}

// Every canvas pixel lies in the point painted over it, and every point starts on its first pixel.
TEST(CanvasPixelsMapping, PixelsAndPointsAgreeWithThePainter)
{
    for (const double ratio : {1.0, 1.25, 4.0 / 3.0, 1.5, 1.75, 2.0, 2.25, 3.0}) {
        for (const QPoint canvas : {QPoint(20, 31), QPoint(7, 0)}) {
            const CanvasPixels pixels{ratio, canvas};
            for (int pixel = -5; pixel < 200; ++pixel) {
                const QPoint point = pointOf({pixel, pixel}, pixels);
                EXPECT_LE(firstPixelOf(point, pixels).x(), pixel) << ratio << " " << pixel;
                EXPECT_GT(firstPixelOf(point + QPoint(1, 1), pixels).x(), pixel) << ratio << " " << pixel;
                // The pointer on that pixel, as the toolkit hands it over: the pixel divided by the ratio.
                const QPointF inWindow =
                    QPointF(pixel + DevicePixels::edge(canvas.x(), ratio), pixel + DevicePixels::edge(canvas.y(), ratio))
                    / ratio;
                EXPECT_EQ(pixelUnder(inWindow, pixels), QPoint(pixel, pixel)) << ratio << " " << pixel;
                // A rectangle filled on that one pixel covers its middle and neither neighbour's.
                const QRectF on = paintedOn(QRect(pixel, pixel, 1, 1), pixels);
                const double middle = (pixel + DevicePixels::edge(canvas.x(), ratio) + 0.5) / ratio - canvas.x();
                EXPECT_LT(on.left(), middle);
                EXPECT_GT(on.right(), middle);
                EXPECT_GT(on.left(), middle - 1 / ratio);
                EXPECT_LT(on.right(), middle + 1 / ratio);
            }
        }
    }
}

TEST(CropReach, TheSameLengthsInPointsAtEveryRatio)
{
    EXPECT_DOUBLE_EQ(reachAt(1).grab, 4);
    EXPECT_EQ(reachAt(1).minSide, 3);
    EXPECT_DOUBLE_EQ(reachAt(2).grab, 8);
    EXPECT_EQ(reachAt(2).minSide, 6);
    EXPECT_EQ(reachAt(4.0 / 3.0).minSide, 4);
    EXPECT_EQ(reachAt(1.75).minSide, 5);
    // At 2 pixels a point a corner is grabbed 7 pixels away, not 8; a side keeps 6 pixels.
    Frame f = frame(100, 100, 200, 150);
    EXPECT_EQ(press(f, 207, 143, reachAt(2)), Press::CornerGrabbed);
    f = frame(100, 100, 200, 150);
    EXPECT_EQ(press(f, 208, 150, reachAt(2)), Press::MoveWhole);
    f = frame(100, 100, 100, 100);
    f.hitCorner = true;
    drag(f, 101, 99, {100, 100}, reachAt(2));
    expectCorners(f, 100, 100, 106, 94);
}

TEST(CropReadOut, TellsTheSizeInPoints)
{
    EXPECT_EQ(sizeText(frame(10, 10, 190, 130), QStringLiteral("…"), 4.0 / 3.0), QStringLiteral("135 x 90"));
    EXPECT_EQ(sizeText(frame(10, 10, 15, 12), QStringLiteral("…"), 2), QStringLiteral("3 x 1"));
    EXPECT_EQ(sizeText(Frame{}, QStringLiteral("…"), 2), QStringLiteral("… x …"));
}

// Taken to a monitor of another ratio, the frame stays over the same points.
TEST(CropFrameRatio, FollowsTheCanvasToAnotherRatio)
{
    const Frame f = frame(100, 60, 301, 151);
    expectCorners(atRatio(f, 1, 2), 200, 120, 602, 302);
    expectCorners(atRatio(f, 2, 1), 50, 30, 151, 76);
    expectCorners(atRatio(f, 1.5, 1.5), 100, 60, 301, 151);
    EXPECT_TRUE(atRatio(f, 1, 2).exists());
}

TEST(CropCut, AFrameBesideTheViewCutsNothing)
{
    const CutInput in{{50, 40}, {100, 80}, {100, 80}, 1.0, {100, 80}};
    EXPECT_TRUE(cut(frame(300, 50, 320, 70), in).image.isEmpty()); // right of the view
    EXPECT_TRUE(cut(frame(0, 50, 20, 70), in).image.isEmpty());    // left of it
    EXPECT_TRUE(cut(frame(60, 0, 80, 20), in).image.isEmpty());    // above it
    EXPECT_TRUE(cut(frame(60, 60, 60, 60), in).image.isEmpty());   // a frame of no size
    EXPECT_TRUE(cut(frame(60, 60, 62, 62), in).image.isEmpty());   // no inside
}

TEST(CropCut, NeverReachesPastTheImage)
{
    // At s = 0.3 the rounding would reach one pixel past the image's right edge.
    const Cut c = cut(frame(0, 0, 100, 100), {{0, 0}, {30, 30}, {30, 30}, 0.3, {99, 99}});
    EXPECT_EQ(c.image, QRect(3, 3, 96, 96));
}

// A view drawn from its resolutions: at 108 dpi a point holds 1.5 view pixels, at 96 dpi 1.33,
// and a view of 72 x 144 dpi is half as high as it is wide in points.
TEST(CropCut, FollowsTheViewAsItsResolutionsDrawIt)
{
    struct Case {
        const char *what;
        CutInput in;
        Frame frame;
        QRect image;
        QPoint centre;
    };
    const Case cases[] = {
        // Inside: points 20 to 30, pixels 15 to 30 of the view drawn from point 10.
        {"108 dpi", {{10, 10}, {300, 150}, {200, 100}, 1.0, {300, 150}}, frame(19, 19, 31, 31), {15, 15, 15, 15}, {25, 25}},
        // Inside: points 11 to 19, pixels 1.33 to 12.
        {"96 dpi", {{10, 10}, {300, 150}, {225, 112.5}, 1.0, {300, 150}}, frame(10, 10, 20, 20), {1, 1, 11, 11}, {15, 15}},
        {"72 x 144 dpi", {{0, 0}, {300, 150}, {300, 75}, 1.0, {300, 150}}, frame(0, 0, 10, 10), {1, 2, 8, 16}, {5, 5}},
        // 108 dpi at 200 %: 1.5 view pixels, 0.75 image pixels, a point; the rebuilt view of the
        // 6 pixels kept is 8 points wide, from point 4 where they were shown.
        {"108 dpi at 200 %", {{0, 0}, {600, 300}, {400, 200}, 2.0, {300, 150}}, frame(3, 3, 13, 13), {3, 3, 6, 6}, {8, 8}},
    };
    for (const Case &c : cases) {
        const Cut got = cut(c.frame, c.in);
        EXPECT_EQ(got.image, c.image) << c.what;
        EXPECT_EQ(got.newCentre, c.centre) << c.what;
    }
}

TEST(CropCut, KeepsThePixelsWhoseLargerPartLiesInside)
{
    struct Case {
        const char *what;
        CutInput in;
        Frame frame;
        QRect image;
    };
    const CutInput at3000{{-4165, -2803}, {9000, 6000}, {9000, 6000}, 30.0, {300, 200}};
    const CutInput at3000Corner{{0, 0}, {9000, 6000}, {9000, 6000}, 30.0, {300, 200}};
    const Case cases[] = {
        // Inside: columns 142.93 to 147.07, rows 97.83 to 101.77.
        {"3000 %, a frame over four pixels and bits of two more", at3000, frame(122, 131, 248, 251), {143, 98, 4, 4}},
        {"3000 %, the second pixel 16 of its 30 points inside", at3000Corner, frame(0, 0, 47, 47), {0, 0, 2, 2}},
        {"3000 %, the second pixel 14 of its 30 points inside", at3000Corner, frame(0, 0, 45, 45), {0, 0, 1, 1}},
        {"3000 %, under half of one pixel inside", at3000Corner, frame(2, 2, 12, 12), {}},
        {"factor 2 at 1000 %: five points a pixel",
         {{0, 0}, {3000, 2000}, {1500, 1000}, 10.0, {300, 200}},
         frame(0, 0, 13, 13),
         {0, 0, 2, 2}},
        {"coefficient 1.5", {{0, 0}, {450, 300}, {450, 300}, 1.5, {300, 200}}, frame(0, 0, 12, 12), {1, 1, 6, 6}},
        {"50 %: two pixels a point",
         {{0, 0}, {150, 100}, {150, 100}, 0.5, {300, 200}},
         frame(9, 9, 20, 20),
         {20, 20, 18, 18}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cut(c.frame, c.in).image, c.image) << c.what;
}

TEST(CropCut, CentresTheViewOnWhatWasKept)
{
    // Columns 143 to 146 lay from point 125 to 245 and rows 98 to 101 from 137 to 257: the view
    // of the four pixels, 120 points a side, stays there.
    const Cut c = cut(frame(122, 131, 248, 251), {{-4165, -2803}, {9000, 6000}, {9000, 6000}, 30.0, {300, 200}});
    EXPECT_EQ(c.newCentre, QPoint(185, 197));
}

TEST(ArrowStep, AddsTheArrowsHeld)
{
    EXPECT_EQ(arrowStep(false, false, true, false, false), QPoint(1, 0));
    EXPECT_EQ(arrowStep(true, true, false, true, false), QPoint(-10, -10));
    EXPECT_EQ(arrowStep(false, true, true, false, true), QPoint(0, 1)); // Left and Right cancel out
    EXPECT_EQ(arrowStep(true, false, false, false, false), QPoint(0, 0));
}

TEST(CursorRules, FollowTheTable)
{
    using E = PointerEvent;
    struct Case {
        CursorInput in;
        std::optional<Qt::CursorShape> shape;
        bool shown;
    };
    const Case cases[] = {
        {{E::Enter, true, true, false, true}, Qt::SizeAllCursor, true},
        {{E::Enter, true, false, true, true}, Qt::PointingHandCursor, false},
        {{E::Enter, false, true, true, true}, Qt::ArrowCursor, false},
        {{E::Move, true, true, false, true}, Qt::SizeAllCursor, true},
        {{E::Move, true, true, true, true}, std::nullopt, true},
        {{E::Move, true, false, true, true}, Qt::PointingHandCursor, false},
        {{E::Move, true, false, false, true}, std::nullopt, false},
        {{E::Move, false, false, true, true}, Qt::ArrowCursor, false},
        {{E::Down, true, true, false, true}, Qt::SizeAllCursor, true},
        {{E::Down, true, true, true, true}, std::nullopt, true},
        {{E::Down, true, false, true, true}, Qt::ClosedHandCursor, false},
        {{E::Up, true, true, false, true}, Qt::SizeAllCursor, true},
        {{E::Up, true, false, true, true}, Qt::PointingHandCursor, false},
        {{E::Up, true, false, false, false}, Qt::ArrowCursor, false},
        {{E::Up, false, true, true, true}, Qt::ArrowCursor, false},
        {{E::Exit, true, true, true, true}, Qt::ArrowCursor, false},
    };
    int row = 0;
    for (const Case &c : cases) {
        const CursorChange change = cursorFor(c.in);
        EXPECT_EQ(change.shape, c.shape) << "row " << row;
        EXPECT_EQ(change.frameCursorShown, c.shown) << "row " << row;
        ++row;
    }
}
