#include "platform/mac_key_codes.h"

#include <gtest/gtest.h>

#include <set>

using platform::macKeyForXKeycode;
using platform::xKeycodeForMacKey;

TEST(MacKeyCodes, WellKnownKeysReachTheirX11Keycodes)
{
    // X key codes of a standard evdev keyboard, as xev reports them.
    const struct {
        int mac;
        int x;
    } cases[] = {
        {0, 38},    // A
        {1, 39},    // S
        {6, 52},    // Z
        {12, 24},   // Q
        {18, 10},   // 1
        {29, 19},   // 0
        {36, 36},   // Return
        {48, 23},   // Tab
        {49, 65},   // Space
        {51, 22},   // BackSpace
        {53, 9},    // Escape
        {117, 119}, // Delete
        {123, 113}, // Left
        {124, 114}, // Right
        {125, 116}, // Down
        {126, 111}, // Up
        {122, 67},  // F1
        {111, 96},  // F12
        {55, 37},   // Command = left Ctrl
        {58, 64},   // Option = left Alt
        {56, 50},   // Shift
        {59, 133},  // Control = left Super
        {76, 104},  // Keypad Enter
        {82, 90},   // Keypad 0
        {92, 81},   // Keypad 9
    };
    for (const auto &c : cases) {
        EXPECT_EQ(xKeycodeForMacKey(c.mac), c.x) << "mac code " << c.mac;
        EXPECT_EQ(macKeyForXKeycode(c.x), c.mac) << "X keycode " << c.x;
    }
}

TEST(MacKeyCodes, KeysWithoutAPcCounterpartAreUnmapped)
{
    EXPECT_FALSE(xKeycodeForMacKey(63)); // Fn is handled inside the keyboard
    EXPECT_FALSE(xKeycodeForMacKey(-1));
    EXPECT_FALSE(xKeycodeForMacKey(127));
    EXPECT_FALSE(macKeyForXKeycode(0));
}

TEST(MacKeyCodes, EachCodeAppearsOnceOnBothSides)
{
    std::set<int> macCodes;
    std::set<int> xCodes;
    for (const auto &m : platform::macKeyMappings()) {
        EXPECT_TRUE(macCodes.insert(m.macCode).second) << "mac code twice: " << m.macCode;
        EXPECT_TRUE(xCodes.insert(m.xKeycode).second) << "X keycode twice: " << m.xKeycode;
        EXPECT_GE(m.macCode, 0);
        EXPECT_LE(m.macCode, 126);
        EXPECT_GE(m.xKeycode, 8); // X reserves 0-7
        EXPECT_LE(m.xKeycode, 255);
    }
}

TEST(MacKeyCodes, EveryLetterDigitAndArrowIsMapped)
{
    // The letters, digits, F1-F15, arrows and keypad keys that the key-code window names.
    const int named[] = {0,   11,  8,   2,   14,  3,   5,   4,   34,  38,  40,  37,  46,  45, 31, 35, 12,  15,  1,
                         17,  32,  9,   13,  7,   16,  6,   29,  18,  19,  20,  21,  23,  22, 26, 28, 25,  122, 120,
                         99,  118, 96,  97,  98,  100, 101, 109, 103, 111, 105, 107, 113, 53, 49, 48, 115, 51,  119,
                         116, 121, 117, 114, 123, 124, 126, 125, 24,  27,  33,  30,  42,  50, 39, 41, 44,  43,  47,
                         83,  84,  85,  86,  87,  88,  89,  91,  92,  82,  69,  78,  75,  67, 76, 65, 71};
    for (const int mac : named)
        EXPECT_TRUE(xKeycodeForMacKey(mac)) << "mac code " << mac;
}
