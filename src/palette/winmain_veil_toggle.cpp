// The veil toggle, the full-screen switch, the palette's activation and its keys.
#include "palette/winmain.h"

#include "app/app.h"
#include "capture/wincapt.h"
#include "palette/wintransp.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_small.h"

#include <QTimer>

void WinMain::BevButtFront_Action()
{
    if (!app().initProg)
        return;
}

void WinMain::AffWinTransp(bool shiftHeld)
{
    if (shiftHeld || SliderTransp->value() < 5) {
        app().ChgBevButtFront(false);
        return;
    }
    winTransp().show();
    Fncts::AppliAuPplan();
}

void WinMain::ChgtPleinEcr(bool)
{
}

void WinMain::Event_Activate()
{
    if (app().initProg) {
        if (!app().AppIsFront)
            Fncts::AppliAuPplan();
        if (winCapt().isVisible())
            winCapt().raise();
        if (winTransp().isVisible())
            winTransp().raise();
        return;
    }
    if (winTransp().TimerDrapWinT && winTransp().TimerDrapWinT->isActive() && winTransp().isVisible()) {
        winTransp().raise();
        if (SliderTransp->value() >= 5)
            app().ChgBevButtFront(true);
    }
}

bool WinMain::Event_KeyDown(const QString &key)
{
    // Every key but Tab is swallowed, so that Tab still moves the focus.
    return key != QStringLiteral("\t");
}

bool WinMain::CanvAppFront_MouseDown(int, int)
{
    return true;
}

void WinMain::CanvAppFront_MouseUp(int, int)
{
    if (app().initProg && Fncts::DrapMenu && !BevButtFront->isChecked())
        AffWinTransp(false);
}

void WinMain::CanvAppFront_Paint(QPainter &)
{
}
