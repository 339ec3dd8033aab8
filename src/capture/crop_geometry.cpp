#include "capture/crop_geometry.h"

#include "shared/device_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace CropGeometry {

namespace {

std::int16_t i16(long value) { return static_cast<std::int16_t>(value); }

bool near(int value, int corner, const Reach &reach) { return std::abs(value - corner) < reach.grab; }

// The press grabs the anchor's side on this axis: near it, and no nearer the other corner.
bool takesAnchor(int value, int anchor, int moving, const Reach &reach)
{
    return near(value, anchor, reach)
           && (!near(value, moving, reach) || std::abs(value - anchor) <= std::abs(value - moving));
}

void keepMinimum(std::int16_t org, std::int16_t &moving, int minSide)
{
    const std::int16_t d = i16(moving - org);
    if (-minSide < d && d < 0)
        moving = i16(org - minSide);
    else if (0 <= d && d < minSide)
        moving = i16(org + minSide);
}

// The canvas's first pixel in its window's pixels, on each axis.
QPoint canvasOrigin(const CanvasPixels &pixels)
{
    return {DevicePixels::edge(pixels.canvasInWindow.x(), pixels.ratio),
            DevicePixels::edge(pixels.canvasInWindow.y(), pixels.ratio)};
}

} // namespace

Reach reachAt(double ratio)
{
    if (!(ratio > 0))
        return {};
    return {GrabDistance * ratio, std::max(1, static_cast<int>(std::lround(MinSide * ratio)))};
}

Press press(Frame &frame, std::int16_t x, std::int16_t y, const Reach &reach)
{
    if (!frame.exists()) {
        frame.shown = true;
        frame.hitCorner = true;
        frame.orgX = frame.rectX = x;
        frame.orgY = frame.rectY = y;
        return Press::NewFrame;
    }
    // On an axis where the frame is so small that both corners are near, the nearer one is
    // taken, the anchor on a tie: taking the anchor whatever the distance put the moving corner
    // on the one clicked, so that a click on a corner of a narrow frame left it without a width.
    const bool nearX = near(x, frame.orgX, reach) || near(x, frame.rectX, reach);
    if (!nearX) {
        frame.hitCorner = false;
        return Press::MoveWhole;
    }
    const bool nearOrgX = takesAnchor(x, frame.orgX, frame.rectX, reach);
    if (takesAnchor(y, frame.orgY, frame.rectY, reach)) {
        if (nearOrgX)
            frame.orgX = frame.rectX;
        frame.orgY = frame.rectY;
    } else if (near(y, frame.rectY, reach)) {
        if (nearOrgX)
            frame.orgX = frame.rectX;
    } else {
        frame.hitCorner = false;
        return Press::MoveWhole;
    }
    frame.hitCorner = true;
    frame.rectX = x;
    frame.rectY = y;
    return Press::CornerGrabbed;
}

void drag(Frame &frame, std::int16_t x, std::int16_t y, QPoint last, const Reach &reach)
{
    if (frame.hitCorner) {
        frame.rectX = x;
        frame.rectY = y;
    } else {
        moveBy(frame, x - last.x(), y - last.y());
    }
    keepMinimum(frame.orgX, frame.rectX, reach.minSide);
    keepMinimum(frame.orgY, frame.rectY, reach.minSide);
}

void moveBy(Frame &frame, int dx, int dy)
{
    frame.orgX = i16(frame.orgX + dx);
    frame.rectX = i16(frame.rectX + dx);
    frame.orgY = i16(frame.orgY + dy);
    frame.rectY = i16(frame.rectY + dy);
}

void centreIn(Frame &frame, QSize canvas)
{
    const int w = std::abs(i16(frame.rectX - frame.orgX));
    const int h = std::abs(i16(frame.rectY - frame.orgY));
    frame.orgX = i16(static_cast<long>(std::trunc((canvas.width() - w) / 2.0)));
    frame.orgY = i16(static_cast<long>(std::trunc((canvas.height() - h) / 2.0)));
    frame.rectX = i16(frame.orgX + w);
    frame.rectY = i16(frame.orgY + h);
}

