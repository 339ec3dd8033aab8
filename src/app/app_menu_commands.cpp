/*
 * Builds the menu bar on first use and connects each of its 18 command items, through kBindings,
 * to the App handler of that command. It also connects the bar's enabling and quit signals. Every
 * handler first calls commandEnabled, which refreshes all menu items, and acts only when its own
 * item is enabled. Each handler returns true either way. The capture commands pass a letters
 * string and a veil flag to CmdShellCaptEcrA; the letters are chosen from the preferences check
 * boxes.
 */
#include "app/app.h"
#include "app/quit_steps.h"

#include "app/menubar1.h"
#include "capture/wincapt.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "platform/services.h"
#include "shared/desktop_open.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_small.h"
#include "shared/fncts_text.h"
#include "shared/localisation.h"
#include "shared/settings.h"
#include "windows/wininfos.h"
#include "windows/winkey.h"
#include "windows/winpref.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>

using EnablingRules::Command;

namespace {

// Pairs a command with a pointer to the App member that handles it; bindMenuCommands calls that
// pointer on this.
struct Binding {
    Command command;
    bool (App::*handler)();
};

// Each command item calls the handler named after it.
constexpr Binding kBindings[] = {
    {Command::EditClear, &App::EditClear_Action},         {Command::FichChoixLoupe, &App::FichChoixLoupe_Action},
    {Command::ApplePrefs, &App::ApplePrefs_Action},       {Command::FichWinKey, &App::FichWinKey_Action},
    {Command::CaptFenetr, &App::CaptFenetr_Action},       {Command::CaptTtEcr, &App::CaptTtEcr_Action},
    {Command::CaptTtEcrDiff, &App::CaptTtEcrDiff_Action}, {Command::CaptSelect, &App::CaptSelect_Action},
    {Command::CaptWinTransp, &App::CaptWinTransp_Action}, {Command::CaptChoiFich, &App::CaptChoiFich_Action},
    {Command::CaptEnreg, &App::CaptEnreg_Action},         {Command::WinCapt1erPlan, &App::WinCapt1erPlan_Action},
    {Command::CaptEnregSs, &App::CaptEnregSs_Action},     {Command::AppleApropos, &App::AppleApropos_Action},
    {Command::AppleVMaJ, &App::AppleVMaJ_Action},         {Command::AppleDon, &App::AppleDon_Action},
    {Command::AideAide, &App::AideAide_Action},           {Command::WinCaptMasque, &App::WinCaptMasque_Action},
};

} // namespace

// Made on first use rather than with the object, so that the start-up can install the
// translation first: the items' texts are looked up once, when they are made.
MenuBar1 &App::menuBar1()
{
    // The bar and its connections are made together and only once, so each item is connected to
    // its handler a single time.
    if (!menuBar1_) {
        menuBar1_ = std::make_unique<MenuBar1>();
        bindMenuCommands();
    }
    return *menuBar1_;
}

void App::bindMenuCommands()
{
    MenuBar1 &bar = *menuBar1_;
    for (const Binding &binding : kBindings) {
        QAction *item = bar.item(QString::fromLatin1(EnablingRules::commandName(binding.command)));
        // Every command in kBindings must have an item of its name in the bar.
        Q_ASSERT(item);
        // The handler's bool result is dropped, since the triggered signal needs nothing back.
        connect(item, &QAction::triggered, this, [this, handler = binding.handler] { (this->*handler)(); });
    }
    // Whenever the bar emits enablingNeeded, all items are recomputed from the current state.
    connect(&bar, &MenuBar1::enablingNeeded, this, &App::Event_EnableMenuItems);
    // Quit is not in kBindings; the bar's own signal goes to requestAppQuit.
    connect(&bar, &MenuBar1::quitRequested, this, [] { requestAppQuit(); });
}

// Every handler acts only while its item is enabled, and always reports the command handled:
// a shortcut may fire from a state that the busy flag has since left.

bool App::EditClear_Action()
{
    if (commandEnabled(Command::EditClear))
        winTransp().EffDessForm(20, 20, false, false, false, false, true);
    return true;
}

bool App::FichChoixLoupe_Action()
{
    if (!commandEnabled(Command::FichChoixLoupe))
        return true;
    WinMain &palette = winMain();
    // The check box is ticked only when LaunchQuitLoupe(true, true) reports success and the box is
    // not ticked yet. initProg is lowered around setChecked so that the box's handler ignores the
    // change, and it is raised again afterwards.
    if (palette.LaunchQuitLoupe(true, true) && !palette.CheckBoxLcLoupe->isChecked()) {
        initProg = false;
        palette.CheckBoxLcLoupe->setChecked(true);
        Fncts::AppliAuPplan();
        initProg = true;
    }
    return true;
}

bool App::ApplePrefs_Action()
{
    if (!commandEnabled(Command::ApplePrefs))
        return true;
    // The preferences open with the palette's disclosure triangle checked.
    QToolButton &triangle = *winMain().DisclosTriang;
    if (!triangle.isChecked())
        triangle.setChecked(true);
    WinPref &prefs = winPref();
    // RePosWin runs only for a hidden window, so a window already on screen keeps its place.
    if (!prefs.isVisible())
        prefs.RePosWin();
    prefs.show();
    prefs.raise();
    prefs.activateWindow();
    return true;
}

