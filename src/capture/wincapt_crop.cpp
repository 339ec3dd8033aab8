// The canvas made interactive: dragging the view, drawing, moving and resizing the crop frame
// (with Option), the arrow keys, the centre, crop and erase buttons and the window's cursor.
#include "capture/wincapt.h"

#include "app/app_state.h"
#include "capture/capture_canvas.h"
#include "capture/capture_view.h"
#include "platform/services.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_small.h"
#include "shared/localisation.h"
#include "shared/event_canvas.h"

#include <QLineEdit>
#include <QPushButton>

using CropGeometry::PointerEvent;

namespace {

// Positions from the platform keep their low 16 bits, as the window's fields do.
std::int16_t low16(int value) { return static_cast<std::int16_t>(value); }

// macOS virtual key codes of the arrow keys.
constexpr int KeyLeft = 123;
constexpr int KeyRight = 124;
constexpr int KeyDown = 125;
constexpr int KeyUp = 126;

} // namespace

// The canvas's pixel description, taken from the canvas as it is now; every conversion below goes
// through it.
CropGeometry::CanvasPixels WinCapt::canvasPixels() const { return canvasPixelsOf(*CanvImg); }

// Turns a position in the canvas's pixels into a point, after the canvas's pixel ratio.
QPoint WinCapt::canvasPoint(int x, int y) const { return CropGeometry::pointOf(QPoint(x, y), canvasPixels()); }

CropGeometry::Frame WinCapt::cropFrame() const
{
    // The fields hold the frame in the pixels of the ratio it was stored at (cropFrameRatio_);
    // atRatio gives it back in the canvas's present ratio.
    return CropGeometry::atRatio({OrgX, OrgY, RectX, RectY, DrapHitRect, cropFrameShown_}, cropFrameRatio_,
                                 canvasPixels().ratio);
}

void WinCapt::setCropFrame(const CropGeometry::Frame &frame)
{
    OrgX = frame.orgX;
    OrgY = frame.orgY;
    RectX = frame.rectX;
    RectY = frame.rectY;
    DrapHitRect = frame.hitCorner;
    cropFrameShown_ = frame.shown;
    // Records the ratio the stored values are in, so that a later cropFrame() can convert them if
    // the canvas's ratio has changed.
    cropFrameRatio_ = canvasPixels().ratio;
}

void WinCapt::writeCropReadOut()
{
    TxtFieldCrop->setText(CropGeometry::sizeText(cropFrame(), Localisation::Txt_Attente(), canvasPixels().ratio));
}

void WinCapt::applyCursor(const CropGeometry::CursorChange &change)
{
    // A change without a shape keeps the present cursor; the frame-cursor flag is taken in every
    // case.
    if (change.shape)
        setCursor(*change.shape);
    DrapCursRect = change.frameCursorShown;
}

// Always takes the press. With Option held, the press works on the crop frame, and DrapRect keeps
// that choice for the whole drag; without it, the drag moves the view.
bool WinCapt::CanvImg_MouseDown(int x, int y)
{
    CanvImg->setFocus(Qt::MouseFocusReason);
    const bool option = platform::keyboard().optionKey();
    applyCursor(CropGeometry::cursorFor({PointerEvent::Down, true, option, DrapCursRect, true}));
    if (option) {
        DrapRect = true;
        CropGeometry::Frame frame = cropFrame();
        // The frame is changed on a copy and written back: a press may begin a new frame or grab a
        // corner of the one there.
        const CropGeometry::Press pressed =
            CropGeometry::press(frame, low16(x), low16(y), CropGeometry::reachAt(canvasPixels().ratio));
        setCropFrame(frame);
        if (pressed == CropGeometry::Press::NewFrame)
            app().EnableMenuBoutons();
        else if (pressed == CropGeometry::Press::CornerGrabbed)
            Fncts::PlayT(platform::SoundId::Tic);
        // AffEnCours is raised while code writes the read-out, so that the field's text is known
        // as set by code and not typed.
        AffEnCours = true;
        writeCropReadOut();
        AffEnCours = false;
    } else {
        DrapRect = false;
    }
    // The last pointer position, in 16 bits: the base of the next drag step.
    MemX = low16(x);
    MemY = low16(y);
    return true;
}

void WinCapt::CanvImg_MouseDrag(int x, int y)
{
    if (!DrapRect) {
        // Nothing bounds the view: it may be dragged off the canvas. It lies on whole points, and
        // moves by the points between those under the two pixels.
        const QPoint moved = canvasPoint(x, y) - canvasPoint(MemX, MemY);
        CanvX = low16(CanvX + moved.x());
        CanvY = low16(CanvY + moved.y());
    } else {
        CropGeometry::Frame frame = cropFrame();
        const bool hadArea = frame.hasArea();
        // The frame moves or grows by the step from the last position; reachAt sets how near a
        // corner the pointer must be, after the ratio.
        CropGeometry::drag(frame, low16(x), low16(y), QPoint(MemX, MemY), CropGeometry::reachAt(canvasPixels().ratio));
        setCropFrame(frame);
        if (frame.hasArea() != hadArea) // the first step of a new frame: its buttons come on
            app().EnableMenuBoutons();
        AffEnCours = true;
        writeCropReadOut();
        AffEnCours = false;
    }
    MemX = low16(x);
    MemY = low16(y);
    CanvImg->update();
}

