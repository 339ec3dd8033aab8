#include "platform/services.h"

#include <QApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <array>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Enough copies for quick repeated clicks; beyond that a click is simply not voiced.
constexpr std::size_t kMaxVoices = 8;

QUrl sourceOf(SoundId id)
{
    return QUrl(id == SoundId::Bip ? QStringLiteral("qrc:/sounds/Bip.wav") : QStringLiteral("qrc:/sounds/Tic.wav"));
}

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
        auto &voices = voices_[static_cast<std::size_t>(id)];
        for (const auto &voice : voices) {
            if (!voice)
                return; // the application object is gone
            if (voice->status() == QSoundEffect::Error)
                return; // the file or the audio output is unusable for the whole run
            // A voice still loading has its play pending: it counts as busy.
            if (voice->status() == QSoundEffect::Ready && !voice->isPlaying()) {
                voice->play();
                return;
            }
        }
        if (voices.size() >= kMaxVoices)
            return;
        // A new voice of the same source: the decoded sample is cached by Qt, so the file is
        // read once however many copies play at the same time.
        // Owned by the application object, so that they end with it and not after it.
        auto *voice = new QSoundEffect(QCoreApplication::instance());
        voice->setSource(sourceOf(id));
        voice->play(); // plays as soon as it is loaded
        voices.push_back(voice);
    }

private:
    std::array<std::vector<QPointer<QSoundEffect>>, 2> voices_;
};

} // namespace

std::unique_ptr<Sound> makeSystemSound() { return std::make_unique<SystemSound>(); }

} // namespace platform
