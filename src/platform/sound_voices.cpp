#include "platform/sound_voices.h"

#include <algorithm>

namespace platform {

void SoundVoices::start(Voice &voice)
{
    voice.startedAt = hooks_.milliseconds();
    voice.voice->play();
}

bool SoundVoices::play()
{
    if (!hooks_.hasOutput())
        return false;
    // A copy whose file or output failed is made again: the output may have come back.
    std::erase_if(voices_, [](const Voice &v) { return v.voice->state() == SoundVoice::State::Error; });

    const long long now = hooks_.milliseconds();
    for (Voice &v : voices_) {
        // A copy still loading has its play pending: it counts as busy.
        if (v.voice->state() == SoundVoice::State::Ready && !v.voice->isPlaying()) {
            start(v);
            return true;
        }
    }
    if (voices_.size() < MaxVoices) {
        auto voice = hooks_.makeVoice();
        if (!voice)
            return false;
        voices_.push_back(Voice{std::move(voice), 0});
        start(voices_.back());
        return true;
    }
    // Every copy busy: the one that has "played" the longest, if it has outlived any sound of
    // ours, is stuck.
    const auto oldest = std::min_element(voices_.begin(), voices_.end(),
                                         [](const Voice &a, const Voice &b) { return a.startedAt < b.startedAt; });
    if (now - oldest->startedAt < StuckAfterMs)
        return false;
    oldest->voice->stop();
    start(*oldest);
    return true;
}

} // namespace platform
