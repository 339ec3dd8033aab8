// The shape's geometry, its measurements and their texts, and where the veil draws it.
#include "palette/shape_model.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <ostream>

using namespace ShapeModel;

namespace {

// One row of the draw table: anchor and point as given to drawn, the centre and square flags, the
// box expected in RectL, RectT, RectW and RectH, and the three read-out texts. The name also
// serves as the test's suffix and its printed form.
struct DrawCase {
    const char *name;
    int anchorX, anchorY;
    int pointX, pointY;
    bool centre, square;
    int left, top, width, height;
    const char *size;
    const char *diagonal;
    const char *angle;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
std::ostream &operator<<(std::ostream &out, const DrawCase &c) { return out << c.name; }

// Builds a shape the way a drag does: the anchor goes into MemX and MemY and the pointer arrives
// as a Request, both passed through toCoord so far values are pinned first. The EXPECT makes every
// caller also check that apply reports a drawn shape, unlike the erase request further down.
Shape drawn(int anchorX, int anchorY, int pointX, int pointY, bool centre = false, bool square = false, bool oval = false)
{
    Shape shape;
    shape.MemX = toCoord(anchorX);
    shape.MemY = toCoord(anchorY);
    Request request;
    request.x = toCoord(pointX);
    request.y = toCoord(pointY);
    request.centre = centre;
    request.square = square;
    request.oval = oval;
    EXPECT_TRUE(apply(shape, request));
    return shape;
}

class DrawTable : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawTable, BoxAndReadOuts)
{
    const DrawCase &c = GetParam();
    const Shape shape = drawn(c.anchorX, c.anchorY, c.pointX, c.pointY, c.centre, c.square);
    EXPECT_EQ(shape.RectL, c.left);
    EXPECT_EQ(shape.RectT, c.top);
    EXPECT_EQ(shape.RectW, c.width);
    EXPECT_EQ(shape.RectH, c.height);
    const Measures m = measure(shape);
    EXPECT_EQ(pairText(m.width, m.height), QString::fromUtf8(c.size));
    EXPECT_EQ(numberText(m.diagonal), QString::fromUtf8(c.diagonal));
    EXPECT_EQ(angleText(m.angle), QString::fromUtf8(c.angle));
}

// Sizes count both end pixels: anchor 100 and point 150 give width 51. The diagonal is rounded, so
// 51 by 31 gives sqrt(3562) = 59.68, read as 60. Angles are whole degrees: 0° to the right, 180°
// to the left, 90° straight up and -90° straight down, so every point below the anchor reads
// negative. An angle just below zero still prints 0°, never -0°. Square keeps the shorter side and
// the anchor's corner, so squareUpperLeft's 31-pixel square ends at 100 and starts at 70. Centre
// mirrors the offset about the anchor: 30 to the right gives 170 to 230, 61 wide.
INSTANTIATE_TEST_SUITE_P(
    Worked, DrawTable,
    ::testing::Values(
        DrawCase{"lowerRight", 100, 100, 150, 130, false, false, 100, 100, 51, 31, "51, 31", "60", "-31°"},
        DrawCase{"upperLeft", 100, 100, 60, 70, false, false, 60, 70, 41, 31, "41, 31", "51", "143°"},
        DrawCase{"squareLowerRight", 100, 100, 150, 130, false, true, 100, 100, 31, 31, "31, 31", "44", "-45°"},
        DrawCase{"squareUpperLeft", 100, 100, 60, 70, false, true, 70, 70, 31, 31, "31, 31", "44", "135°"},
        DrawCase{"centre", 200, 200, 230, 190, true, false, 170, 190, 61, 21, "61, 21", "65", "18°"},
        DrawCase{"centreSquare", 200, 200, 230, 190, true, true, 190, 190, 21, 21, "21, 21", "30", "45°"},
        DrawCase{"centreNarrow", 50, 50, 51, 60, true, false, 49, 40, 3, 21, "3, 21", "21", "-81°"},
        DrawCase{"equalSidesFree", 100, 100, 120, 80, false, false, 100, 80, 21, 21, "21, 21", "30", "44°"},
        DrawCase{"equalSidesShift", 100, 100, 120, 80, false, true, 100, 80, 21, 21, "21, 21", "30", "45°"},
        DrawCase{"straightUp", 100, 100, 100, 50, false, false, 100, 50, 1, 51, "1, 51", "51", "90°"},
        DrawCase{"straightDown", 100, 100, 100, 150, false, false, 100, 100, 1, 51, "1, 51", "51", "-90°"},
        DrawCase{"twoByOneRight", 100, 100, 101, 100, false, false, 100, 100, 2, 1, "2, 1", "2", "26°"},
        DrawCase{"twoByOneLeft", 100, 100, 99, 100, false, false, 99, 100, 2, 1, "2, 1", "2", "154°"},
        DrawCase{"flatRight", 100, 100, 200, 100, false, false, 100, 100, 101, 1, "101, 1", "101", "0°"},
        DrawCase{"flatLeft", 100, 100, 0, 100, false, false, 0, 100, 101, 1, "101, 1", "101", "180°"},
        DrawCase{"zeroDownwardsNotMinusZero", 100, 100, 215, 101, false, false, 100, 100, 116, 2, "116, 2", "116", "0°"},
        DrawCase{"onePixel", 100, 100, 100, 100, false, false, 100, 100, 1, 1, "1, 1", "1", "90°"},
        DrawCase{"onePixelShift", 100, 100, 100, 100, false, true, 100, 100, 1, 1, "1, 1", "1", "135°"},
        DrawCase{"wholeVeil", 0, 0, 299, 199, false, false, 0, 0, 300, 200, "300, 200", "361", "-33°"},
        DrawCase{"squareLowerLeft", 100, 100, 60, 130, false, true, 70, 100, 31, 31, "31, 31", "44", "-135°"},
        DrawCase{"negativeCoordinates", 10, 10, -20, -5, false, false, -20, -5, 31, 16, "31, 16", "35", "153°"}),
    [](const ::testing::TestParamInfo<DrawCase> &info) { return std::string(info.param.name); });

TEST(ShapeModel, DiagonalIsExactForLargeShapes)
{
    // 32767² + 32767² overflows 32 bits signed; sqrt = 46339.54...
    EXPECT_EQ(diagonal(32767, 32767), 46340);
    // Results are rounded to the nearest whole pixel, so 2.236 reads 2 and 2.83 reads 3; a
    // zero-size box has a diagonal of 0.
    EXPECT_EQ(diagonal(3, 4), 5);
    EXPECT_EQ(diagonal(1, 1), 1); // 1.414
    EXPECT_EQ(diagonal(2, 1), 2); // 2.236
    EXPECT_EQ(diagonal(1, 2), 2);
    EXPECT_EQ(diagonal(5, 5), 7);          // 7.07
    EXPECT_EQ(diagonal(2, 2), 3);          // 2.83
    EXPECT_EQ(diagonal(7680, 4320), 8812); // 8811.7
    EXPECT_EQ(diagonal(0, 0), 0);
}

TEST(ShapeModel, AngleCoversEveryDirection)
{
    struct Row {
        int px, py, angle;
    };
    // Anchor 100, 100; free shapes.
    const Row rows[] = {{150, 90, 12},   {110, 50, 77},   {100, 0, 90},    {50, 90, 168},  {90, 50, 103},
                        {150, 110, -12}, {110, 150, -77}, {50, 110, -168}, {90, 150, -103}};
    // Mirroring a point across the anchor's row flips the sign (12 and -12), and mirroring it
    // across the anchor's column gives 180 minus the angle (12 and 168).
    for (const Row &row : rows) {
        // Tags any failure with its point, so the failing row can be found.
        SCOPED_TRACE(testing::Message() << row.px << ", " << row.py);
        EXPECT_EQ(measure(drawn(100, 100, row.px, row.py)).angle, row.angle);
    }
}

TEST(ShapeModel, KindIsTakenFromTheRequest)
{
    const Shape shape = drawn(10, 10, 40, 30, true, false, true);
    EXPECT_TRUE(shape.MemDrCentre);
    EXPECT_FALSE(shape.MemDrCarre);
    EXPECT_TRUE(shape.MemDrOval);
    EXPECT_TRUE(shape.SignPlusX);
    EXPECT_TRUE(shape.SignPlusY);
    // RayonW and RayonH hold the offset from anchor to point, 40 - 10 = 30 and 30 - 10 = 20. Both
    // sign flags are set because the point lies right of and below the anchor.
    EXPECT_EQ(shape.RayonW, 30);
    EXPECT_EQ(shape.RayonH, 20);
}

TEST(ShapeModel, LineRunsFromTheAnchorToTheCornerOnThePointsSide)
{
    EXPECT_EQ(lineEnd(drawn(50, 50, 51, 60, true)), QPoint(51, 60));
    // For a square, the line stops at the square's corner and not at the point: the point 150,130
    // gives a 31-pixel square, whose corner on the point's side is 130,130.
    EXPECT_EQ(lineEnd(drawn(100, 100, 150, 130, false, true)), QPoint(130, 130));
    EXPECT_EQ(lineEnd(drawn(100, 100, 60, 70)), QPoint(60, 70));
    EXPECT_EQ(lineEnd(drawn(100, 100, 60, 70, false, true)), QPoint(70, 70));
    // A shape whose point equals its anchor is one pixel; one step aside already gives a 2 by 1
    // box.
    EXPECT_TRUE(isOnePixel(drawn(5, 5, 5, 5)));
    EXPECT_FALSE(isOnePixel(drawn(5, 5, 6, 5)));
}

TEST(ShapeModel, MoveCarriesBoxAndAnchorAndKeepsTheMeasures)
{
    Shape shape = drawn(100, 100, 150, 130);
    const Measures before = measure(shape);
    // move puts the box's corner on the point's side onto the new point and shifts the anchor by
    // the same offset. The corner goes from 150,130 to 200,220, a shift of +50,+90, so the anchor
    // 100,100 becomes 150,190.
    move(shape, 200, 220);
    // The point lay to the lower right: the box's lower-right corner is on the new point.
    EXPECT_EQ(shape.RectL + shape.RectW - 1, 200);
    EXPECT_EQ(shape.RectT + shape.RectH - 1, 220);
    EXPECT_EQ(shape.MemX, 150);
    EXPECT_EQ(shape.MemY, 190);
    const Measures after = measure(shape);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.diagonal, before.diagonal);
    EXPECT_EQ(after.angle, before.angle);

