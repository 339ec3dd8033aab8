// Drawing, editing and measuring the shape on the veil: the mouse and key handlers turn events
// into drawing requests, each request is applied to the shape model at once and its
// measurements written into the palette, and the paint draws what the model holds.
#include "palette/wintransp.h"

#include "palette/winmain.h"
#include "platform/services.h"
#include "shared/localisation.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr int KeySpace = 49;
constexpr int KeyLeft = 123;
constexpr int KeyRight = 124;
constexpr int KeyDown = 125;
constexpr int KeyUp = 126;

constexpr QChar Escape(27);
constexpr QChar Backspace(8);

// The diagonal line's alpha: 96 on a scale where 0 is opaque.
constexpr int LineAlpha = 255 - 96;

} // namespace

ShapeModel::Request WinTransp::LastRequest() const
{
    return {P_Xnbre, P_Ynbre, P_DrapCentre, P_DrapCarre, P_DrapOval, P_DrapQueDepl, P_DrapQueEff};
}

void WinTransp::EffDessForm(std::int16_t x, std::int16_t y, bool centre, bool square, bool oval, bool moveOnly,
                            bool eraseOnly)
{
    const FrameChange change(*this);
    P_Xnbre = x;
    P_Ynbre = y;
    P_DrapCentre = centre;
    P_DrapCarre = square;
    P_DrapOval = oval;
    P_DrapQueDepl = moveOnly;
    P_DrapQueEff = eraseOnly;
    // Applied now rather than at the next paint: paints are merged and skipped while the veil
    // is hidden, and a request must never be lost to that (an erase above all).
    if (ShapeModel::apply(shape_, LastRequest())) {
        WriteMeasures();
    } else {
        const QString waiting = Localisation::Txt_Attente();
        WinMain &palette = winMain();
        palette.StTextTaillRect->setText(waiting + QStringLiteral(", ") + waiting);
        palette.StTextDiagRect->setText(waiting);
        palette.StTextAngRect->setText(waiting + QStringLiteral("°"));
        DrapDess = false;
    }
    shapeChanged_ = true;
}

// Frames. Motions come faster than the screen shows them; each one updates the shape and the
// read-outs' texts at once, but the veil and the read-outs are painted at most once a frame.
// A change that comes a frame or more after the last paint is painted at once; one that comes
// sooner waits for the frame, with the read-outs' paints held until then.

WinTransp::FrameChange::FrameChange(WinTransp &veil) : veil_(veil)
{
    if (veil_.changeDepth_++ > 0 || veil_.frameTimer_->isActive())
        return;
    const qint64 since = veil_.lastFrame_.isValid() ? veil_.lastFrame_.elapsed() : FrameInterval;
    if (since >= FrameInterval)
        return;
    veil_.HoldReadOuts(true);
    veil_.frameTimer_->start(int(FrameInterval - since));
}

WinTransp::FrameChange::~FrameChange()
{
    if (--veil_.changeDepth_ == 0 && !veil_.frameTimer_->isActive())
        veil_.ShowFrame();
}

void WinTransp::ShowFrame()
{
    lastFrame_.start();
    HoldReadOuts(false);
    if (!shapeChanged_)
        return;
    shapeChanged_ = false;
    PaintShapeChange();
}

void WinTransp::HoldReadOuts(bool hold)
{
    if (hold == readOutsHeld_)
        return;
    readOutsHeld_ = hold;
    // Their texts still change at once; only their paint waits. Letting them paint again
    // paints them whole.
    WinMain &palette = winMain();
    for (QLabel *label : {palette.StTextCoordMouse, palette.StTextTaillRect, palette.StTextDiagRect, palette.StTextAngRect})
        label->setUpdatesEnabled(!hold);
}

std::optional<ShapeModel::Shape> WinTransp::DrawnShape() const
{
    if (!DrapDess)
        return std::nullopt;
    return shape_;
}

QRegion WinTransp::RegionOf(const std::vector<QRect> &cover)
{
    QRegion region;
    for (const QRect &piece : cover)
        region += piece;
    return region;
}

void WinTransp::PaintShapeChange()
{
    // Only where the drawing changes is painted again: a drag over a full-screen veil would
    // otherwise repaint and recomposite the whole box, or the whole screen, at each frame.
    const std::optional<ShapeModel::Shape> now = DrawnShape();
    const QRegion changed =
        stale_
        + RegionOf(ShapeModel::changedCover(shown_ ? &*shown_ : nullptr, now ? &*now : nullptr, CoverPiece, CoverTile));
    stale_ = QRegion();
    shown_ = now;
    // Painted at once rather than merged into a later paint: the region is right for the shape
    // as it is now, not for one that a later motion makes.
    if (!changed.isEmpty()) {
        paintingChange_ = true;
        repaint(changed);
        paintingChange_ = false;
    }
    // The toolkit paints no point beyond its buffer: a shape drawn to the veil's far edge is
    // painted there by the veil.
    if (ReachesBeyondBuffer(changed))
        PaintBeyondBuffer();
}

void WinTransp::WriteMeasures()
{
    const ShapeModel::Measures m = ShapeModel::measure(shape_);
    WinMain &palette = winMain();
    palette.StTextTaillRect->setText(ShapeModel::pairText(m.width, m.height));
    palette.StTextDiagRect->setText(ShapeModel::numberText(m.diagonal));
    palette.StTextAngRect->setText(ShapeModel::angleText(m.angle));
}

void WinTransp::EcrireCoord(std::int16_t x, std::int16_t y)
{
    winMain().StTextCoordMouse->setText(ShapeModel::pairText(x, y));
}

void WinTransp::RequestWithModifiers(std::int16_t x, std::int16_t y, bool moveOnly, const platform::KeyState &keys)
{
    EffDessForm(x, y, keys.optionKey(), keys.shiftKey(), keys.commandKey(), moveOnly, false);
}

