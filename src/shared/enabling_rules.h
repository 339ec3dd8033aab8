#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// Which commands the user may start, worked out from the state that App gathers. Kept free of
// widgets so that every rule is checked as a table without a display.
namespace EnablingRules {

// The facts about the windows are read by App only while the interface is free: a busy
// interface disables everything without looking at the veil or the capture window.
struct MenuInputs {
    bool interfaceFree = false;  // Fncts::InterfaceFree()
    bool veilMouseDown = false;  // WinTransp.MouseDwn
    bool veilShapeDrawn = false; // WinTransp.DrapDess
    bool veilVisible = false;
    bool captureHasImage = false;    // WinCapt.ImgDest present
    bool captureWindowFront = false; // WinCapt.WinCaptFront
};

// The 18 commands, in the order in which their enabled state is set.
enum class Command : std::uint8_t {
    FichChoixLoupe,
    FichWinKey,
    AppleApropos,
    AppleVMaJ,
    AppleDon,
    ApplePrefs,
    EditClear,
    CaptSelect,
    CaptFenetr,
    CaptWinTransp,
    CaptTtEcr,
    CaptTtEcrDiff,
    CaptChoiFich,
    CaptEnreg,
    CaptEnregSs,
    WinCapt1erPlan,
    WinCaptMasque,
    AideAide,
};
inline constexpr std::size_t CommandCount = 18;

// The command's menu item name ("CaptSelect"...).
std::string_view commandName(Command command);

struct MenuEnabling {
    std::array<bool, CommandCount> enabled{};
    bool operator[](Command command) const { return enabled[static_cast<std::size_t>(command)]; }
};

MenuEnabling menuItems(const MenuInputs &in);

struct ControlInputs {
    bool interfaceFree = false;          // Fncts::InterfaceFree()
    bool launchMagnifierChecked = false; // WinMain.CheckBoxLcLoupe
    bool captureHasImage = false;        // WinCapt.ImgDest present
    bool cropFrameWithArea = false;      // a crop frame exists: one of 0 width or height is none
};

struct ControlEnabling {
    bool commands = false;        // every command control that follows the busy flag alone
    bool swatchesVisible = false; // the two colour swatches are hidden, not disabled
    bool quitMagnifier = false;   // WinMain.CheckBoxQtLoupe
    bool cropFrame = false;       // crop field, crop and erase-frame buttons
    bool save = false;            // WinCapt.PushButtSaveFich
};

ControlEnabling controls(const ControlInputs &in);

} // namespace EnablingRules
