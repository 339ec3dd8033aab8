#pragma once
#include <Qt>

namespace platform {

// The keyboard's state at the moment of the call, not the state recorded with an event.
// macOS names: Command = Ctrl, Option = Alt, Shift = Shift, Control = Meta.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual Qt::KeyboardModifiers modifiers() const = 0;
    // True while the key with this macOS virtual key code (49 Space, 123 Left...) is down.
    virtual bool isKeyDown(int macVirtualKeyCode) const = 0;

    bool commandKey() const { return modifiers().testFlag(Qt::ControlModifier); }
    bool optionKey() const { return modifiers().testFlag(Qt::AltModifier); }
    bool shiftKey() const { return modifiers().testFlag(Qt::ShiftModifier); }
    bool controlKey() const { return modifiers().testFlag(Qt::MetaModifier); }
};

} // namespace platform
