#pragma once
#include <QString>

namespace platform {

enum class SoundId { Bip, Tic };

// Where the application's bundle keeps each sound: a Qt resource path (":/sounds/..."), which the
// sound service plays and nothing else loads.
inline QString bundledSoundPath(SoundId id)
{
    return id == SoundId::Bip ? QStringLiteral(":/sounds/Bip.wav") : QStringLiteral(":/sounds/Tic.wav");
}

class Sound {
public:
    virtual ~Sound() = default;
    // The system beep (the X bell).
    virtual void beep() = 0;
    // Plays a bundled sound without waiting; a sound already playing is overlapped by a copy.
    virtual void play(SoundId id) = 0;
};

} // namespace platform
