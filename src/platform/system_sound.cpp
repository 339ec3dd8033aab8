#include "platform/services.h"
#include "platform/sound_voices.h"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <array>
#include <memory>
#include <optional>

namespace platform {
namespace {

QUrl sourceOf(SoundId id) { return QUrl(QStringLiteral("qrc") + bundledSoundPath(id)); }

// A sound effect owned by the application object, so that it ends with it and not after it.
class EffectVoice final : public SoundVoice {
public:
    explicit EffectVoice(SoundId id) : effect_(new QSoundEffect(QCoreApplication::instance()))
    {
        // The decoded sample is cached by Qt: the file is read once however many copies play.
        effect_->setSource(sourceOf(id));
    }
    ~EffectVoice() override
    {
        if (effect_)
            effect_->deleteLater();
    }
    State state() const override
    {
        if (!effect_ || effect_->status() == QSoundEffect::Error)
            return State::Error;
        return effect_->status() == QSoundEffect::Ready ? State::Ready : State::Loading;
    }
    bool isPlaying() const override { return effect_ && effect_->isPlaying(); }
    void play() override
    {
        if (effect_)
            effect_->play();
    }
    void stop() override
    {
        if (effect_)
            effect_->stop();
    }

private:
    QPointer<QSoundEffect> effect_;
};

class SystemSound final : public Sound {
public:
    void beep() override
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::beep();
    }

    void play(SoundId id) override
    {
        if (!QCoreApplication::instance())
            return;
        auto &slot = voices_[static_cast<std::size_t>(id)];
        if (!clock_.isValid())
            clock_.start();
        if (!slot) {
            slot.emplace(SoundVoices::Hooks{
                [id] { return std::make_unique<EffectVoice>(id); },
                // Without an output every effect stays "playing" for good: nothing is made then.
                [] { return !QMediaDevices::audioOutputs().isEmpty(); },
                [this] { return clock_.elapsed(); },
            });
        }
        slot->play();
    }

private:
    QElapsedTimer clock_;
    std::array<std::optional<SoundVoices>, 2> voices_;
};

} // namespace

std::unique_ptr<Sound> makeSystemSound() { return std::make_unique<SystemSound>(); }

} // namespace platform
