#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// One playable copy of a sound, as the audio stack reports it.
class SoundVoice {
public:
    enum class State { Loading, Ready, Error };
    virtual ~SoundVoice() = default;
    virtual State state() const = 0;
    virtual bool isPlaying() const = 0;
    // Plays now, or as soon as the sound is loaded. Never waits.
    virtual void play() = 0;
    virtual void stop() = 0;
};

// Copies of one sound, so that quick repeated clicks overlap. A copy that never reports the
// end of its sound (an output that takes the samples and never plays them) is stopped and
// used again once it has played far longer than the sound lasts, so that no sound is lost
// for the rest of the run. Without any audio output nothing is made or played.
class SoundVoices {
public:
    struct Hooks {
        std::function<std::unique_ptr<SoundVoice>()> makeVoice;
        std::function<bool()> hasOutput;         // an audio output exists now
        std::function<long long()> milliseconds; // a monotonic clock
    };

    // Enough copies for quick repeated clicks.
    static constexpr std::size_t MaxVoices = 8;
    // Far longer than the bundled sounds (under a quarter of a second) last.
    static constexpr long long StuckAfterMs = 2000;

    explicit SoundVoices(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Starts the sound on a free copy; false when it is not voiced (no output, every copy
    // busy or broken).
    bool play();

private:
    struct Voice {
        std::unique_ptr<SoundVoice> voice;
        long long startedAt = 0;
    };
    void start(Voice &voice);

    Hooks hooks_;
    std::vector<Voice> voices_;
};

} // namespace platform
