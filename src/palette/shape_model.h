#pragma once
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

// The geometry and the measurements of the shape drawn on the veil, kept free of widgets so
// that every formula is tested without a display.
//
// Positions are in the veil's own pixels, x to the right and y downwards. The shape's box counts
// both end pixels: it covers columns RectL .. RectL + RectW - 1 and rows RectT .. RectT + RectH - 1.
namespace ShapeModel {

// A coordinate as the veil keeps it: 16-bit signed. A position beyond that range is pinned to
// its end rather than wrapped, so a far drag never flips to the other side.
std::int16_t toCoord(std::int64_t value);

// A drawing request, in the order of its arguments.
struct Request {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool centre = false;   // the anchor is the shape's centre (Option)
    bool square = false;   // equal width and height (Shift)
    bool oval = false;     // an oval instead of a rectangle (Command)
    bool moveOnly = false; // carry the shape drawn last to the point (Space)
    bool eraseOnly = false;
};

// The anchor and what the veil remembers of the shape drawn last.
struct Shape {
    std::int16_t MemX = -1; // the anchor: a fixed corner, or the centre in centre mode
    std::int16_t MemY = -1;
    std::int16_t RectL = 0;
    std::int16_t RectT = 0;
    std::int16_t RectW = 0;
    std::int16_t RectH = 0;
    std::int16_t RayonW = 0; // centre mode: from the centre pixel to the sides
    std::int16_t RayonH = 0;
    bool MemDrCentre = false;
    bool MemDrCarre = false;
    bool MemDrOval = false;
    bool SignPlusX = false; // at the last draw the point lay strictly right of the anchor
    bool SignPlusY = false; // ... strictly below it

    friend bool operator==(const Shape &, const Shape &) = default;
};

// Draw: a new box from the anchor to the request's point, with the request's kind.
void draw(Shape &shape, const Request &request);
// Move: the box's corner on the point's side goes to the point; the anchor follows by the same
// amount; kind, size and signs stay.
void move(Shape &shape, std::int16_t x, std::int16_t y);
// Erase: the box and radii become 0; the anchor, kind and signs stay.
void erase(Shape &shape);

// Applies one request: erase, move or draw. Returns false for an erase (no shape left).
bool apply(Shape &shape, const Request &request);

// The measurements of the box.
int diagonal(int width, int height); // sqrt(w² + h²) rounded to the nearest integer, computed exactly
int angle(const Shape &shape);       // degrees from the rightward horizontal, positive upwards

struct Measures {
    int width = 0;
    int height = 0;
    int diagonal = 0;
    int angle = 0;
};
Measures measure(const Shape &shape);

// The read-out texts: integers with a minus sign and no grouping, pairs joined by ", ".
QString numberText(std::int64_t value);
QString pairText(std::int64_t a, std::int64_t b);
QString angleText(int degrees); // "-31°"

// What the veil draws for the shape.
bool isOnePixel(const Shape &shape);
// The diagonal line runs from the anchor to the box's corner on the point's side.
QPoint lineEnd(const Shape &shape);

// Where the veil's drawing of the shape lies, as a few rectangles that together hold every
// pixel of it, so that a drag repaints these and not the whole box. A line or an arc is cut into
// pieces of at most pieceLength pixels, each held by its own rectangle with a margin and rounded
// out to whole tiles of tile x tile pixels (see onTiles); the sides of a box are held by strips of
// their exact pixels.
// The diagonal line; empty for a one-pixel shape or when no shape is drawn.
std::vector<QRect> lineCover(const Shape &shape, int pieceLength = 64, int tile = 1);
// The outline (the box's four sides or its oval), or the one pixel of a one-pixel shape.
std::vector<QRect> outlineCover(const Shape &shape, int pieceLength = 64, int tile = 1);
// Both.
std::vector<QRect> paintedCover(const Shape &shape, int pieceLength = 64, int tile = 1);
// Where the drawing changes when the veil goes from showing one shape to showing another (a
// null pointer: no shape shown): the covers of the parts that differ, old and new. A side of
// the box that stays on its row or column gives only the stretch by which it grew or shrank;
// a side that moved a few columns gives one rectangle over both places; a part that is drawn
// the same in both gives nothing.
std::vector<QRect> changedCover(const Shape *before, const Shape *after, int pieceLength = 64, int tile = 1);
// The rectangle grown to whole tiles of a grid of tile x tile pixels from the origin: many
// rectangles on one grid make a region of few pieces.
QRect onTiles(const QRect &rect, int tile);

// Arrow keys: the point moves by one pixel, or ten with Shift, in each held arrow's direction.
QPoint nudge(QPoint point, bool left, bool right, bool up, bool down, bool shift);

} // namespace ShapeModel
