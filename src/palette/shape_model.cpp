/*
 * Holds the veil's shape geometry in 16-bit coordinates. apply sends each request to erase, move
 * or draw, which edit the Shape in place. measure then reads width, height, rounded diagonal and
 * angle from the stored box. draw records the request's flags and the direction signs that move,
 * angle and lineEnd later read, so these follow the last draw. Results that can leave the 16-bit
 * range pass through toCoord, which pins them.
 */
#include "palette/shape_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ShapeModel {

namespace {

// Just below 180/pi: a free shape with equal sides reads 44°, one drawn with Shift 45°.
constexpr double DegreesPerRadian = 57.2957795130823;

// Starts from the floating-point root and corrects it step by step, because the double estimate
// can be off by one for large n; for example, n = 24 gives 4.
std::int64_t integerSqrt(std::int64_t n)
{
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (root > 0 && root * root > n)
        --root;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    return root;
}

} // namespace

std::int16_t toCoord(std::int64_t value)
{
    constexpr std::int64_t low = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(value, low, high));
}

void draw(Shape &shape, const Request &request)
{
    shape.MemDrCentre = request.centre;
    shape.MemDrCarre = request.square;
    shape.MemDrOval = request.oval;
    // The signs are strict: a point on the anchor's column is not rightward, and with width 1 the
    // box still starts at the anchor.
    shape.SignPlusX = shape.MemX < request.x;
    shape.SignPlusY = shape.MemY < request.y;
    const int dX = std::abs(int{request.x} - int{shape.MemX});
    const int dY = std::abs(int{request.y} - int{shape.MemY});

    if (!shape.MemDrCentre) {
        // Both end pixels count, so an anchor at 10 and a point at 14 give a width of 5.
        int width = dX + 1;
        int height = dY + 1;
        if (shape.MemDrCarre) {
            // dX = 4 and dY = 2 give 5 and 3, so a 3 x 3 square; with the point left of an anchor
            // at 10, RectL = 10 + 1 - 3 = 8, covering columns 8 to 10.
            width = height = std::min(width, height);
            // The anchor stays a corner; the square grows towards the point's side.
            shape.RectL = toCoord(shape.SignPlusX ? shape.MemX : shape.MemX + 1 - width);
            shape.RectT = toCoord(shape.SignPlusY ? shape.MemY : shape.MemY + 1 - height);
        } else {
            shape.RectL = std::min(request.x, shape.MemX);
            shape.RectT = std::min(request.y, shape.MemY);
        }
        shape.RectW = toCoord(width);
        shape.RectH = toCoord(height);
        return;
    }

    // In centre mode the radii are the distances themselves: a radius of 3 around MemX 10 gives a
    // box from 7 that is 7 wide.
    int radiusW = dX;
    int radiusH = dY;
    if (shape.MemDrCarre)
        radiusW = radiusH = std::min(radiusW, radiusH);
    shape.RayonW = toCoord(radiusW);
    shape.RayonH = toCoord(radiusH);
    shape.RectL = toCoord(shape.MemX - shape.RayonW);
    shape.RectT = toCoord(shape.MemY - shape.RayonH);
    shape.RectW = toCoord(2 * shape.RayonW + 1);
    shape.RectH = toCoord(2 * shape.RayonH + 1);
}

void move(Shape &shape, std::int16_t x, std::int16_t y)
{
    // The corner on the point's side moves onto the point: a box over 8 to 10 with SignPlusX and x
    // = 15 gives dx = 5, so the box covers 13 to 15 and the anchor shifts by 5.
    const int column = shape.SignPlusX ? shape.RectL + shape.RectW - 1 : shape.RectL;
    const int row = shape.SignPlusY ? shape.RectT + shape.RectH - 1 : shape.RectT;
    const int dx = x - column;
    const int dy = y - row;
    shape.MemX = toCoord(shape.MemX + dx);
    shape.MemY = toCoord(shape.MemY + dy);
    shape.RectL = toCoord(shape.RectL + dx);
    shape.RectT = toCoord(shape.RectT + dy);
}

void erase(Shape &shape) { shape.RectW = shape.RectH = shape.RectL = shape.RectT = shape.RayonW = shape.RayonH = 0; }

bool apply(Shape &shape, const Request &request)
{
    // Erase takes precedence over move and draw, and the anchor is kept for the next draw.
    if (request.eraseOnly) {
        erase(shape);
        return false;
    }
    if (request.moveOnly)
        move(shape, request.x, request.y);
    else
        draw(shape, request);
    return true;
}

int diagonal(int width, int height)
{
    // The sum is computed in 64 bits because two squared int values can overflow int. For example,
    // 3 and 4 give 25 and root 5, which yields 5; a sum of 30 also gives root 5, and since 30 - 25
    // = 5 is not above 5, the result is 5.
    const std::int64_t sum = std::int64_t{width} * width + std::int64_t{height} * height;
    const std::int64_t root = integerSqrt(sum);
    // round(sqrt(n)) is root + 1 exactly when n > root² + root (sqrt of an integer is never x.5).
    return static_cast<int>(sum - root * root > root ? root + 1 : root);
}

int angle(const Shape &shape)
{
    // A square is fixed at 45 degrees, and a box at most one pixel wide at 90, which avoids
    // dividing by zero. Otherwise the arctangent is truncated toward zero. For a box 5 wide and 3
    // tall, drawn left and down: 30, then 150, then -150.
    int degrees = 0;
    if (shape.MemDrCarre)
        degrees = 45;
    else if (shape.RectW <= 1)
        degrees = 90;
    else
        degrees = static_cast<int>(std::atan(static_cast<double>(shape.RectH) / static_cast<double>(shape.RectW))
                                   * DegreesPerRadian);
    if (!shape.SignPlusX)
        degrees = 180 - degrees;
    if (shape.SignPlusY)
        degrees = -degrees;
    return degrees;
}

Measures measure(const Shape &shape)
{
    return {shape.RectW, shape.RectH, diagonal(shape.RectW, shape.RectH), angle(shape)};
}

QString numberText(std::int64_t value) { return QString::number(value); }

QString pairText(std::int64_t a, std::int64_t b) { return numberText(a) + QStringLiteral(", ") + numberText(b); }

QString angleText(int degrees) { return numberText(degrees) + QStringLiteral("°"); }

bool isOnePixel(const Shape &shape) { return shape.RectW == 1 && shape.RectH == 1; }

QPoint lineEnd(const Shape &shape)
{
    // The offset to the far corner is the radius in centre mode, otherwise the size minus one,
    // negated toward the left or up; an anchor at 10 with RectW 5, leftward, gives x = 6.
    int ex = shape.MemDrCentre ? shape.RayonW : shape.RectW - 1;
    int ey = shape.MemDrCentre ? shape.RayonH : shape.RectH - 1;
    if (!shape.SignPlusX)
        ex = -ex;
    if (!shape.SignPlusY)
        ey = -ey;
    return {shape.MemX + ex, shape.MemY + ey};
}

QPoint nudge(QPoint point, bool left, bool right, bool up, bool down, bool shift)
{
    // Opposite arrows held together cancel each other, because each adds its own step.
    const int step = shift ? 10 : 1;
    if (left)
        point.rx() -= step;
    if (right)
        point.rx() += step;
    if (up)
        point.ry() -= step;
    if (down)
        point.ry() += step;
    return point;
}

} // namespace ShapeModel
