#include "platform/mac_key_codes.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Linux input event codes (linux/input-event-codes.h); X adds 8 to each.
constexpr int evdevToX(int evdev) { return evdev + 8; }

// clang-format off
constexpr std::array kMappings = std::to_array<MacKeyMapping>({
    // Letters
    {0, evdevToX(30)},   // A
    {1, evdevToX(31)},   // S
    {2, evdevToX(32)},   // D
    {3, evdevToX(33)},   // F
    {4, evdevToX(35)},   // H
    {5, evdevToX(34)},   // G
    {6, evdevToX(44)},   // Z
    {7, evdevToX(45)},   // X
    {8, evdevToX(46)},   // C
    {9, evdevToX(47)},   // V
    {11, evdevToX(48)},  // B
    {12, evdevToX(16)},  // Q
    {13, evdevToX(17)},  // W
    {14, evdevToX(18)},  // E
    {15, evdevToX(19)},  // R
    {16, evdevToX(21)},  // Y
    {17, evdevToX(20)},  // T
    {31, evdevToX(24)},  // O
    {32, evdevToX(22)},  // U
    {34, evdevToX(23)},  // I
    {35, evdevToX(25)},  // P
    {37, evdevToX(38)},  // L
    {38, evdevToX(36)},  // J
    {40, evdevToX(37)},  // K
    {45, evdevToX(49)},  // N
    {46, evdevToX(50)},  // M
    // Digits of the main block
    {18, evdevToX(2)},   // 1
    {19, evdevToX(3)},   // 2
    {20, evdevToX(4)},   // 3
    {21, evdevToX(5)},   // 4
    {23, evdevToX(6)},   // 5
    {22, evdevToX(7)},   // 6
    {26, evdevToX(8)},   // 7
    {28, evdevToX(9)},   // 8
    {25, evdevToX(10)},  // 9
    {29, evdevToX(11)},  // 0
    // Punctuation
    {10, evdevToX(86)},  // ISO section key (the extra key left of Z on ISO boards)
    {24, evdevToX(13)},  // =
    {27, evdevToX(12)},  // -
    {30, evdevToX(27)},  // ]
    {33, evdevToX(26)},  // [
    {39, evdevToX(40)},  // '
    {41, evdevToX(39)},  // ;
    {42, evdevToX(43)},  // backslash
    {43, evdevToX(51)},  // ,
    {44, evdevToX(53)},  // /
    {47, evdevToX(52)},  // .
    {50, evdevToX(41)},  // `
    // Editing and navigation
    {36, evdevToX(28)},  // Return
    {48, evdevToX(15)},  // Tab
    {49, evdevToX(57)},  // Space
    {51, evdevToX(14)},  // Delete (backspace)
    {53, evdevToX(1)},   // Escape
    {114, evdevToX(110)}, // Help sits where a PC keyboard has Insert
    {115, evdevToX(102)}, // Home
    {116, evdevToX(104)}, // Page Up
    {117, evdevToX(111)}, // Forward Delete
    {119, evdevToX(107)}, // End
    {121, evdevToX(109)}, // Page Down
    {123, evdevToX(105)}, // Left
    {124, evdevToX(106)}, // Right
    {125, evdevToX(108)}, // Down
    {126, evdevToX(103)}, // Up
    {110, evdevToX(127)}, // context menu
    // Modifiers: Command = Ctrl, Option = Alt, Control = Super
    {55, evdevToX(29)},  // Command
    {54, evdevToX(97)},  // right Command
    {56, evdevToX(42)},  // Shift
    {60, evdevToX(54)},  // right Shift
    {57, evdevToX(58)},  // Caps Lock
    {58, evdevToX(56)},  // Option
    {61, evdevToX(100)}, // right Option
    {59, evdevToX(125)}, // Control
    {62, evdevToX(126)}, // right Control
    // Function keys
    {122, evdevToX(59)}, // F1
    {120, evdevToX(60)}, // F2
    {99, evdevToX(61)},  // F3
    {118, evdevToX(62)}, // F4
    {96, evdevToX(63)},  // F5
    {97, evdevToX(64)},  // F6
    {98, evdevToX(65)},  // F7
    {100, evdevToX(66)}, // F8
    {101, evdevToX(67)}, // F9
    {109, evdevToX(68)}, // F10
    {103, evdevToX(87)}, // F11
    {111, evdevToX(88)}, // F12
    {105, evdevToX(183)}, // F13
    {107, evdevToX(184)}, // F14
    {113, evdevToX(185)}, // F15
    {106, evdevToX(186)}, // F16
    {64, evdevToX(187)},  // F17
    {79, evdevToX(188)},  // F18
    {80, evdevToX(189)},  // F19
    {90, evdevToX(190)},  // F20
    // Keypad
    {65, evdevToX(83)},  // Keypad .
    {67, evdevToX(55)},  // Keypad *
    {69, evdevToX(78)},  // Keypad +
    {71, evdevToX(69)},  // Keypad Clear sits where a PC keyboard has Num Lock
    {75, evdevToX(98)},  // Keypad /
    {76, evdevToX(96)},  // Keypad Enter
    {78, evdevToX(74)},  // Keypad -
    {81, evdevToX(117)}, // Keypad =
    {82, evdevToX(82)},  // Keypad 0
    {83, evdevToX(79)},  // Keypad 1
    {84, evdevToX(80)},  // Keypad 2
    {85, evdevToX(81)},  // Keypad 3
    {86, evdevToX(75)},  // Keypad 4
    {87, evdevToX(76)},  // Keypad 5
    {88, evdevToX(77)},  // Keypad 6
    {89, evdevToX(71)},  // Keypad 7
    {91, evdevToX(72)},  // Keypad 8
    {92, evdevToX(73)},  // Keypad 9
    // Media keys
    {72, evdevToX(115)}, // Volume Up
    {73, evdevToX(114)}, // Volume Down
    {74, evdevToX(113)}, // Mute
    // Japanese keyboards
    {93, evdevToX(124)}, // Yen
    {94, evdevToX(89)},  // Underscore (Ro)
    {95, evdevToX(95)},  // Keypad comma
    {102, evdevToX(123)}, // Eisu
    {104, evdevToX(122)}, // Kana
});
// clang-format on

} // namespace

std::span<const MacKeyMapping> macKeyMappings() { return kMappings; }

std::optional<int> xKeycodeForMacKey(int macVirtualKeyCode)
{
    const auto it = std::ranges::find(kMappings, macVirtualKeyCode, &MacKeyMapping::macCode);
    if (it == kMappings.end())
        return std::nullopt;
    return it->xKeycode;
}

std::optional<int> macKeyForXKeycode(int xKeycode)
{
    const auto it = std::ranges::find(kMappings, xKeycode, &MacKeyMapping::xKeycode);
    if (it == kMappings.end())
        return std::nullopt;
    return it->macCode;
}

} // namespace platform