    // A second move to the point where the corner already is leaves the shape equal to before.
    const Shape once = shape;
    move(shape, 200, 220);
    EXPECT_EQ(shape, once);
}

TEST(ShapeModel, MoveOfAnUpperLeftShapePutsItsUpperLeftCornerOnThePoint)
{
    Shape shape = drawn(100, 100, 60, 70);
    move(shape, 10, 20);
    EXPECT_EQ(shape.RectL, 10);
    EXPECT_EQ(shape.RectT, 20);
    // The anchor stays at the opposite corner, 40 and 30 pixels on (the widths 41 and 31 less
    // one), which gives 50,50.
    EXPECT_EQ(shape.MemX, 50);
    EXPECT_EQ(shape.MemY, 50);
}

TEST(ShapeModel, EraseKeepsAnchorKindAndSigns)
{
    Shape shape = drawn(100, 100, 60, 130, true, true, true);
    Request request;
    request.eraseOnly = true;
    request.x = request.y = 20;
    // An erase-only request makes apply return false and empties the box and radii without taking
    // in the request's x and y. The signs stay as drawn: the point 60 lay left of anchor 100, and
    // 130 lay below it.
    EXPECT_FALSE(apply(shape, request));
    EXPECT_EQ(shape.RectL, 0);
    EXPECT_EQ(shape.RectT, 0);
    EXPECT_EQ(shape.RectW, 0);
    EXPECT_EQ(shape.RectH, 0);
    EXPECT_EQ(shape.RayonW, 0);
    EXPECT_EQ(shape.RayonH, 0);
    EXPECT_EQ(shape.MemX, 100);
    EXPECT_TRUE(shape.MemDrCentre && shape.MemDrCarre && shape.MemDrOval);
    EXPECT_FALSE(shape.SignPlusX);
    EXPECT_TRUE(shape.SignPlusY);
}

