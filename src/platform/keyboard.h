#pragma once
#include <Qt>
#include <bitset>

namespace platform {

// The keyboard's state read once: the modifiers and every key down, by macOS virtual key code.
struct KeyState {
    Qt::KeyboardModifiers modifiers;
    std::bitset<128> keysDown; // macOS virtual key codes 0..127

    bool isKeyDown(int macVirtualKeyCode) const
    {
        return macVirtualKeyCode >= 0 && macVirtualKeyCode < int(keysDown.size()) && keysDown.test(macVirtualKeyCode);
    }
    bool commandKey() const { return modifiers.testFlag(Qt::ControlModifier); }
    bool optionKey() const { return modifiers.testFlag(Qt::AltModifier); }
    bool shiftKey() const { return modifiers.testFlag(Qt::ShiftModifier); }
};

// The keyboard's state at the moment of the call, not the state recorded with an event.
// macOS names: Command = Ctrl, Option = Alt, Shift = Shift, Control = Meta.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual Qt::KeyboardModifiers modifiers() const = 0;
    // True while the key with this macOS virtual key code (49 Space, 123 Left...) is down.
    virtual bool isKeyDown(int macVirtualKeyCode) const = 0;

    // Everything at once, for a handler that needs several keys of the same moment: one
    // question to the display instead of one per key.
    virtual KeyState state() const
    {
        KeyState keys{modifiers(), {}};
        for (int code = 0; code < int(keys.keysDown.size()); ++code)
            keys.keysDown.set(std::size_t(code), isKeyDown(code));
        return keys;
    }

    bool commandKey() const { return modifiers().testFlag(Qt::ControlModifier); }
    bool optionKey() const { return modifiers().testFlag(Qt::AltModifier); }
    bool shiftKey() const { return modifiers().testFlag(Qt::ShiftModifier); }
    bool controlKey() const { return modifiers().testFlag(Qt::MetaModifier); }
};

} // namespace platform
