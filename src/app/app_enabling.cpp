/*
 * Collects the state of the veil, palette and capture windows into EnablingRules inputs, asks
 * EnablingRules which commands and controls may be used, and applies the answer to menu items and
 * widgets. Event_EnableMenuItems updates only the menu. EnableMenuBoutons runs it, then sets the
 * palette, capture and preferences controls. commandEnabled refreshes the menu before it reads one
 * item. While the interface is busy, both gather functions return inputs with only interfaceFree
 * filled in; every other field keeps what a default-made struct holds.
 */
#include "app/app.h"

#include "app/menubar1.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "shared/up_down_arrows.h"
#include "shared/event_canvas.h"
#include "windows/winpref.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using EnablingRules::Command;

namespace {

// The windows are consulted only while the interface is free, so a busy interface makes none.
EnablingRules::MenuInputs gatherMenuInputs()
{
    EnablingRules::MenuInputs in;
    in.interfaceFree = Fncts::InterfaceFree();
    if (!in.interfaceFree)
        return in;
    const WinTransp &veil = winTransp();
    in.veilMouseDown = veil.MouseDwn;
    in.veilShapeDrawn = veil.DrapDess;
    in.veilVisible = veil.isVisible();
    // A capture window not built yet holds no picture and is not in front.
    if (!winCaptBuilt())
        return in;
    const WinCapt &capture = winCapt();
    in.captureHasImage = !capture.ImgDest.isNull();
    in.captureWindowFront = capture.WinCaptFront;
    return in;
}

EnablingRules::ControlInputs gatherControlInputs()
{
    EnablingRules::ControlInputs in;
    in.interfaceFree = Fncts::InterfaceFree();
    if (!in.interfaceFree)
        return in;
    in.launchMagnifierChecked = winMain().CheckBoxLcLoupe->isChecked();
    // As in gatherMenuInputs, an unbuilt capture window is not made just to be read.
    if (!winCaptBuilt())
        return in;
    const WinCapt &capture = winCapt();
    in.captureHasImage = !capture.ImgDest.isNull();
    // The crop controls need a crop frame with an area, not just a picture in the window.
    in.cropFrameWithArea = capture.cropFrame().hasArea();
    return in;
}

// The capture window's controls; a window built later is brought up to date when it is built.
void enableCaptureControls(WinCapt &capture, const EnablingRules::ControlEnabling &e)
{
    // These sixteen controls all follow e.commands; a capture control meant to follow the general
    // enabling has to be added to this list.
    const QList<QWidget *> captureCommands{
        capture.CanvImg,         capture.TxtFieldEch,    capture.UpDownArowEch,    capture.PushButtEchDef,
        capture.TxtFieldDpi,     capture.UpDownArowDpi,  capture.PushButtDpiDef,   capture.TxtFieldDim,
        capture.UpDownArowDim,   capture.PushButtDimDef, capture.PushButtCentrImg, capture.PushButtSymAxeV,
        capture.PushButtSymAxeH, capture.PushButtRotG,   capture.PushButtRotC,     capture.PushButtRotD,
    };
    for (QWidget *control : captureCommands)
        control->setEnabled(e.commands);
    for (QWidget *control : {static_cast<QWidget *>(capture.TxtFieldCrop), static_cast<QWidget *>(capture.PushButtCrop),
                             static_cast<QWidget *>(capture.PushButtEffCadrCrop)})
        control->setEnabled(e.cropFrame);
    capture.PushButtSelColRect->setEnabled(e.commands);
    // The swatch canvas is shown or hidden, not enabled or disabled.
    capture.CanvSelColRect->setVisible(e.swatchesVisible);
    capture.TxtFieldNomSauv->setEnabled(e.commands);
    capture.PopMenuTypImg->setEnabled(e.commands);
    // Saving has its own rule, e.save, apart from e.commands.
    capture.PushButtSaveFich->setEnabled(e.save);
}

} // namespace

void App::Event_EnableMenuItems()
{
    const EnablingRules::MenuEnabling enabling = EnablingRules::menuItems(gatherMenuInputs());
    // Each index from 0 to CommandCount-1 is cast to a Command and looked up by its name; a
    // command with no item in the menu bar is skipped.
    for (std::size_t i = 0; i < EnablingRules::CommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        if (QAction *item = menuBar1().item(QString::fromLatin1(EnablingRules::commandName(command))))
            item->setEnabled(enabling[command]);
    }
}

bool App::commandEnabled(Command command)
{
    Event_EnableMenuItems();
    const QAction *item = menuBar1().item(QString::fromLatin1(EnablingRules::commandName(command)));
    // A command whose item is missing from the menu bar reads as disabled.
    return item && item->isEnabled();
}

void App::EnableMenuBoutons()
{
    // The menu items are refreshed first, so the menus and the controls reflect the same state.
    Event_EnableMenuItems();
    const EnablingRules::ControlEnabling e = EnablingRules::controls(gatherControlInputs());

    WinMain &palette = winMain();
    for (QWidget *control : {static_cast<QWidget *>(palette.BevButtFront), static_cast<QWidget *>(palette.BevButtImgFd),
                             static_cast<QWidget *>(palette.DisclosTriang), static_cast<QWidget *>(palette.SliderTransp),
                             static_cast<QWidget *>(palette.PushButtSelColRect)})
        control->setEnabled(e.commands);
    palette.CanvSelColRect->setVisible(e.swatchesVisible);
    palette.CheckBoxLcLoupe->setEnabled(e.commands);
    palette.CheckBoxQtLoupe->setEnabled(e.quitMagnifier);

    // Only an already built capture window is touched, so winCapt() is called only then.
    if (winCaptBuilt())
        enableCaptureControls(winCapt(), e);

    // Making the preferences window here is fine: it lives until quit anyway. Its help-tag box
    // stays enabled, since its handler follows the activation gate instead.
    WinPref &prefs = winPref();
    // The preferences controls listed here follow e.commands, like the palette's.
    for (QWidget *control :
         {static_cast<QWidget *>(prefs.PushButt_ChoiDossCapt), static_cast<QWidget *>(prefs.CheckBoxAffApEnreg),
          static_cast<QWidget *>(prefs.CheckBoxCaptSon), static_cast<QWidget *>(prefs.CheckBoxCaptPasOmbre),
          static_cast<QWidget *>(prefs.CheckBoxCaptCurseur), static_cast<QWidget *>(prefs.CheckBoxAutoUpdt)})
        control->setEnabled(e.commands);
}
