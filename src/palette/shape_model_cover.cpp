// Where the veil's drawing of a shape lies, as a few rectangles: a thin outline and a thin line
// across a large box touch a small part of it, and only that part needs painting again when
// the shape changes.
#include "palette/shape_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ShapeModel {

namespace {

// The painter's one-pixel lines and curves stay within half a pixel of the ideal ones; one
// more pixel on each side leaves room for rounding.
constexpr int Margin = 2;

QRect spanning(double x0, double y0, double x1, double y1, int margin)
{
    const int left = static_cast<int>(std::floor(std::min(x0, x1))) - margin;
    const int top = static_cast<int>(std::floor(std::min(y0, y1))) - margin;
    const int right = static_cast<int>(std::ceil(std::max(x0, x1))) + margin;
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + margin;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void coverLine(std::vector<QRect> &cover, QPoint from, QPoint to, int pieceLength)
{
    const int major = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    const int pieces = std::max(1, (major + pieceLength - 1) / pieceLength);
    const double dx = double(to.x() - from.x()) / pieces;
    const double dy = double(to.y() - from.y()) / pieces;
    for (int i = 0; i < pieces; ++i)
        cover.push_back(spanning(from.x() + dx * i, from.y() + dy * i, from.x() + dx * (i + 1), from.y() + dy * (i + 1),
                                 Margin));
}

// The outline of the oval inscribed in the box. Each piece lies within one quarter of the
// oval, where the curve runs one way in x and one way in y, so the rectangle spanned by its
// ends holds it.
void coverOval(std::vector<QRect> &cover, const Shape &shape, int pieceLength)
{
    // The painter's oval for a box of W x H pixels spans W - 1 by H - 1 from the box's corner.
    const double rx = (shape.RectW - 1) / 2.0;
    const double ry = (shape.RectH - 1) / 2.0;
    const double cx = shape.RectL + rx;
    const double cy = shape.RectT + ry;
    // The painter draws an oval as four Bézier curves, off the true oval by about 0.03 % of
    // its radius: a pixel more of margin per thousand pixels of radius.
    const int margin = Margin + static_cast<int>(std::max(rx, ry) / 1000.0);
    const int perQuarter = std::max(1, static_cast<int>(std::ceil((rx + ry) / pieceLength)));
    const double step = std::numbers::pi / 2 / perQuarter;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int i = 0; i < perQuarter; ++i) {
            const double a0 = quarter * std::numbers::pi / 2 + i * step;
            const double a1 = a0 + step;
            cover.push_back(spanning(cx + rx * std::cos(a0), cy + ry * std::sin(a0), cx + rx * std::cos(a1),
                                     cy + ry * std::sin(a1), margin));
        }
    }
}

// A cover under construction: the pieces of a line or an arc are rounded out to whole tiles,
// so that neighbouring pieces share rows and columns and make a region of few rectangles; a
// side of the box is a strip of exact pixels: the painter's one-pixel outline of a box covers
// exactly its border, and a strip rounded out to tiles would be many times thicker.
struct Cover {
    int tile = 1;
    std::vector<QRect> rects;

    void piece(const QRect &rect) { rects.push_back(onTiles(rect, tile)); }
    void pieces(const std::vector<QRect> &more)
    {
        for (const QRect &rect : more)
            piece(rect);
    }
    void strip(QPoint from, QPoint to) { rects.push_back(QRect(from, to).normalized()); }
};

void coverLine(Cover &cover, const Shape &shape, int pieceLength)
{
    if (shape.RectW <= 0 || shape.RectH <= 0 || isOnePixel(shape))
        return;
    std::vector<QRect> pieces;
    coverLine(pieces, QPoint(shape.MemX, shape.MemY), lineEnd(shape), std::max(pieceLength, 1));
    cover.pieces(pieces);
}

struct Side {
    QPoint from, to; // from is left of or above to
    friend bool operator==(const Side &, const Side &) = default;
};

// The four sides of a box as the outline draws them: top, bottom, left, right.
std::array<Side, 4> sidesOf(const Shape &shape)
{
    const int left = shape.RectL;
    const int top = shape.RectT;
    const int right = shape.RectL + shape.RectW - 1;
    const int bottom = shape.RectT + shape.RectH - 1;
    return {{{{left, top}, {right, top}},
             {{left, bottom}, {right, bottom}},
             {{left, top}, {left, bottom}},
             {{right, top}, {right, bottom}}}};
}

void coverOutline(Cover &cover, const Shape &shape, int pieceLength)
{
    if (shape.RectW <= 0 || shape.RectH <= 0)
        return;
    if (isOnePixel(shape)) {
        cover.piece(spanning(shape.RectL, shape.RectT, shape.RectL, shape.RectT, Margin));
    } else if (shape.MemDrOval) {
        std::vector<QRect> pieces;
        coverOval(pieces, shape, std::max(pieceLength, 1));
        cover.pieces(pieces);
    } else {
        for (const Side &side : sidesOf(shape))
            cover.strip(side.from, side.to);
    }
}

