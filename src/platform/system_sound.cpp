#include "platform/services.h"

#include <QApplication>

namespace platform {
namespace {

class SystemSound final : public Sound {
public:
    void beep() override { QApplication::beep(); }
    void play(SoundId) override {}
};

} // namespace

std::unique_ptr<Sound> makeSystemSound() { return std::make_unique<SystemSound>(); }

} // namespace platform
