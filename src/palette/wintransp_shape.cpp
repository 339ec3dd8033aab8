// Drawing, editing and measuring the shape on the veil: the mouse and key handlers turn events
// into drawing requests, each request is applied to the shape model at once and its
// measurements written into the palette, and the paint draws what the model holds.
#include "palette/wintransp.h"

#include "palette/winmain.h"
#include "platform/services.h"
#include "shared/localisation.h"

#include <QPainter>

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

// What the veil shows of a shape: its box, which holds the outline and the diagonal line; none
// when no shape is drawn.
QRect paintedBox(const ShapeModel::Shape &shape, bool drawn)
{
    if (!drawn || shape.RectW <= 0 || shape.RectH <= 0)
        return {};
    return QRect(shape.RectL, shape.RectT, shape.RectW, shape.RectH);
}

} // namespace

ShapeModel::Request WinTransp::LastRequest() const
{
    return {P_Xnbre, P_Ynbre, P_DrapCentre, P_DrapCarre, P_DrapOval, P_DrapQueDepl, P_DrapQueEff};
}

void WinTransp::EffDessForm(std::int16_t x, std::int16_t y, bool centre, bool square, bool oval, bool moveOnly,
                            bool eraseOnly)
{
    P_Xnbre = x;
    P_Ynbre = y;
    P_DrapCentre = centre;
    P_DrapCarre = square;
    P_DrapOval = oval;
    P_DrapQueDepl = moveOnly;
    P_DrapQueEff = eraseOnly;
    const QRect before = paintedBox(shape_, DrapDess);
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
    // Only the former and the new shape are painted again: a drag over a full-screen veil
    // would otherwise repaint and recomposite the whole screen at every motion. A press that
    // starts a shape sets DrapDess after this request, so the new box counts as drawn.
    const QRect after = paintedBox(shape_, true);
    const QRect changed = before.united(after).adjusted(-1, -1, 1, 1);
    if (!changed.isEmpty())
        update(changed);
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
    RequestWithModifiers(px, py, false, keys);
    DrapDess = true;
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
    // The area to paint again is drawn afresh: the former box goes with the background.
    const QRect area = paintArea_.isValid() ? paintArea_ : rect();
    painter.fillRect(area, palette().window());
    if (!backdrop_.isNull())
        painter.drawImage(area.topLeft(), backdrop_, area);
    if (!DrapDess)
        return;

    const ShapeModel::Shape &shape = shape_;
    QColor colour = winMain().WT_RectColor;
    colour.setAlpha(255);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    if (ShapeModel::isOnePixel(shape)) {
        painter.setPen(QPen(colour, 0));
        painter.drawPoint(shape.RectL, shape.RectT);
        return;
    }
    QColor lineColour = colour;
    lineColour.setAlpha(LineAlpha);
    painter.setPen(QPen(lineColour, 0));
    painter.drawLine(QPoint(shape.MemX, shape.MemY), ShapeModel::lineEnd(shape));

    painter.setPen(QPen(colour, 0));
    // A one-pixel pen on a w x h rectangle covers w + 1 columns: the box's last column is
    // RectL + RectW - 1.
    const QRect outline(shape.RectL, shape.RectT, shape.RectW - 1, shape.RectH - 1);
    if (shape.MemDrOval)
        painter.drawEllipse(outline);
    else
        painter.drawRect(outline);
}