// A column this many pixels or fewer from another one is covered with it by one rectangle: each
// row of a rectangle costs a pass over memory in every buffer on the way to the screen, whatever
// its width, so two close columns cost nearly twice what one rectangle over both costs. Two
// rows are left apart: the pixels between them would cost more than a second rectangle.
constexpr int ColumnsTogether = 24;

// The pixels of one side drawn and not of the other. When both lie on one row (or column), the
// common stretch is drawn alike by both and needs no paint.
void coverSideChange(Cover &cover, const Side &before, const Side &after)
{
    if (before == after)
        return;
    const bool rows = before.from.y() == before.to.y() && after.from.y() == after.to.y();
    const bool columns = before.from.x() == before.to.x() && after.from.x() == after.to.x();
    const bool row = rows && before.from.y() == after.from.y();
    const bool column = columns && before.from.x() == after.from.x();
    if (!row && !column) {
        if (columns && std::abs(before.from.x() - after.from.x()) <= ColumnsTogether) {
            cover.strip(QPoint(std::min(before.from.x(), after.from.x()), std::min(before.from.y(), after.from.y())),
                        QPoint(std::max(before.to.x(), after.to.x()), std::max(before.to.y(), after.to.y())));
            return;
        }
        cover.strip(before.from, before.to);
        cover.strip(after.from, after.to);
        return;
    }
    const auto along = [row](QPoint p) { return row ? p.x() : p.y(); };
    const auto at = [row, &before](int v) { return row ? QPoint(v, before.from.y()) : QPoint(before.from.x(), v); };
    const int b0 = along(before.from), b1 = along(before.to), a0 = along(after.from), a1 = along(after.to);
    // The two stretches' ends differ on either side: what lies between the differing ends.
    if (b0 != a0)
        cover.strip(at(std::min(b0, a0)), at(std::max(b0, a0)));
    if (b1 != a1)
        cover.strip(at(std::min(b1, a1)), at(std::max(b1, a1)));
}

bool isBox(const Shape &shape) { return shape.RectW > 0 && shape.RectH > 0 && !isOnePixel(shape) && !shape.MemDrOval; }

} // namespace

std::vector<QRect> lineCover(const Shape &shape, int pieceLength, int tile)
{
    Cover cover{tile, {}};
    coverLine(cover, shape, pieceLength);
    return cover.rects;
}

std::vector<QRect> outlineCover(const Shape &shape, int pieceLength, int tile)
{
    Cover cover{tile, {}};
    coverOutline(cover, shape, pieceLength);
    return cover.rects;
}

std::vector<QRect> paintedCover(const Shape &shape, int pieceLength, int tile)
{
    Cover cover{tile, {}};
    coverLine(cover, shape, pieceLength);
    coverOutline(cover, shape, pieceLength);
    return cover.rects;
}

std::vector<QRect> changedCover(const Shape *before, const Shape *after, int pieceLength, int tile)
{
    Cover cover{tile, {}};
    if (!before || !after) {
        for (const Shape *shape : {before, after}) {
            if (shape) {
                coverLine(cover, *shape, pieceLength);
                coverOutline(cover, *shape, pieceLength);
            }
        }
        return cover.rects;
    }
    const bool sameLine = QPoint(before->MemX, before->MemY) == QPoint(after->MemX, after->MemY)
                          && lineEnd(*before) == lineEnd(*after) && isOnePixel(*before) == isOnePixel(*after);
    if (!sameLine) {
        coverLine(cover, *before, pieceLength);
        coverLine(cover, *after, pieceLength);
    }
    if (isBox(*before) && isBox(*after)) {
        const auto sidesBefore = sidesOf(*before);
        const auto sidesAfter = sidesOf(*after);
        for (std::size_t i = 0; i < sidesBefore.size(); ++i)
            coverSideChange(cover, sidesBefore[i], sidesAfter[i]);
        return cover.rects;
    }
    const bool sameOutline = before->RectL == after->RectL && before->RectT == after->RectT && before->RectW == after->RectW
                             && before->RectH == after->RectH && before->MemDrOval == after->MemDrOval;
    if (!sameOutline) {
        coverOutline(cover, *before, pieceLength);
        coverOutline(cover, *after, pieceLength);
    }
    return cover.rects;
}

QRect onTiles(const QRect &rect, int tile)
{
    if (tile <= 1 || rect.isEmpty())
        return rect;
    // Rounded towards minus infinity, so that tiles left of and above the origin line up too.
    const auto down = [tile](int v) { return v >= 0 ? v / tile * tile : -((-v + tile - 1) / tile) * tile; };
    return QRect(QPoint(down(rect.left()), down(rect.top())),
                 QPoint(down(rect.right()) + tile - 1, down(rect.bottom()) + tile - 1));
}

} // namespace ShapeModel
