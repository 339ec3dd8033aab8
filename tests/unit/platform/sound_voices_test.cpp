#include "platform/sound_voices.h"

#include <gtest/gtest.h>

using platform::SoundVoice;
using platform::SoundVoices;

namespace {

// How an audio output treats a sound once asked to play it.
enum class Output {
    Plays,     // plays it and reports its end after the sound's length
    NeverEnds, // takes it and stays "playing" for good (no audio device behind it)
};

struct World {
    Output output = Output::Plays;
    bool hasOutput = true;
    long long now = 0;
    int made = 0;
    int started = 0;
    int stopped = 0;
    bool nextFails = false;
};

class FakeVoice final : public SoundVoice {
public:
    explicit FakeVoice(World &world) : world_(world), broken_(world.nextFails) { ++world.made; }
    State state() const override { return broken_ ? State::Error : State::Ready; }
    bool isPlaying() const override
    {
        return playing_ && (world_.output == Output::NeverEnds || world_.now - startedAt_ < SoundLengthMs);
    }
    void play() override
    {
        ++world_.started;
        playing_ = true;
        startedAt_ = world_.now;
    }
    void stop() override
    {
        ++world_.stopped;
        playing_ = false;
    }

    static constexpr long long SoundLengthMs = 120;

private:
    World &world_;
    bool broken_;
    bool playing_ = false;
    long long startedAt_ = 0;
};

SoundVoices voicesIn(World &world)
{
    return SoundVoices({
        [&world] { return std::make_unique<FakeVoice>(world); },
        [&world] { return world.hasOutput; },
        [&world] { return world.now; },
    });
}

} // namespace

TEST(SoundVoices, WithoutAnOutputNothingIsMadeOrWaitedFor)
{
    World world;
    world.hasOutput = false;
    SoundVoices voices = voicesIn(world);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(voices.play());
    EXPECT_EQ(world.made, 0);
    // An output plugged in later is used.
    world.hasOutput = true;
    EXPECT_TRUE(voices.play());
}

TEST(SoundVoices, OverlapsQuickClicksAndReusesFinishedCopies)
{
    World world;
    SoundVoices voices = voicesIn(world);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(voices.play()); // at the same moment: three copies
    EXPECT_EQ(world.made, 3);
    for (int i = 0; i < 50; ++i) {
        world.now += 500; // one click every half second: the first copy is free again each time
        EXPECT_TRUE(voices.play());
    }
    EXPECT_EQ(world.made, 3);
    EXPECT_EQ(world.started, 53);
}

TEST(SoundVoices, AnOutputThatNeverEndsASoundDoesNotSilenceTheRun)
{
    World world;
    world.output = Output::NeverEnds;
    SoundVoices voices = voicesIn(world);
    for (std::size_t i = 0; i < SoundVoices::MaxVoices; ++i)
        EXPECT_TRUE(voices.play());
    EXPECT_FALSE(voices.play()); // every copy busy, none stuck yet
    EXPECT_EQ(world.made, int(SoundVoices::MaxVoices));

    // Clicks spread over the rest of the run are all voiced on recycled copies.
    for (int i = 0; i < 30; ++i) {
        world.now += SoundVoices::StuckAfterMs;
        EXPECT_TRUE(voices.play()) << "click " << i;
    }
    EXPECT_EQ(world.made, int(SoundVoices::MaxVoices));
    EXPECT_EQ(world.stopped, 30);
}

TEST(SoundVoices, ABrokenCopyIsReplaced)
{
    World world;
    world.nextFails = true;
    SoundVoices voices = voicesIn(world);
    EXPECT_TRUE(voices.play()); // asked; the copy reports its failure afterwards
    world.nextFails = false;
    world.now += 1000;
    EXPECT_TRUE(voices.play());
    EXPECT_EQ(world.made, 2);
    world.now += 1000;
    EXPECT_TRUE(voices.play());
    EXPECT_EQ(world.made, 2); // the working copy is reused
}
