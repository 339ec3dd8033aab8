#include "platform/mac_key_codes.h"
#include "platform/services.h"
#include "platform/x11_connection.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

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
        std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> reply(
            xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
        if (!reply)
            return false;
        const int code = *keycode;
        return (reply->keys[code / 8] & (1u << (code % 8))) != 0;
    }
};

} // namespace

std::unique_ptr<Keyboard> makeSystemKeyboard() { return std::make_unique<SystemKeyboard>(); }

} // namespace platform
