#include "platform/services.h"
#include "platform/sound_module.h"
#include "platform/sound_voices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUrl>

#include <array>
#include <memory>
#include <optional>

namespace platform {
namespace {

QUrl sourceOf(SoundId id) { return QUrl(QStringLiteral("qrc") + bundledSoundPath(id)); }

class SystemSound final : public Sound {
public:
    explicit SystemSound(QString modulePath) : modulePath_(std::move(modulePath)) {}

    void beep() override
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::beep();
    }

    void play(SoundId id) override
    {
        if (!QCoreApplication::instance())
            return;
        const SoundModule *const stack = module();
        if (!stack)
            return;
        auto &slot = voices_[static_cast<std::size_t>(id)];
        if (!clock_.isValid())
            clock_.start();
        if (!slot) {
            slot.emplace(SoundVoices::Hooks{
                [stack, id] { return stack->makeVoice(sourceOf(id)); },
                // Without an output every copy stays "playing" for good: nothing is made then.
                [stack] { return stack->hasOutput(); },
                [this] { return clock_.elapsed(); },
            });
        }
        slot->play();
    }

private:
    // Loaded on the first sound, and tried only once: a module that failed is reported once,
    // and the program goes on silent.
    const SoundModule *module()
    {
        if (!triedModule_) {
            triedModule_ = true;
            module_ = loadSoundModule(modulePath_);
        }
        return module_.get();
    }

    const QString modulePath_;
    bool triedModule_ = false;
    // Declared before the copies it makes, so that they end before it.
    std::unique_ptr<SoundModule> module_;
    QElapsedTimer clock_;
    std::array<std::optional<SoundVoices>, 2> voices_;
};

} // namespace

std::unique_ptr<Sound> makeSystemSound() { return makeSystemSound(soundModulePath()); }

std::unique_ptr<Sound> makeSystemSound(const QString &modulePath) { return std::make_unique<SystemSound>(modulePath); }

} // namespace platform
