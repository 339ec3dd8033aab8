#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>

// The crop frame of the capture window, in canvas points, and the cut that it makes in the
// image: pure geometry, no widget. Coordinates are 16-bit like the window's fields; sums and
// differences wrap as 16-bit values do.
namespace CropGeometry {

struct Frame {
    std::int16_t orgX = -1; // anchor corner
    std::int16_t orgY = -1;
    std::int16_t rectX = 0; // the corner that a resize moves
    std::int16_t rectY = 0;
    bool hitCorner = false; // a drag moves the corner (rectX, rectY) rather than the whole frame
    // Whether there is a frame at all, kept apart from its corners: a frame moved past the
    // canvas's left or top edge has its anchor on -1, or anywhere else, and stays a frame.
    bool shown = false;

    bool exists() const { return shown; }
    // A press makes a frame of no area, which only a drag gives a size.
    bool hasArea() const { return exists() && rectX != orgX && rectY != orgY; }
};

// A corner is grabbed within this distance, exclusive: at most 3 points away.
constexpr int GrabDistance = 4;
// No side is shorter than this once the frame has been dragged.
constexpr int MinSide = 3;

enum class Press { NewFrame, CornerGrabbed, MoveWhole };

// A press with Option: starts a frame, grabs the nearest corner (which becomes the moving
// corner, at the pointer, with the opposite corner as anchor) or prepares to move the frame.
Press press(Frame &frame, std::int16_t x, std::int16_t y);

// A drag step from the last pointer position `last` to (x, y): moves the corner or the whole
// frame, then keeps each side at least MinSide long.
void drag(Frame &frame, std::int16_t x, std::int16_t y, QPoint last);

// Moves the whole frame (the arrow keys with Option); no minimum applies.
void moveBy(Frame &frame, int dx, int dy);

// Centres the frame in the canvas, keeping its size; its anchor becomes its top-left corner.
void centreIn(Frame &frame, QSize canvas);

// "w x h" of the frame in points; `absent` + " x " + `absent` without frame.
QString sizeText(const Frame &frame, const QString &absent);

// The rectangle whose outline is drawn: from the anchor, (rectX - orgX) by (rectY - orgY),
// normalised so that a frame drawn up or left covers the same points.
QRect outline(const Frame &frame);

// What the crop button cuts.
struct CutInput {
    QPoint viewTopLeft; // canvas point of the view picture's top-left corner
    QSize viewPixels;   // size of the view picture (W x H)
    QSizeF viewPoints;  // its size as drawn on the canvas, from its resolutions
    double scale = 1;   // view pixels per image pixel
    QSize imagePixels;  // the image, to which the cut is clipped
};
// The screen's pixels a point, and where the canvas lies in its window in points: the frame is
// painted through the window on whole pixels, its edges rounded to the nearest.
struct CanvasPixels {
    double ratio = 1;
    QPoint canvasInWindow;
};
struct Cut {
    QRect image;      // the cut in image pixels; empty: the frame does not meet the view
    QPoint newCentre; // the view centre that keeps the cut part where it was shown
};
// The inside of the frame (without its one-point outline) clipped to the view: the image pixels
// whose larger part lies in it, as both are painted.
Cut cut(const Frame &frame, const CutInput &in, const CanvasPixels &pixels = {});

// A corner of whole canvas points where it is painted, on the nearest whole pixel of the window,
// in canvas points. The view is painted from there, so that at a fractional ratio each of its
// pixels, shown one on one, lies on a whole pixel as the frame's edges do.
QPointF paintedCorner(QPoint points, const CanvasPixels &pixels);

// The arrow keys held: (right - left, down - up), by 10 with Shift, else by 1.
QPoint arrowStep(bool shift, bool left, bool right, bool up, bool down);

// The window's cursor over the canvas.
enum class PointerEvent { Enter, Move, Down, Up, Exit };
struct CursorInput {
    PointerEvent event = PointerEvent::Move;
    bool canvasEnabled = true;
    bool option = false;
    bool frameCursorShown = false; // the four-way arrow is showing
    bool insideCanvas = true;      // the release lies strictly inside the canvas
};
struct CursorChange {
    std::optional<Qt::CursorShape> shape; // none: leave the cursor as it is
    bool frameCursorShown = false;
};
CursorChange cursorFor(const CursorInput &in);

} // namespace CropGeometry
