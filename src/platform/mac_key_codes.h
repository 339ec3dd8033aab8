#pragma once
#include <optional>
#include <span>

namespace platform {

// One physical key: its macOS virtual key code (ANSI US layout) and its X11 key code under the
// evdev driver (Linux input code + 8). The modifiers follow the program's mapping: Command is
// Ctrl, Option is Alt, Control is the Super (Meta) key.
struct MacKeyMapping {
    int macCode;
    int xKeycode;
};

// Every mapped key, each macOS code and each X key code appearing once.
std::span<const MacKeyMapping> macKeyMappings();

std::optional<int> xKeycodeForMacKey(int macVirtualKeyCode);
std::optional<int> macKeyForXKeycode(int xKeycode);

} // namespace platform
