// The veil toggle, the full-screen switch, the palette's activation and its keys.
#include "palette/winmain.h"

#include "app/app_state.h"
#include "palette/wintransp.h"
#include "platform/active_window_watch.h"
#include "platform/services.h"
#include "platform/window_stacking.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_small.h"

#include <vector>

namespace {

// Shown again: brought in front of the other windows without taking the activation from the
// palette.
void bringForward(QWidget &window)
{
    window.show();
    window.raise();
}

// On the screen for the user: shown and not minimised. A window the user has minimised was put
// away on purpose; only an explicit show brings it back.
bool inSight(const QWidget &window) { return window.isVisible() && !window.isMinimized(); }

} // namespace

void WinMain::BevButtFront_Action()
{
    if (!app().initProg)
        return;
    const bool shift = platform::keyboard().shiftKey();
    if (BevButtFront->isChecked()) {
        AffWinTransp(shift);
        return;
    }
    if (shift) {
        // Full screen and window exchanged; the toggle goes back on, the veil stays shown.
        ChgtPleinEcr(!winTransp().FullScreen());
        app().ChgBevButtFront(!BevButtFront->isChecked());
        return;
    }
    winTransp().hide();
    if (CheckBoxQtLoupe->isChecked() && CheckBoxQtLoupe->isEnabled())
        LaunchQuitLoupe(false, false);
}

void WinMain::AffWinTransp(bool shiftHeld)
{
    if (shiftHeld) {
        app().ChgBevButtFront(false);
        return;
    }
    if (SliderTransp->value() < VeilOpacityThreshold) {
        app().ChgBevButtFront(false);
    } else {
        // A minimised veil is visible to the toolkit all the same: it is restored, or the
        // toggle would only alternate between hidden and minimised.
        WinTransp &veil = winTransp();
        if (veil.isMinimized())
            veil.setWindowState(veil.windowState() & ~Qt::WindowMinimized);
        bringForward(veil);
        // The veil is in front now. Its activation would turn the toggle on, but the palette may
        // keep the activation (a first click on the inactive palette), and the toggle must say
        // what the veil is all the same.
        app().ChgBevButtFront(true);
    }
    Fncts::AppliAuPplan();
}

void WinMain::ChgtPleinEcr(bool fullScreen)
{
    WinTransp &veil = winTransp();
    if (veil.FullScreen() != fullScreen)
        veil.SetFullScreen(fullScreen);
    if (fullScreen) {
        // The full-screen veil cannot be resized: its limits are its size after the switch.
        veil.setMaximumWidth(veil.width());
        veil.setMinimumWidth(veil.width());
        veil.setMaximumHeight(veil.height());
        veil.setMinimumHeight(veil.height());
    } else {
        veil.setMaximumWidth(WinTransp::DesignMaxSize);
        veil.setMinimumWidth(WinTransp::DesignMinWidth);
        veil.setMaximumHeight(WinTransp::DesignMaxSize);
        veil.setMinimumHeight(WinTransp::DesignMinHeight);
    }
}

void WinMain::Event_Activate()
{
    AppState &application = app();
    WinTransp &veil = winTransp();
    if (application.initProg) {
        if (!application.AppIsFront)
            Fncts::AppliAuPplan();
        // The capture window and the veil come forward again in the order they stand, so
        // that neither swaps places with the other; a window the user minimised stays so.
        std::vector<QWidget *> shown;
        if (QWidget &capture = app().captureWindow(); inSight(capture))
            shown.push_back(&capture);
        if (inSight(veil))
            shown.push_back(&veil);
        for (QWidget *window : Fncts::RaiseOrder(std::move(shown), platform::windowStacking()))
            bringForward(*window);
        // A veil left behind by another program is in front again, while the palette keeps the
        // activation: the toggle shows it so, as the veil's own activation would.
        if (inSight(veil) && SliderTransp->value() >= VeilOpacityThreshold)
            application.ChgBevButtFront(true);
        return;
    }
    // Gate closed: only a click from the veil onto the palette, within the veil's 1 ms, counts;
    // it undoes the veil's deactivation. A veil that lost the activation by being minimised
    // stays minimised.
    if (!veil.TimerDrapWinT->isActive() || !inSight(veil))
        return;
    bringForward(veil);
    if (SliderTransp->value() >= VeilOpacityThreshold)
        application.ChgBevButtFront(true);
}

bool WinMain::Event_KeyDown(const QString &key)
{
    // Every key but Tab is swallowed, so that Tab still moves the focus.
    return key != QStringLiteral("\t");
}

bool WinMain::CanvAppFront_MouseDown(int, int)
{
    // The click is being taken: the canvas stays until its release.
    firstClickWait_->stop();
    firstClickHeld_ = true;
    return true;
}

void WinMain::CanvAppFront_MouseUp(int, int)
{
    firstClickHeld_ = false;
    if (app().initProg && Fncts::InterfaceFree() && !BevButtFront->isChecked())
        AffWinTransp(false);
    if (app().AppIsFront)
        EndFirstClick();
}

void WinMain::AwaitFirstClick()
{
    if (platform::ActiveWindowWatch::instance().published()) {
        // The press that activated the program is known by its time when it comes. A canvas
        // that holds it keeps it until its release, which then puts the canvas away.
        if (!firstClickHeld_)
            CanvAppFront->setEnabled(false);
        return;
    }
    CanvAppFront->setEnabled(true);
    firstClickWait_->start();
}

void WinMain::JudgePress(quint32 serverTime)
{
    // A press of another button while the canvas holds one changes nothing.
    if (!platform::ActiveWindowWatch::instance().published() || firstClickHeld_)
        return;
    CanvAppFront->setEnabled(activeWindows_.madeActiveBy(serverTime));
}

void WinMain::EndFirstClick()
{
    firstClickWait_->stop();
    if (app().AppIsFront)
        CanvAppFront->setEnabled(false);
}

void WinMain::CanvAppFront_Paint(QPainter &) {}