TEST(ShapeModel, FarCoordinatesArePinnedNotWrapped)
{
    // toCoord clamps to the signed 16-bit range -32768 to 32767 and passes smaller values,
    // negatives included, through unchanged.
    EXPECT_EQ(toCoord(40000), 32767);
    EXPECT_EQ(toCoord(-40000), -32768);
    EXPECT_EQ(toCoord(-3), -3);
    // The widest box a 16-bit size holds, instead of a wrapped negative width.
    const Shape shape = drawn(-32768, 0, 32767, 0);
    // From -32768 to 32767 would be 65536 pixels; the width is held at 32767 instead.
    EXPECT_EQ(shape.RectW, 32767);
    EXPECT_GT(shape.RectW, 0);
}

TEST(ShapeModel, NumberTexts)
{
    // pairText joins the two values with ", " and keeps the minus sign; angleText appends the
    // degree sign.
    EXPECT_EQ(pairText(12, -3), QStringLiteral("12, -3"));
    EXPECT_EQ(numberText(-0), QStringLiteral("0"));
    EXPECT_EQ(numberText(1234567), QStringLiteral("1234567")); // no grouping
    EXPECT_EQ(angleText(-180), QStringLiteral("-180°"));
}

TEST(ShapeModel, ArrowNudges)
{
    const QPoint p(50, 60);
    // By these cases the five flags are left, right, up, down and a tenfold step; the step flag
    // with no arrow moves nothing.
    EXPECT_EQ(nudge(p, true, false, false, false, false), QPoint(49, 60));
    EXPECT_EQ(nudge(p, false, true, false, false, true), QPoint(60, 60));
    EXPECT_EQ(nudge(p, false, false, true, true, false), p); // opposite arrows cancel
    EXPECT_EQ(nudge(p, false, true, false, true, false), QPoint(51, 61));
    EXPECT_EQ(nudge(p, false, false, true, false, true), QPoint(50, 50));
    EXPECT_EQ(nudge(p, false, false, false, false, true), p);
}

