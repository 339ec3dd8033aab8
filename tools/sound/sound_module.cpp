// vantrel-sound.so: the program's sounds through Qt Multimedia, loaded on the first sound.
#include "platform/sound_module.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>

#include <type_traits>

namespace {

using platform::SoundVoice;

// A sound effect owned by the application object, so that it ends with it and not after it.
class EffectVoice final : public SoundVoice {
public:
    explicit EffectVoice(const QUrl &source) : effect_(new QSoundEffect(QCoreApplication::instance()))
    {
        // The decoded sample is cached by Qt: the file is read once however many copies play.
        effect_->setSource(source);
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

class MultimediaSound final : public platform::SoundModule {
public:
    bool hasOutput() const override { return !QMediaDevices::audioOutputs().isEmpty(); }
    std::unique_ptr<SoundVoice> makeVoice(const QUrl &source) const override
    {
        return std::make_unique<EffectVoice>(source);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void vantrelMakeSoundModule(std::unique_ptr<platform::SoundModule> &module)
{
    static_assert(std::is_same_v<decltype(&vantrelMakeSoundModule), platform::MakeSoundModule>);
    module = std::make_unique<MultimediaSound>();
}