void WinTransp::Event_MouseMove(std::int64_t x, std::int64_t y)
{
    EcrireCoord(ShapeModel::toCoord(x), ShapeModel::toCoord(y));
}

bool WinTransp::Event_MouseDown(std::int64_t x, std::int64_t y)
{
    const std::int16_t px = ShapeModel::toCoord(x);
    const std::int16_t py = ShapeModel::toCoord(y);
    const platform::KeyState keys = platform::keyboard().state();
    MouseDwn = true;
    if (keys.isKeyDown(KeySpace) && DrapDess) {
        EcrireCoord(px, py);
        RequestWithModifiers(px, py, true, keys);
        return true;
    }
    shape_.MemX = px;
    shape_.MemY = py;
    EcrireCoord(px, py);
    // Set before the request rather than after: a draw request leaves it alone, and the paint
    // that the request may make at once must see the new shape as drawn.
    DrapDess = true;
    RequestWithModifiers(px, py, false, keys);
    return true;
}

void WinTransp::Event_MouseDrag(std::int64_t x, std::int64_t y)
{
    const std::int16_t px = ShapeModel::toCoord(x);
    const std::int16_t py = ShapeModel::toCoord(y);
    const platform::KeyState keys = platform::keyboard().state();
    EcrireCoord(px, py);
    RequestWithModifiers(px, py, keys.isKeyDown(KeySpace), keys);
}

void WinTransp::Event_MouseUp(std::int64_t x, std::int64_t y)
{
    Event_MouseDrag(x, y);
    MouseDwn = false;
}

bool WinTransp::Event_KeyDown(const QString &key)
{
    if (!DrapDess || MouseDwn)
        return true;
    if (key == QString(Escape) || key == QString(Backspace)) {
        EffDessForm(20, 20, false, false, false, false, true);
        return true;
    }
    const platform::KeyState keys = platform::keyboard().state();
    const QPoint from(P_Xnbre, P_Ynbre);
    const QPoint to = ShapeModel::nudge(from, keys.isKeyDown(KeyLeft), keys.isKeyDown(KeyRight), keys.isKeyDown(KeyUp),
                                        keys.isKeyDown(KeyDown), keys.shiftKey());
    if (to == from)
        return true;
    const std::int16_t x = ShapeModel::toCoord(to.x());
    const std::int16_t y = ShapeModel::toCoord(to.y());
    EcrireCoord(x, y);
    RequestWithModifiers(x, y, keys.isKeyDown(KeySpace), keys);
    return true;
}

void WinTransp::Event_Paint(QPainter &painter)
{
    // The area to paint again is drawn afresh, piece by piece: the former shape goes with the
    // background, and nothing outside the area is touched. Each piece is painted under its own
    // rectangular clip: under the area's many-piece clip the painter cuts every fill and line
    // into spans and hands large ones to worker threads, which costs far more than the few
    // pixels of a thin outline. In each piece only the parts of the shape that reach it are
    // drawn.
    const QRegion area = paintArea_.isEmpty() ? QRegion(rect()) : paintArea_;
    const QBrush background = palette().window();
    const bool pieces = area.rectCount() > 1;
    std::vector<QRect> line, outline;
    if (DrapDess) {
        line = ShapeModel::lineCover(shape_, CoverPiece);
        outline = ShapeModel::outlineCover(shape_, CoverPiece);
    }
    const auto reaches = [](const std::vector<QRect> &cover, const QRect &piece) {
        return std::any_of(cover.begin(), cover.end(), [&piece](const QRect &r) { return r.intersects(piece); });
    };
    QColor colour = winMain().WT_RectColor;
    colour.setAlpha(255);
    QColor lineColour = colour;
    lineColour.setAlpha(LineAlpha);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (const QRect &piece : area) {
        if (pieces)
            painter.setClipRect(piece);
        painter.fillRect(piece, background);
        if (!backdrop_.isNull())
            painter.drawImage(piece.topLeft(), backdrop_, piece);
        if (reaches(line, piece)) {
            painter.setPen(QPen(lineColour, 0));
            painter.drawLine(QPoint(shape_.MemX, shape_.MemY), ShapeModel::lineEnd(shape_));
        }
        if (reaches(outline, piece)) {
            painter.setPen(QPen(colour, 0));
            DrawOutline(painter);
        }
    }
}

void WinTransp::DrawOutline(QPainter &painter) const
{
    const ShapeModel::Shape &shape = shape_;
    if (ShapeModel::isOnePixel(shape)) {
        painter.drawPoint(shape.RectL, shape.RectT);
        return;
    }
    if (shape.MemDrOval) {
        // A one-pixel pen on a w x h rectangle covers w + 1 columns: the box's last column is
        // RectL + RectW - 1.
        painter.drawEllipse(QRect(shape.RectL, shape.RectT, shape.RectW - 1, shape.RectH - 1));
        return;
    }
    // The one-pixel outline of a box is its border, four strips of whole pixels. Filled as such
    // rather than stroked: the stroker walks every side whole under each piece's clip, a fill
    // touches only the pixels in the piece.
    const QColor colour = painter.pen().color();
    const int right = shape.RectL + shape.RectW - 1;
    const int bottom = shape.RectT + shape.RectH - 1;
    painter.fillRect(QRect(shape.RectL, shape.RectT, shape.RectW, 1), colour);
    painter.fillRect(QRect(shape.RectL, bottom, shape.RectW, 1), colour);
    painter.fillRect(QRect(shape.RectL, shape.RectT, 1, shape.RectH), colour);
    painter.fillRect(QRect(right, shape.RectT, 1, shape.RectH), colour);
}