bool App::FichWinKey_Action()
{
    if (!commandEnabled(Command::FichWinKey))
        return true;
    // A flag left set without a window to close would make the command dead for good.
    if (WKeyAff && winKeyExists()) {
        winKey().close();
    } else {
        // The window is shown and brought forward when the flag is clear or no window exists.
        WinKey &keys = winKey();
        keys.show();
        keys.raise();
        keys.activateWindow();
    }
    return true;
}

bool App::CaptFenetr_Action()
{
    // With CheckBoxCaptPasOmbre ticked the letters are "iow", otherwise "iw".
    if (commandEnabled(Command::CaptFenetr))
        CmdShellCaptEcrA(winPref().CheckBoxCaptPasOmbre->isChecked() ? QStringLiteral("iow") : QStringLiteral("iw"), false);
    return true;
}

bool App::CaptTtEcr_Action()
{
    // With the cursor box ticked the letters are "C"; otherwise they are empty.
    if (commandEnabled(Command::CaptTtEcr))
        CmdShellCaptEcrA(winPref().CheckBoxCaptCurseur->isChecked() ? QStringLiteral("C") : QString(), false);
    return true;
}

bool App::CaptTtEcrDiff_Action()
{
    // Same cursor rule as CaptTtEcr, with "T3" in both cases.
    if (commandEnabled(Command::CaptTtEcrDiff))
        CmdShellCaptEcrA(winPref().CheckBoxCaptCurseur->isChecked() ? QStringLiteral("CT3") : QStringLiteral("T3"), false);
    return true;
}

bool App::CaptSelect_Action()
{
    if (commandEnabled(Command::CaptSelect))
        CmdShellCaptEcrA(QStringLiteral("s"), false);
    return true;
}

bool App::CaptWinTransp_Action()
{
    // The only capture command that passes veilArea true; it sends no letters.
    if (commandEnabled(Command::CaptWinTransp))
        CmdShellCaptEcrA(QString(), true);
    return true;
}

bool App::CaptChoiFich_Action()
{
    // ActOuvrF is given an empty FileRef.
    if (commandEnabled(Command::CaptChoiFich))
        winCapt().ActOuvrF(FileRef());
    return true;
}

bool App::CaptEnreg_Action()
{
    // CaptEnreg and CaptEnregSs both call ActSauvF and differ only in its argument: false here,
    // true there.
    if (commandEnabled(Command::CaptEnreg))
        winCapt().ActSauvF(false);
    return true;
}

bool App::CaptEnregSs_Action()
{
    if (commandEnabled(Command::CaptEnregSs))
        winCapt().ActSauvF(true);
    return true;
}

bool App::WinCapt1erPlan_Action()
{
    if (!commandEnabled(Command::WinCapt1erPlan))
        return true;
    WinCapt &capture = winCapt();
    capture.show();
    capture.raise();
    capture.activateWindow();
    capture.TxtFieldNomSauv->setFocus();
    // Controls and menu items are recomputed once the window has been shown, as they are after it
    // is hidden below.
    EnableMenuBoutons();
    return true;
}

bool App::WinCaptMasque_Action()
{
    if (!commandEnabled(Command::WinCaptMasque))
        return true;
    winCapt().hide();
    EnableMenuBoutons();
    return true;
}

bool App::AppleApropos_Action()
{
    if (commandEnabled(Command::AppleApropos))
        winInfos().exec();
    return true;
}

bool App::AppleVMaJ_Action()
{
    if (commandEnabled(Command::AppleVMaJ))
        winMain().GetVersionFile();
    return true;
}

bool App::AppleDon_Action()
{
    if (!commandEnabled(Command::AppleDon))
        return true;
    // Recorded first, so the reminder stops even if no browser opens.
    DejaDonne = true;
    Fncts::OpenAddress(QUrl(Settings::DonationPage));
    return true;
}

bool App::AideAide_Action()
{
    if (!commandEnabled(Command::AideAide))
        return true;
    const QString text = Localisation::Txt_AideNonDispo();
    // Pieces 1 to 4 of Txt_AideNonDispo go around the program name, the About item's text and
    // TypeCompil's result.
    QString message = Fncts::FracTexte(text, 1) + QStringLiteral("Vantrel") + Fncts::FracTexte(text, 2)
                      + Localisation::Menu_AppleApropos() + Fncts::FracTexte(text, 3) + Fncts::TypeCompil()
                      + Fncts::FracTexte(text, 4);
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const std::int16_t answer = Fncts::MyDialogBox(message, QString(), Localisation::Btn_LireAbout(),
                                                   Localisation::Btn_Fermer(), Localisation::Btn_FAQ(), 0, nullptr);
    // The answers follow the order in which the buttons were passed. 1 is Btn_LireAbout and 3 is
    // Btn_FAQ; any other answer, such as Btn_Fermer, does nothing.
    if (answer == 1)
        winInfos().exec();
    else if (answer == 3)
        Fncts::OpenAddress(QUrl(Settings::HelpPage));
    return true;
}
