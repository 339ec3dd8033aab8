// Drawing, editing and measuring the shape on the veil: the mouse and key handlers turn events
// into drawing requests, each request is applied to the shape model at once and its
// measurements written into the palette, and the paint draws what the model holds.
#include "palette/wintransp.h"

#include "palette/winmain.h"
#include "platform/services.h"
#include "shared/fncts_small.h"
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

bool spaceHeld() { return platform::keyboard().isKeyDown(KeySpace); }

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
    update();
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

void WinTransp::RequestWithModifiers(std::int16_t x, std::int16_t y, bool moveOnly)
{
    const platform::Keyboard &keyboard = platform::keyboard();
    EffDessForm(x, y, keyboard.optionKey(), keyboard.shiftKey(), Fncts::KbAsyncShCutKey(), moveOnly, false);
}

void WinTransp::Event_MouseMove(std::int64_t x, std::int64_t y)
{
    EcrireCoord(ShapeModel::toCoord(x), ShapeModel::toCoord(y));
}

bool WinTransp::Event_MouseDown(std::int64_t x, std::int64_t y)
{
    const std::int16_t px = ShapeModel::toCoord(x);
    const std::int16_t py = ShapeModel::toCoord(y);
    MouseDwn = true;
    if (spaceHeld() && DrapDess) {
        EcrireCoord(px, py);
        RequestWithModifiers(px, py, true);
        return true;
    }
    shape_.MemX = px;
    shape_.MemY = py;
    EcrireCoord(px, py);
    RequestWithModifiers(px, py, false);
    DrapDess = true;
    return true;
}

void WinTransp::Event_MouseDrag(std::int64_t x, std::int64_t y)
{
    const std::int16_t px = ShapeModel::toCoord(x);
    const std::int16_t py = ShapeModel::toCoord(y);
    EcrireCoord(px, py);
    RequestWithModifiers(px, py, spaceHeld());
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
    const platform::Keyboard &keyboard = platform::keyboard();
    const QPoint from(P_Xnbre, P_Ynbre);
    const QPoint to = ShapeModel::nudge(from, keyboard.isKeyDown(KeyLeft), keyboard.isKeyDown(KeyRight),
                                        keyboard.isKeyDown(KeyUp), keyboard.isKeyDown(KeyDown), keyboard.shiftKey());
    if (to == from)
        return true;
    const std::int16_t x = ShapeModel::toCoord(to.x());
    const std::int16_t y = ShapeModel::toCoord(to.y());
    EcrireCoord(x, y);
    RequestWithModifiers(x, y, spaceHeld());
    return true;
}

void WinTransp::Event_Paint(QPainter &painter)
{
    // The whole veil is drawn again: the former box goes with the background.
    painter.fillRect(rect(), palette().window());
    if (!backdrop_.isNull())
        painter.drawImage(QPoint(0, 0), backdrop_);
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
