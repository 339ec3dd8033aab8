#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>

// The crop frame of the capture window and the cut that it makes in the image: pure geometry,
// no widget. The frame is kept in the canvas's pixels, the screen's own, counted from the first
// pixel that the canvas is painted on: every pixel pressed can be its edge at any ratio of pixels
// to points, and what it cuts is what is drawn inside it. Coordinates are 16-bit like the
// window's fields; sums and differences wrap as 16-bit values do.
namespace CropGeometry {

// The screen's pixels a point, and where the canvas lies in its window in points: the canvas is
// painted through the window on whole pixels, from the pixel that its corner is rounded to.
struct CanvasPixels {
    double ratio = 1;
    QPoint canvasInWindow;
};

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

// A corner is grabbed within this distance in points, exclusive: at most 3 points away.
constexpr int GrabDistance = 4;
// No side is shorter than this, in points, once the frame has been dragged.
constexpr int MinSide = 3;

// Those two lengths in the canvas's pixels at a ratio, so that they stay the same on the screen.
struct Reach {
    double grab = GrabDistance; // a corner is grabbed strictly nearer than this
    int minSide = MinSide;
};
Reach reachAt(double ratio);

enum class Press { NewFrame, CornerGrabbed, MoveWhole };

// A press with Option on a pixel: starts a frame, grabs the nearest corner (which becomes the
// moving corner, at the pointer, with the opposite corner as anchor) or prepares to move the frame.
Press press(Frame &frame, std::int16_t x, std::int16_t y, const Reach &reach = {});

// A drag step from the last pointer position `last` to (x, y): moves the corner or the whole
// frame, then keeps each side at least reach.minSide long.
void drag(Frame &frame, std::int16_t x, std::int16_t y, QPoint last, const Reach &reach = {});

// Moves the whole frame (the arrow keys with Option); no minimum applies.
void moveBy(Frame &frame, int dx, int dy);

// Centres the frame in the canvas, keeping its size; its anchor becomes its top-left corner.
void centreIn(Frame &frame, QSize canvas);

// "w x h" of the frame in points, its pixels at the ratio rounded to the nearest point;
// `absent` + " x " + `absent` without frame.
QString sizeText(const Frame &frame, const QString &absent, double ratio = 1);

// The rectangle whose outline is drawn, in the canvas's pixels: from the anchor, (rectX - orgX)
// by (rectY - orgY), normalised so that a frame drawn up or left covers the same pixels. As at
// 100 %, the pixel pressed is its first column or row, and the pixel of the release the first
// one past it: the rectangle's edges are the pixels' edges where the pointer was pressed and let go.
QRect outline(const Frame &frame);

// A frame kept at one ratio, taken to another (the window moved to another monitor): each corner
// scaled to the pixel nearest the same place in points.
Frame atRatio(const Frame &frame, double from, double to);

// The canvas's pixel on which a canvas point's first pixel is painted, and the point painted on a
// canvas pixel.
QPoint firstPixelOf(QPoint points, const CanvasPixels &pixels);
QPoint pointOf(QPoint pixel, const CanvasPixels &pixels);
// The canvas's pixels of a mouse position in the window's points, unrounded, as the toolkit hands
// it over.
QPoint pixelUnder(const QPointF &inWindow, const CanvasPixels &pixels);
// The rectangle in canvas points that the painter fills on exactly these pixels of the canvas.
QRectF paintedOn(const QRect &pixels, const CanvasPixels &canvas);

// What the crop button cuts.
struct CutInput {
    QPoint viewTopLeft; // canvas point of the view picture's top-left corner
    QSize viewPixels;   // size of the view picture (W x H)
    QSizeF viewPoints;  // its size as drawn on the canvas, from its resolutions
    double scale = 1;   // view pixels per image pixel
    QSize imagePixels;  // the image, to which the cut is clipped
};
struct Cut {
    QRect image;      // the cut in image pixels; empty: the frame does not meet the view
    QPoint newCentre; // the view centre that keeps the cut part where it was shown
};
// The inside of the frame (without its one-pixel outline) clipped to the view: the image pixels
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
