#include "platform/mac_key_codes.h"
#include "platform/services.h"
#include "platform/x11_connection.h"
#include "platform/xcb_reply.h"

#include <QGuiApplication>
#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

class SystemKeyboard final : public Keyboard {
public:
    Qt::KeyboardModifiers modifiers() const override
    {
        if (!qGuiApp)
            return Qt::NoModifier;
        return QGuiApplication::queryKeyboardModifiers();
    }

    bool isKeyDown(int macVirtualKeyCode) const override
    {
        const auto keycode = xKeycodeForMacKey(macVirtualKeyCode);
        // Only the application's own connection: a key held down is a question about the
        // display that the program is shown on, and offscreen there is none.
        xcb_connection_t *connection = qtX11Connection();
        if (!keycode || !connection)
            return false;
        const auto reply = ownReply(xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
        if (!reply)
            return false;
        const int code = *keycode;
        return (reply->keys[code / 8] & (1u << (code % 8))) != 0;
    }

    KeyState state() const override
    {
        xcb_connection_t *connection = qtX11Connection();
        if (!connection)
            return Keyboard::state();
        // The modifier map first, once: which key codes make Shift, Control, Alt (Mod1) and
        // Meta (Mod4). Then one keymap per call answers for modifiers and keys alike.
        const ModifierKeys &modifierKeys = modifierKeysOf(connection);
        xcb_connection_t *asked = keymapConnection() ? keymapConnection() : connection;
        const auto reply = ownReply(xcb_query_keymap_reply(asked, xcb_query_keymap(asked), nullptr));
        KeyState keys{Qt::NoModifier, {}};
        if (!reply)
            return keys;
        const auto down = [&reply](int code) { return (reply->keys[code / 8] & (1u << (code % 8))) != 0; };
        for (const auto &[modifier, codes] : modifierKeys) {
            for (const int code : codes) {
                if (down(code))
                    keys.modifiers |= modifier;
            }
        }
        for (const MacKeyMapping &key : macKeyMappings()) {
            if (key.macCode >= 0 && key.macCode < int(keys.keysDown.size()) && down(key.xKeycode))
                keys.keysDown.set(std::size_t(key.macCode));
        }
        return keys;
    }

private:
    struct Disconnect {
        void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
    };
    // The keyboard is asked at every motion of a drag. On the application's connection, Qt's
    // event thread reads every reply and hands it over to the waiting main thread; on a
    // connection of its own to the same display, the main thread reads the reply itself. The
    // answer is the same: the state of the keyboard when the X server reads the question.
    xcb_connection_t *keymapConnection() const
    {
        if (!keymapConnectionTried_) {
            keymapConnectionTried_ = true;
            std::unique_ptr<xcb_connection_t, Disconnect> own(xcb_connect(qtX11DisplayName(), nullptr));
            if (!xcb_connection_has_error(own.get()))
                keymapConnection_ = std::move(own);
        }
        return keymapConnection_.get();
    }
    mutable bool keymapConnectionTried_ = false;
    mutable std::unique_ptr<xcb_connection_t, Disconnect> keymapConnection_;

    using ModifierKeys = std::vector<std::pair<Qt::KeyboardModifier, std::vector<int>>>;

    static const ModifierKeys &modifierKeysOf(xcb_connection_t *connection)
    {
        static const ModifierKeys keys = [connection] {
            ModifierKeys found;
            const auto map =
                ownReply(xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
            if (!map)
                return found;
            const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(map.get());
            const int perModifier = map->keycodes_per_modifier;
            // X modifier rows: Shift, Lock, Control, Mod1 (Alt), Mod2, Mod3, Mod4 (Meta), Mod5.
            const std::pair<int, Qt::KeyboardModifier> rows[] = {
                {0, Qt::ShiftModifier}, {2, Qt::ControlModifier}, {3, Qt::AltModifier}, {6, Qt::MetaModifier}};
            for (const auto &[row, modifier] : rows) {
                std::vector<int> rowCodes;
                for (int i = 0; i < perModifier; ++i) {
                    if (const int code = codes[row * perModifier + i]; code != 0)
                        rowCodes.push_back(code);
                }
                found.emplace_back(modifier, std::move(rowCodes));
            }
            return found;
        }();
        return keys;
    }
};

} // namespace

std::unique_ptr<Keyboard> makeSystemKeyboard() { return std::make_unique<SystemKeyboard>(); }

} // namespace platform
