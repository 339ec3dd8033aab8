#include "app/app.h"

#include "palette/winmain.h"
#include "platform/window_frame.h"
#include "shared/button_press_kept.h"

// While the application is inactive the palette's transparent canvas takes the first click,
// which brings the application forward instead of reaching a control. The application may turn
// active before that click's press arrives: the palette tells that press from a later click by
// their server times, or, where the window manager does not say when it activated the program,
// keeps the canvas until the click has been taken or none came (WinMain::AwaitFirstClick).
void App::Event_Activate()
{
    AppIsFront = true;
    winMain().AwaitFirstClick();
}

void App::Event_Deactivate()
{
    AppIsFront = false;
    winMain().CanvAppFront->setEnabled(true);
}

void App::ChgBevButtFront(bool value)
{
    QToolButton &toggle = *winMain().BevButtFront;
    if (toggle.isChecked() == value)
        return;
    // The gate is down during the change so that the toggle's handler ignores it; a gate that
    // the caller lowered is left for the caller to raise.
    if (initProg) {
        initProg = false;
        toggle.setChecked(value);
        initProg = true;
    } else {
        toggle.setChecked(value);
    }
}

void App::followActivation()
{
    platform::followWindowFrames(*this);
    ButtonPressKept::keepAcrossDeactivation(*this);
    connect(this, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (active == active_)
            return;
        active_ = active;
        if (active)
            Event_Activate();
        else
            Event_Deactivate();
    });
}
