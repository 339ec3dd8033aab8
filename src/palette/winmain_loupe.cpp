// The magnifier: launching, bringing forward and quitting the application of the user's choice.
// Its file is App::LoupeElt; it counts as running only when a process runs exactly that file on
// this program's own display: the same user's magnifier in another session is neither ticked nor
// quit here.
#include "palette/winmain.h"

#include "app/app_state.h"
#include "platform/services.h"
#include "shared/bundle_resources.h"
#include "shared/file_types.h"
#include "shared/fncts_dialogs.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_small.h"
#include "shared/localisation.h"

namespace {

// Waits, in ticks of 1/60 s.
constexpr std::uint16_t PollTicks = 20;
constexpr int PollRounds = 12;
constexpr std::uint16_t SettleTicks = 30;
constexpr std::uint16_t FrontBackTicks = 10;

bool magnifierUsable() { return Fncts::PasNil_Existe_Alias(app().LoupeElt, true); }

QStringList magnifierArgument() { return {app().LoupeElt.path()}; }

} // namespace

bool WinMain::LaunchQuitLoupe(bool launch, bool choose)
{
    AppState &application = app();
    if (!launch) {
        if (magnifierUsable() && Fncts::IsAppRunning(application.LoupeElt))
            BundleResources::QuitCetteApp(magnifierArgument());
        return false;
    }

    if (choose || !magnifierUsable()) {
        const FileRef chosen = Fncts::MyDialogLoad(FileRef(platform::folders().applications()),
                                                   Localisation::Txt_SelectApplic(), FileTypes::QueApp().filterText(),
                                                   nullptr);
        if (chosen.isNull())
            return false;
        application.LoupeElt = Fncts::MemeItem(chosen);
    }

    if (!platform::apps().launch(application.LoupeElt.path())) {
        // Nothing was started: not reported as a launch, so no box stays ticked for it.
        platform::sound().beep();
        return false;
    }
    // The process appears some time after the launch; the wait blocks the interface on purpose,
    // so that the magnifier's windows are up before this application takes the front back.
    for (int round = 1;; ++round) {
        Fncts::Pause(PollTicks);
        if (Fncts::IsAppRunning(application.LoupeElt) || round >= PollRounds)
            break;
    }
    Fncts::Pause(SettleTicks);
    return true;
}

void WinMain::VerifCheckLoupe(bool startUp)
{
    // The callers hold the activation gate down, so the box's handler ignores these changes.
    bool running = false;
    if (!magnifierUsable()) {
        if (CheckBoxLcLoupe->isChecked())
            CheckBoxLcLoupe->setChecked(false);
    } else {
        running = Fncts::IsAppRunning(app().LoupeElt);
        const bool ticked = CheckBoxLcLoupe->isChecked();
        if (ticked && running) {
            BundleResources::ActivCetteApp(magnifierArgument());
            Fncts::Pause(FrontBackTicks);
            Fncts::AppliAuPplan();
        } else if (ticked) {
            if (LaunchQuitLoupe(true, false)) {
                Fncts::Pause(FrontBackTicks);
                Fncts::AppliAuPplan();
            } else {
                CheckBoxLcLoupe->setChecked(false);
            }
        } else if (running) {
            CheckBoxLcLoupe->setChecked(true);
            BundleResources::ActivCetteApp(magnifierArgument());
        }
    }

    if (startUp) {
        LoupeWasRunning = running;
        CheckBoxQtLoupe->setEnabled(CheckBoxLcLoupe->isChecked() && Fncts::InterfaceFree());
    }
}

void WinMain::CheckBoxLcLoupe_Action()
{
    AppState &application = app();
    if (!application.initProg)
        return;

    const bool launched = LaunchQuitLoupe(CheckBoxLcLoupe->isChecked(), Fncts::KbAsyncShCutKey());
    if (CheckBoxLcLoupe->isChecked() && !launched) {
        // The gate goes down around this untick: otherwise the handler would run again for it and
        // quit a magnifier that runs, only because a choice was cancelled.
        application.initProg = false;
        CheckBoxLcLoupe->setChecked(false);
        application.initProg = true;
    }
    CheckBoxQtLoupe->setEnabled(CheckBoxLcLoupe->isChecked());
    if (CheckBoxLcLoupe->isChecked())
        Fncts::AppliAuPplan();
}
