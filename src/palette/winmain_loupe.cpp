// The magnifier: launching, bringing forward and quitting the application of the user's choice.
#include "palette/winmain.h"

#include "app/app.h"

bool WinMain::LaunchQuitLoupe(bool, bool)
{
    return false;
}

void WinMain::VerifCheckLoupe(bool)
{
}

void WinMain::CheckBoxLcLoupe_Action()
{
    if (!app().initProg)
        return;
}