void WinCapt::CanvImg_MouseUp(int x, int y)
{
    if (DrapRect && cropFrame().exists() && !cropFrame().hasArea()) {
        // A click with Option and no drag: a frame of no area is no frame, and crops nothing.
        AffEnCours = true;
        InitCadrCrop();
        AffEnCours = false;
        CanvImg->update();
    }
    const QPoint at = canvasPoint(x, y);
    // The edges count as outside: a point at 0 or at the canvas's width or height is not inside.
    const bool inside = 0 < at.x() && at.x() < CanvImg->width() && 0 < at.y() && at.y() < CanvImg->height();
    applyCursor(CropGeometry::cursorFor({PointerEvent::Up, CanvImg->isEnabled(), platform::keyboard().optionKey(),
                                         DrapCursRect, inside}));
}

void WinCapt::CanvImg_MouseMove(int, int)
{
    applyCursor(CropGeometry::cursorFor({PointerEvent::Move, CanvImg->isEnabled(), platform::keyboard().optionKey(),
                                         DrapCursRect, true}));
}

void WinCapt::CanvImg_MouseEnter()
{
    applyCursor(CropGeometry::cursorFor({PointerEvent::Enter, CanvImg->isEnabled(), platform::keyboard().optionKey(),
                                         DrapCursRect, true}));
}

// Leaving the canvas ignores Option and whether the canvas is enabled.
void WinCapt::CanvImg_MouseExit() { applyCursor(CropGeometry::cursorFor({PointerEvent::Exit, true, false, false, false})); }

bool WinCapt::CanvImg_KeyDown(const QString &key)
{
    const platform::Keyboard &keys = platform::keyboard();
    // The step the arrow keys held now give, Shift changing it; a null step means no arrow key is
    // down.
    const QPoint d = CropGeometry::arrowStep(keys.shiftKey(), keys.isKeyDown(KeyLeft), keys.isKeyDown(KeyRight),
                                             keys.isKeyDown(KeyUp), keys.isKeyDown(KeyDown));
    if (d.isNull()) {
        // Return, with no arrow key down, saves as the save button does.
        if (key == QStringLiteral("\r"))
            PushButtSaveFich->click();
    } else if (keys.optionKey()) {
        // Option with an arrow moves the frame, and only when one exists; nothing moves otherwise.
        if (cropFrame().exists()) {
            CropGeometry::Frame frame = cropFrame();
            CropGeometry::moveBy(frame, d.x(), d.y());
            setCropFrame(frame);
            CanvImg->update();
        }
    } else if (!ImgDest.isNull()) {
        CanvX = low16(CanvX + d.x());
        CanvY = low16(CanvY + d.y());
        CanvImg->update();
    }
    // Returns false only for a tab, so that key is not taken as handled here.
    return key != QStringLiteral("\t");
}

void WinCapt::PushButtCentrImg_Action()
{
    // Option centres the crop frame on the canvas; without it the image is centred in the view,
    // when there is one.
    if (platform::keyboard().optionKey()) {
        if (cropFrame().exists()) {
            CropGeometry::Frame frame = cropFrame();
            // In the canvas's pixels, the ones it is painted on.
            const QPoint end = CropGeometry::firstPixelOf(QPoint(CanvImg->width(), CanvImg->height()), canvasPixels());
            CropGeometry::centreIn(frame, QSize(end.x(), end.y()));
            setCropFrame(frame);
            CanvImg->update();
        }
    } else if (!ImgDest.isNull()) {
        CentrImg();
        CanvImg->update();
    }
}

void WinCapt::PushButtEffCadrCrop_Action()
{
    AffEnCours = true;
    InitCadrCrop();
    CanvImg->update();
    AffEnCours = false;
}

void WinCapt::PushButtCrop_Action()
{
    // With no frame or no view the button does nothing but beep; the message comes only when a
    // capture is there, as the button should then have been off.
    if (!cropFrame().exists() || ImgDest.isNull()) {
        platform::sound().beep();
        if (!ImgCapt.isNull())
            Fncts::PlainMessage(
                QStringLiteral("Error ! Please contact the authors.\n"
                               "BtnCrop, ImgDest is Nil or CropCadre is Nil. This bouton should be disabled !"));
        return;
    }
    // The view as it is painted: at a large display scale its corner lies far beyond 16 bits.
    const QSizeF points = viewPoints();
    const QPoint topLeft = CaptureView::viewTopLeft({CanvX, CanvY}, points);
    const CropGeometry::Cut cut = CropGeometry::cut(
        cropFrame(), {topLeft, ImgDest.size(), points, CaptureView::viewScale(CoeffDim, EchAff), QSize(ImgC_W, ImgC_H)},
        canvasPixels());
    // A cut that leaves no pixels changes nothing.
    if (cut.image.isEmpty()) {
        platform::sound().beep();
        return;
    }
    // The cut's centre becomes the new view position, kept to 16 bits.
    CanvX = static_cast<std::int16_t>(cut.newCentre.x());
    CanvY = static_cast<std::int16_t>(cut.newCentre.y());
    AffEnCours = true;
    // The frame is cleared before the capture is replaced, as its values belong to the old
    // picture.
    InitCadrCrop();
    // The capture is cut to the rectangle, keeping its resolutions; its kept sizes follow, and the
    // view is rebuilt from it.
    ImgCapt = CropImg(ImgCapt, ImgC_DpiH, ImgC_DpiV, cut.image.x(), cut.image.y(), cut.image.width(), cut.image.height());
    ImgC_W = cut.image.width();
    ImgC_H = cut.image.height();
    FaireImgDest(true, false);
}
