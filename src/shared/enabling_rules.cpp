/*
 * Turns gathered window facts into enabled flags: a busy interface disables all, otherwise every
 * command starts enabled and a few are narrowed by their own facts.
 */
#include "shared/enabling_rules.h"

namespace EnablingRules {

std::string_view commandName(Command command)
{
    // The names must stay in Command's order, one per enumerator, since the enum value indexes
    // this array.
    static constexpr std::array<std::string_view, CommandCount> names{
        "FichChoixLoupe", "FichWinKey", "AppleApropos", "AppleVMaJ",      "AppleDon",      "ApplePrefs",
        "EditClear",      "CaptSelect", "CaptFenetr",   "CaptWinTransp",  "CaptTtEcr",     "CaptTtEcrDiff",
        "CaptChoiFich",   "CaptEnreg",  "CaptEnregSs",  "WinCapt1erPlan", "WinCaptMasque", "AideAide",
    };
    return names[static_cast<std::size_t>(command)];
}

MenuEnabling menuItems(const MenuInputs &in)
{
    MenuEnabling out;
    const bool free = in.interfaceFree;
    out.enabled.fill(free);
    if (!free)
        return out;
    const bool image = in.captureHasImage;
    // Only six commands depend on facts, the rest stay enabled; clearing needs a drawn shape with
    // the mouse up, and the two front items exclude each other.
    const auto set = [&out](Command c, bool value) { out.enabled[static_cast<std::size_t>(c)] = value; };
    set(Command::EditClear, !in.veilMouseDown && in.veilShapeDrawn);
    set(Command::CaptWinTransp, in.veilVisible);
    set(Command::CaptEnreg, image);
    set(Command::CaptEnregSs, image);
    set(Command::WinCapt1erPlan, !in.captureWindowFront);
    set(Command::WinCaptMasque, in.captureWindowFront);
    return out;
}

ControlEnabling controls(const ControlInputs &in)
{
    const bool free = in.interfaceFree;
    ControlEnabling out;
    out.commands = free;
    out.swatchesVisible = free;
    out.quitMagnifier = free && in.launchMagnifierChecked;
    out.cropFrame = free && in.cropFrameWithArea;
    out.save = free && in.captureHasImage;
    return out;
}

} // namespace EnablingRules
