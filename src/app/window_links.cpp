// What one window asks of another, passed on by the application: the windows know only the
// application's shared state, not each other.
#include "app/app.h"

#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "windows/winpref.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QTimer>

QWidget &App::paletteWindow() { return winMain(); }

QWidget &App::captureWindow() { return winCapt(); }

QTimer &App::relayTimer() { return *winMain().TimerAct; }

void App::turnProgress(int value) { winCapt().ProgBarCalcul->setValue(value); }

void App::PivotImgB() { winCapt().PivotImgB(); }

void App::setWinCaptFront(bool value) { winCapt().WinCaptFront = value; }

void App::AffMasqHelpTag()
{
    winMain().AffMasqHelpTag(QString(), QString());
    winCapt().AffMasqHelpTag(QString(), QString());
}

bool App::showAfterSave() { return winPref().CheckBoxAffApEnreg->isChecked(); }

AppState::VeilPlace App::veilPlace()
{
    const WinTransp &veil = winTransp();
    return {veil.screen(), veil.geometry(), veil.NativeFrame(), veil.FullScreen()};
}
