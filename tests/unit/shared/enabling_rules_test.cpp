/*
 * Tests the pure rules that decide which menu commands and window controls are enabled from a few
 * boolean facts. menuItems maps six facts to one flag per command. controls maps four facts to a
 * ControlEnabling. commandName gives each command its text name. The helpers turn the enabled
 * flags into a set of names, so each table row can state its full expected set.
 */
#include "shared/enabling_rules.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace EnablingRules;

namespace {

// Walks every index below CommandCount and keeps the names of enabled commands. An expected set
// must therefore list exactly the enabled commands, no more and no fewer.
std::set<std::string> enabledNames(const MenuEnabling &e)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < CommandCount; ++i)
        if (e.enabled[i])
            names.insert(std::string(commandName(static_cast<Command>(i))));
    return names;
}

// The commands that need nothing but a free interface.
const std::set<std::string> kAlways{"FichChoixLoupe", "FichWinKey",    "AppleApropos", "AppleVMaJ",
                                    "AppleDon",       "ApplePrefs",    "CaptSelect",   "CaptFenetr",
                                    "CaptTtEcr",      "CaptTtEcrDiff", "CaptChoiFich", "AideAide"};

// Adds the row's own names to the always-on set. A name that is already there collapses into a
// single entry.
std::set<std::string> always(std::initializer_list<std::string> more)
{
    std::set<std::string> s = kAlways;
    s.insert(more.begin(), more.end());
    return s;
}

// A table row holds a label for the failure output, the six inputs in the order named above the
// rows, and the complete expected set.
struct MenuRow {
    const char *what;
    MenuInputs in;
    std::set<std::string> enabled;
};

} // namespace

TEST(EnablingRules, MenuItemsFollowTheBusyFlagAndTheWindows)
{
    // interfaceFree, veilMouseDown, veilShapeDrawn, veilVisible, captureHasImage, captureWindowFront
    const MenuRow rows[] = {
        {"busy: everything off whatever the windows hold", {false, false, true, true, true, true}, {}},
        {"busy, capture window behind", {false, false, true, true, true, false}, {}},
        {"free, nothing shown", {true, false, false, false, false, false}, always({"WinCapt1erPlan"})},
        {"capture window in front", {true, false, false, false, false, true}, always({"WinCaptMasque"})},
        {"shape drawn, mouse up", {true, false, true, false, false, false}, always({"EditClear", "WinCapt1erPlan"})},
        {"shape drawn, mouse held on the veil", {true, true, true, false, false, false}, always({"WinCapt1erPlan"})},
        {"mouse held, no shape", {true, true, false, false, false, false}, always({"WinCapt1erPlan"})},
        {"veil visible", {true, false, false, true, false, false}, always({"CaptWinTransp", "WinCapt1erPlan"})},
        {"image in the capture window",
         {true, false, false, false, true, false},
         always({"CaptEnreg", "CaptEnregSs", "WinCapt1erPlan"})},
        {"all facts true",
         {true, false, true, true, true, true},
         always({"EditClear", "CaptWinTransp", "CaptEnreg", "CaptEnregSs", "WinCaptMasque"})},
    };
    // Both busy rows expect an empty set even with every other fact true, so the busy flag
    // overrides everything. EditClear needs a drawn shape with the mouse up. CaptWinTransp follows
    // the veil. Saving needs an image.
    for (const MenuRow &row : rows)
        EXPECT_EQ(enabledNames(menuItems(row.in)), row.enabled) << row.what;
}

TEST(EnablingRules, ExactlyOneCaptureWindowCommandWhileFree)
{
    // For either state of captureWindowFront while free, exactly one command of the pair is on.
    // WinCaptMasque is the one that follows the front flag.
    for (bool front : {false, true}) {
        const MenuEnabling e = menuItems({true, false, false, false, false, front});
        EXPECT_NE(e[Command::WinCapt1erPlan], e[Command::WinCaptMasque]);
        EXPECT_EQ(e[Command::WinCaptMasque], front);
    }
}

TEST(EnablingRules, CommandNamesAreTheMenuItemNames)
{
    EXPECT_EQ(commandName(Command::FichChoixLoupe), "FichChoixLoupe");
    EXPECT_EQ(commandName(Command::CaptWinTransp), "CaptWinTransp");
    EXPECT_EQ(commandName(Command::AideAide), "AideAide");
    // A set's size equals CommandCount only if no two commands share a name.
    std::set<std::string_view> unique;
    for (std::size_t i = 0; i < CommandCount; ++i)
        unique.insert(commandName(static_cast<Command>(i)));
    EXPECT_EQ(unique.size(), CommandCount);
}

TEST(EnablingRules, ControlsFollowTheBusyFlagTheMagnifierBoxTheImageAndTheFrame)
{
    struct Row {
        const char *what;
        ControlInputs in;
        ControlEnabling out; // commands, swatchesVisible, quitMagnifier, cropFrame, save
    };
    // Swatches are hidden only when busy. quitMagnifier follows the magnifier box and cropFrame
    // follows the frame. save needs an image, so a frame without an image enables cropFrame but
    // not save.
    const Row rows[] = {
        {"busy disables all and hides the swatches", {false, true, true, true}, {false, false, false, false, false}},
        {"free, nothing", {true, false, false, false}, {true, true, false, false, false}},
        {"magnifier box ticked", {true, true, false, false}, {true, true, true, false, false}},
        {"image without frame", {true, false, true, false}, {true, true, false, false, true}},
        {"frame without image", {true, false, false, true}, {true, true, false, true, false}},
        {"image and frame", {true, false, true, true}, {true, true, false, true, true}},
    };
    // Fields are compared one by one so that a failure names both the field and the row label.
    for (const Row &row : rows) {
        const ControlEnabling got = controls(row.in);
        EXPECT_EQ(got.commands, row.out.commands) << row.what;
        EXPECT_EQ(got.swatchesVisible, row.out.swatchesVisible) << row.what;
        EXPECT_EQ(got.quitMagnifier, row.out.quitMagnifier) << row.what;
        EXPECT_EQ(got.cropFrame, row.out.cropFrame) << row.what;
        EXPECT_EQ(got.save, row.out.save) << row.what;
    }
}
