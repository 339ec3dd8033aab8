#include "platform/services.h"

#include <QGuiApplication>

namespace platform {
namespace {

class SystemKeyboard final : public Keyboard {
public:
    Qt::KeyboardModifiers modifiers() const override { return QGuiApplication::queryKeyboardModifiers(); }
    bool isKeyDown(int) const override { return false; }
};

} // namespace

std::unique_ptr<Keyboard> makeSystemKeyboard() { return std::make_unique<SystemKeyboard>(); }

} // namespace platform