QString sizeText(const Frame &frame, const QString &absent, double ratio)
{
    if (!frame.exists())
        return absent + QStringLiteral(" x ") + absent;
    const double r = ratio > 0 ? ratio : 1;
    const auto points = [r](int pixels) { return std::lround(std::abs(pixels) / r); };
    return QStringLiteral("%1 x %2").arg(points(i16(frame.rectX - frame.orgX))).arg(points(i16(frame.rectY - frame.orgY)));
}

QRect outline(const Frame &frame)
{
    const int w = i16(frame.rectX - frame.orgX);
    const int h = i16(frame.rectY - frame.orgY);
    return {w < 0 ? frame.orgX + w : frame.orgX, h < 0 ? frame.orgY + h : frame.orgY, std::abs(w), std::abs(h)};
}

Frame atRatio(const Frame &frame, double from, double to)
{
    if (!(from > 0) || !(to > 0) || from == to)
        return frame;
    const auto scaled = [from, to](std::int16_t pixel) { return i16(std::lround(pixel * to / from)); };
    Frame moved = frame;
    moved.orgX = scaled(frame.orgX);
    moved.orgY = scaled(frame.orgY);
    moved.rectX = scaled(frame.rectX);
    moved.rectY = scaled(frame.rectY);
    return moved;
}

QPoint firstPixelOf(QPoint points, const CanvasPixels &pixels)
{
    if (!(pixels.ratio > 0))
        return points;
    const QPoint inWindow = points + pixels.canvasInWindow;
    return QPoint(DevicePixels::edge(inWindow.x(), pixels.ratio), DevicePixels::edge(inWindow.y(), pixels.ratio))
           - canvasOrigin(pixels);
}

QPoint pointOf(QPoint pixel, const CanvasPixels &pixels)
{
    if (!(pixels.ratio > 0))
        return pixel;
    const QPoint inWindow = pixel + canvasOrigin(pixels);
    return QPoint(DevicePixels::pointOf(inWindow.x(), pixels.ratio), DevicePixels::pointOf(inWindow.y(), pixels.ratio))
           - pixels.canvasInWindow;
}

QPoint pixelUnder(const QPointF &inWindow, const CanvasPixels &pixels)
{
    if (!(pixels.ratio > 0))
        return inWindow.toPoint() - pixels.canvasInWindow;
    return DevicePixels::pixelAt(inWindow, pixels.ratio) - canvasOrigin(pixels);
}

QRectF paintedOn(const QRect &pixels, const CanvasPixels &canvas)
{
    const double r = canvas.ratio > 0 ? canvas.ratio : 1;
    const QPointF origin = QPointF(canvasOrigin(canvas)) / r - QPointF(canvas.canvasInWindow);
    return {origin + QPointF(pixels.topLeft()) / r, QSizeF(pixels.size()) / r};
}