// Where the veil's drawing of a shape lies, and what a change of shape leaves to repaint.

QRegion regionOf(const std::vector<QRect> &cover)
{
    // QRegion merges overlapping rectangles, so shared pixels count once.
    QRegion region;
    for (const QRect &r : cover)
        region += r;
    return region;
}

qint64 areaOf(const QRegion &region)
{
    qint64 area = 0;
    // A region's rectangles do not overlap, so summing their areas gives the number of covered
    // pixels.
    for (const QRect &r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

TEST(ShapeModelCover, HoldsTheOutlineAndTheLineOfALargeBoxAndLittleElse)
{
    const Shape shape = drawn(400, 500, 2500, 1400);
    const QRegion cover = regionOf(paintedCover(shape));
    for (const QPoint corner : {QPoint(400, 500), QPoint(2500, 500), QPoint(400, 1400), QPoint(2500, 1400)})
        EXPECT_TRUE(cover.contains(corner));
    EXPECT_TRUE(cover.contains(QPoint(1450, 950))); // the middle of the diagonal line
    EXPECT_FALSE(cover.contains(QPoint(1450, 700)));
    // The box is 2101 by 901 pixels counted inclusively. The cover must stay under a tenth of
    // that, so it holds the outline and line strips and not the filled box; 1450,700 lies inside
    // the box but on neither.
    EXPECT_LT(areaOf(cover), qint64(2101) * 901 / 10);
}

TEST(ShapeModelCover, NothingChangesForTheSameShape)
{
    const Shape shape = drawn(100, 100, 300, 200);
    EXPECT_TRUE(changedCover(&shape, &shape).empty());
    const Shape oval = drawn(100, 100, 300, 200, false, false, true);
    EXPECT_TRUE(changedCover(&oval, &oval).empty());
    // The same shape twice, oval included, or no shape at all gives no rectangles.
    EXPECT_TRUE(changedCover(nullptr, nullptr).empty());
}

TEST(ShapeModelCover, AGrowingBoxRepaintsItsMovedSidesAndLineNotItsAnchoredSides)
{
    // The anchor stays at 100,100 while the far corner moves from 900,500 to 906,503. The left
    // side and the shared part of the top side are the same pixels before and after and are left
    // out. The moved sides, the top side's new stretch and the whole turned line are repainted.
    const Shape before = drawn(100, 100, 900, 500);
    const Shape after = drawn(100, 100, 906, 503);
    const QRegion changed = regionOf(changedCover(&before, &after));
    EXPECT_FALSE(changed.contains(QPoint(100, 300))); // the left side stays
    EXPECT_FALSE(changed.contains(QPoint(500, 100))); // the top side stays where both have it
    EXPECT_TRUE(changed.contains(QPoint(903, 100)));  // the top side's new stretch
    EXPECT_TRUE(changed.contains(QPoint(900, 300)));  // the former right side
    EXPECT_TRUE(changed.contains(QPoint(906, 300)));  // the new right side
    EXPECT_TRUE(changed.contains(QPoint(500, 500)));  // the former bottom side
    EXPECT_TRUE(changed.contains(QPoint(500, 503)));  // the new bottom side
    EXPECT_TRUE(changed.contains(QPoint(500, 300)));  // the line, which turns
}

TEST(ShapeModelCover, SidesAreTheirExactPixelsAndLinePiecesLieOnTiles)
{
    // A hand adjusting a large box: the far corner moves 6 pixels right and 3 down.
    const Shape before = drawn(100, 100, 900, 500);
    const Shape after = drawn(100, 100, 906, 503);
    // With 64 and 16 given, the line's pieces lie on a 16-pixel grid, as the loop below checks,
    // while the sides stay exact rows and columns.
    const std::vector<QRect> cover = changedCover(&before, &after, 64, 16);
    const QRegion changed = regionOf(cover);
    // The top side's new stretch and the two bottom sides, to the row.
    EXPECT_TRUE(changed.contains(QPoint(903, 100)));
    EXPECT_FALSE(changed.contains(QPoint(903, 99)));
    EXPECT_TRUE(changed.contains(QPoint(300, 500)));
    EXPECT_TRUE(changed.contains(QPoint(300, 503)));
    EXPECT_FALSE(changed.contains(QPoint(300, 501)));
    EXPECT_FALSE(changed.contains(QPoint(300, 504)));
    // The right side moved a few columns: one rectangle over both, no wider.
    EXPECT_TRUE(changed.contains(QPoint(903, 300)));
    EXPECT_FALSE(changed.contains(QPoint(899, 300)));
    EXPECT_FALSE(changed.contains(QPoint(907, 300)));
    // The line's pieces: whole tiles.
    for (const QRect &piece : lineCover(after, 64, 16)) {
        EXPECT_EQ(piece.left() % 16, 0);
        EXPECT_EQ(piece.top() % 16, 0);
        EXPECT_EQ(piece.width() % 16, 0);
        EXPECT_EQ(piece.height() % 16, 0);
    }
    // Sides far apart stay two strips: a box that jumps keeps nothing in between.
    const Shape far = drawn(100, 100, 1400, 503);
    // Right sides at 900 and 1400 are too far apart to join. Column 1200 at row 300 is on neither
    // side nor on either line, so it stays out.
    EXPECT_FALSE(regionOf(changedCover(&before, &far, 64, 16)).contains(QPoint(1200, 300)));
}

TEST(ShapeModelCover, ShownOrGoneShapeRepaintsAllOfIt)
{
    const Shape shape = drawn(100, 100, 300, 200, false, false, true);
    const QRegion whole = regionOf(paintedCover(shape));
    // With no shape on one side, the change is everything the other shape paints.
    EXPECT_EQ(regionOf(changedCover(nullptr, &shape)), whole);
    EXPECT_EQ(regionOf(changedCover(&shape, nullptr)), whole);
    const Shape pixel = drawn(50, 50, 50, 50);
    // A shape shrinking to one pixel still repaints that pixel.
    EXPECT_TRUE(regionOf(changedCover(&shape, &pixel)).contains(QPoint(50, 50)));
}

TEST(ShapeModelCover, TilesLineUpEitherSideOfTheOrigin)
{
    // onTiles widens a rectangle to whole tiles and rounds down even below zero. Columns -5 to -3
    // fall in the tile from -16 to -1. Rows -17 to -15 straddle the tiles starting at -32 and -16,
    // which gives a height of 32. A tile of 1 leaves the rectangle as it is.
    EXPECT_EQ(onTiles(QRect(5, 17, 3, 3), 16), QRect(0, 16, 16, 16));
    EXPECT_EQ(onTiles(QRect(-5, -17, 3, 3), 16), QRect(-16, -32, 16, 32)); // rows -17 to -15
    EXPECT_EQ(onTiles(QRect(-1, 0, 2, 1), 16), QRect(-16, 0, 32, 16));
    EXPECT_EQ(onTiles(QRect(3, 4, 5, 6), 1), QRect(3, 4, 5, 6));
}

} // namespace
