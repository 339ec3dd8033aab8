#pragma once

namespace platform {

enum class SoundId { Bip, Tic };

class Sound {
public:
    virtual ~Sound() = default;
    // The system beep (the X bell).
    virtual void beep() = 0;
    // Plays a bundled sound without waiting; a sound already playing is overlapped by a copy.
    virtual void play(SoundId id) = 0;
};

} // namespace platform