Cut cut(const Frame &frame, const CutInput &in, const CanvasPixels &pixels)
{
    Cut result;
    const int imgLeft = in.viewTopLeft.x();
    const int imgTop = in.viewTopLeft.y();
    const int W = in.viewPixels.width();
    const int H = in.viewPixels.height();
    if (!frame.exists() || W < 1 || H < 1 || in.viewPoints.isEmpty())
        return result;
    const double screenRatio = pixels.ratio > 0 ? pixels.ratio : 1;
    // View pixels per canvas point on each axis, as the view is drawn, and per canvas pixel.
    const double perPointX = W / in.viewPoints.width();
    const double perPointY = H / in.viewPoints.height();
    const double perPixelX = perPointX / screenRatio;
    const double perPixelY = perPointY / screenRatio;
    // The inside of the frame, in the canvas's pixels: the outline's pixels are left out.
    const int inL = std::min(frame.orgX, frame.rectX) + 1;
    const int inT = std::min(frame.orgY, frame.rectY) + 1;
    const int inR = std::max(frame.orgX, frame.rectX) - 1;
    const int inB = std::max(frame.orgY, frame.rectY) - 1;
    // The view is painted from the pixel its corner is rounded to, as wide as its points make.
    const QPoint viewAt = firstPixelOf(in.viewTopLeft, pixels);
    const double viewW = in.viewPoints.width() * screenRatio;
    const double viewH = in.viewPoints.height() * screenRatio;

    // The inside in view pixels, clipped to the view.
    const double offX = viewAt.x() < inL ? (inL - viewAt.x()) * perPixelX : 0;
    const double offY = viewAt.y() < inT ? (inT - viewAt.y()) * perPixelY : 0;
    const double endX = viewAt.x() + viewW > inR ? (inR - viewAt.x()) * perPixelX : W;
    const double endY = viewAt.y() + viewH > inB ? (inB - viewAt.y()) * perPixelY : H;

    const double s = in.scale > 0 ? in.scale : 1;
    // View pixels per image pixel on each axis as the view is drawn: its size is rounded, so that
    // the ratio may differ a little from the scale.
    const auto drawn = [s](int view, int image) { return view > 0 && image > 0 ? double(view) / image : s; };
    const double sx = drawn(W, in.imagePixels.width());
    const double sy = drawn(H, in.imagePixels.height());
    // Each edge goes to the nearest pixel boundary, so that exactly the pixels whose larger part
    // lies inside are kept. Truncating the start and the width apart would lose the two
    // fractions together: at a large scale a whole pixel inside the frame, while keeping one
    // mostly outside it.
    const auto edge = [](double viewPixels, double ratio, int imagePixels) {
        return static_cast<int>(std::clamp<long>(std::lround(viewPixels / ratio), 0, imagePixels));
    };
    const int left = edge(offX, sx, in.imagePixels.width());
    const int top = edge(offY, sy, in.imagePixels.height());
    const int right = edge(endX, sx, in.imagePixels.width());
    const int bottom = edge(endY, sy, in.imagePixels.height());
    if (right - left < 1 || bottom - top < 1)
        return result;
    result.image = QRect(left, top, right - left, bottom - top);

    // The view's centre on what was kept, so that it stays where it was shown: the kept pixels
    // start where they were drawn, and the view rebuilt from them is about count x s pixels
    // wide, drawn at the same points a pixel.
    const auto centre = [s](int viewStart, double ratio, double perPoint, int first, int count) {
        const long start = std::lround(viewStart + first * ratio / perPoint);
        return i16(start + std::lround(double(std::lround(count * s)) / perPoint / 2));
    };
    result.newCentre = QPoint(centre(imgLeft, sx, perPointX, left, result.image.width()),
                              centre(imgTop, sy, perPointY, top, result.image.height()));
    return result;
}

QPointF paintedCorner(QPoint points, const CanvasPixels &pixels)
{
    if (!(pixels.ratio > 0))
        return QPointF(points);
    const auto painted = [&pixels](int point, int offset) {
        return DevicePixels::edge(offset + point, pixels.ratio) / pixels.ratio - offset;
    };
    return {painted(points.x(), pixels.canvasInWindow.x()), painted(points.y(), pixels.canvasInWindow.y())};
}

QPoint arrowStep(bool shift, bool left, bool right, bool up, bool down)
{
    const int step = shift ? 10 : 1;
    return {(right ? step : 0) - (left ? step : 0), (down ? step : 0) - (up ? step : 0)};
}

CursorChange cursorFor(const CursorInput &in)
{
    const auto frameCursor = CursorChange{Qt::SizeAllCursor, true};
    const auto handCursor = CursorChange{Qt::PointingHandCursor, false};
    const auto standard = CursorChange{Qt::ArrowCursor, false};
    const auto unchanged = CursorChange{std::nullopt, in.frameCursorShown};
    switch (in.event) {
    case PointerEvent::Enter:
        if (!in.canvasEnabled)
            return standard;
        return in.option ? frameCursor : handCursor;
    case PointerEvent::Move:
        if (!in.canvasEnabled)
            return standard;
        if (in.option && !in.frameCursorShown)
            return frameCursor;
        if (!in.option && in.frameCursorShown)
            return handCursor;
        return unchanged;
    case PointerEvent::Down:
        if (!in.option)
            return {Qt::ClosedHandCursor, false};
        return in.frameCursorShown ? unchanged : frameCursor;
    case PointerEvent::Up:
        if (!in.canvasEnabled || !in.insideCanvas)
            return standard;
        return in.option ? frameCursor : handCursor;
    case PointerEvent::Exit: break;
    }
    return standard;
}

} // namespace CropGeometry
