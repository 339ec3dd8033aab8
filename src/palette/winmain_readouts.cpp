// The palette's read-out labels, disclosure triangle, colour button, backdrop button and
// transparency slider.
#include "palette/winmain.h"

#include "app/app_state.h"
#include "shared/device_pixels.h"
#include "palette/wintransp.h"
#include "platform/services.h"
#include "shared/colour_choice.h"
#include "shared/colour_text.h"
#include "shared/file_types.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_small.h"
#include "shared/localisation.h"

#include <QPainter>
#include <QScopeGuard>
#include <optional>

namespace {

// Red 127, green 0, blue 127, opaque.
const QColor DefaultShapeColour(0x7F, 0x00, 0x7F);

} // namespace

void WinMain::ReadOutMouseUp(ReadOutLabel *label, bool &flag, int x, int y)
{
    if (!flag)
        return;
    flag = false;
    // Both bounds count as inside, as the click has always been measured here.
    if (x < 0 || y < 0 || x > label->width() || y > label->height())
        return;
    Fncts::PlayT(platform::SoundId::Bip);
    Fncts::PressPapTxt(label->text());
}

bool WinMain::StTextTaillRect_MouseDown(int, int)
{
    OnStxtTaillRect = true;
    return true;
}

void WinMain::StTextTaillRect_MouseUp(int x, int y) { ReadOutMouseUp(StTextTaillRect, OnStxtTaillRect, x, y); }

bool WinMain::StTextDiagRect_MouseDown(int, int)
{
    OnStxtDiagRect = true;
    return true;
}

void WinMain::StTextDiagRect_MouseUp(int x, int y) { ReadOutMouseUp(StTextDiagRect, OnStxtDiagRect, x, y); }

bool WinMain::StTextAngRect_MouseDown(int, int)
{
    OnStxtAngRect = true;
    return true;
}

void WinMain::StTextAngRect_MouseUp(int x, int y) { ReadOutMouseUp(StTextAngRect, OnStxtAngRect, x, y); }

void WinMain::DisclosTriang_Action()
{
    const bool open = DisclosTriang->isChecked();
    const int height = open ? ContentMaxHeight : ContentMinHeight;
    DisclosTriang->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    Content->setFixedSize(ContentWidth, height);
    CanvAppFront->resize(CanvAppFront->width(), height);
}

void WinMain::SliderTransp_ValueChanged()
{
    if (!app().initProg)
        return;
    winTransp().TranspWin(static_cast<std::int16_t>(SliderTransp->value()));
}

void WinMain::PushButtSelColRect_Action()
{
    if (!Fncts::ChoisirCouleur(WT_RectColor, DefaultShapeColour))
        return;
    CanvSelColRect->update();
    winTransp().update();
}

void WinMain::BevButtImgFd_Action()
{
    AppState &application = app();
    if (!application.initProg)
        return;
    if (!BevButtFront->isChecked())
        AffWinTransp(false);
    if (platform::keyboard().shiftKey()) {
        winTransp().EffImgDeFond();
        return;
    }
    // The veil loses its activation to the dialog; it must not take that for the user leaving it.
    application.DrapDlgBox = true;
    const auto dialogClosed = qScopeGuard([&application] { application.DrapDlgBox = false; });
    const FileRef chosen =
        Fncts::MyDialogLoad(ImgFondElt, Localisation::Txt_SelectFichImg(), FileTypes::ImagesPDF().filterText(), nullptr);
    winTransp().AjouImgDeFond(chosen, true);
}

void WinMain::CanvSelColRect_Paint(QPainter &painter)
{
    // Painted in the painter's own pixels, on those that the swatch's rectangle of points covers
    // (the ones its clicks are taken on), with the outline on the outermost of them, a point wide
    // in whole pixels: drawn in points, the outline of the rectangle's last column and row would
    // lie inside the pixels filled, at 150 % one pixel short of the edge.
    const QTransform toPixels = painter.deviceTransform();
    const qreal ratio = toPixels.m11();
    const QPointF corner = toPixels.map(QPointF(0, 0));
    const QSizeF size = QSizeF(CanvSelColRect->size()) * ratio;
    const QRect swatch = DevicePixels::covered(corner, size);
    const int outline = qMax(1, qRound(ratio));
    const QRect inside = DevicePixels::covered(corner + QPointF(outline, outline), size - QSizeF(2 * outline, 2 * outline));
    painter.save();
    painter.setWorldTransform(toPixels.inverted());
    painter.fillRect(swatch, QColor(224, 224, 224));
    painter.fillRect(inside, WT_RectColor);
    painter.restore();
}
