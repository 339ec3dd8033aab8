/*
 * Checks the small Fncts services. Pause and BeepNbT are timed with the steady clock in ticks of a
 * sixtieth of a second. Sounds and the modifier check go through the platform layer, replaced
 * either by a TimedSound installed with setSound or by a FakePlatform. TypeCompil's build
 * description is checked against its expected shape.
 */
#include "fake_platform.h"
#include "platform/services.h"
#include "shared/fncts_small.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Tick = std::chrono::duration<double, std::ratio<1, 60>>;

// Records when each beep sounds.
class TimedSound final : public platform::Sound {
public:
    std::vector<Clock::time_point> beeps;
    // Only the time of each beep is kept; play is left empty because only beeps are timed here.
    void beep() override { beeps.push_back(Clock::now()); }
    void play(platform::SoundId) override {}
};

TimedSound &installTimedSound()
{
    // Ownership passes to the platform with setSound; the returned reference stays valid only
    // while this sound remains installed.
    auto sound = std::make_unique<TimedSound>();
    TimedSound &ref = *sound;
    platform::setSound(std::move(sound));
    return ref;
}

TEST(SmallServicesPause, WaitsAtLeastTheGivenTicks)
{
    const auto start = Clock::now();
    Fncts::Pause(10);
    // With a Tick of 1/60 s, 10 ticks are about 166.7 ms; Pause may take longer but never less.
    EXPECT_GE(Tick(Clock::now() - start).count(), 10.0);
}

TEST(SmallServicesPause, ZeroTicksReturns)
{
    const auto start = Clock::now();
    Fncts::Pause(0);
    // Ten ticks are allowed as a margin for a call that should return at once.
    EXPECT_LT(Tick(Clock::now() - start).count(), 10.0);
}

TEST(SmallServicesBeep, CountsAndSpacing)
{
    struct Case {
        std::int16_t asked;
        std::size_t heard;
    };
    // Zero and negative counts give no beep at all.
    for (const Case c : {Case{0, 0}, Case{-2, 0}, Case{1, 1}, Case{3, 3}}) {
        TimedSound &sound = installTimedSound();
        Fncts::BeepNbT(c.asked);
        EXPECT_EQ(sound.beeps.size(), c.heard) << "asked " << c.asked;
        for (std::size_t i = 1; i < sound.beeps.size(); ++i)
            EXPECT_GE(Tick(sound.beeps[i] - sound.beeps[i - 1]).count(), 10.0) << "gap before beep " << i + 1;
    }
}

TEST(SmallServicesBeep, ReturnsRightAfterTheLastBeep)
{
    TimedSound &sound = installTimedSound();
    Fncts::BeepNbT(2);
    ASSERT_EQ(sound.beeps.size(), 2U);
    // No trailing pause: well under the 10 ticks between two beeps.
    EXPECT_LT(Tick(Clock::now() - sound.beeps.back()).count(), 10.0);
}

TEST(SmallServicesPlatform, SoundAndCommandKeyGoThroughThePlatform)
{
    FakePlatform fake;
    Fncts::PlayT(platform::SoundId::Bip);
    Fncts::PlayT(platform::SoundId::Bip);
    Fncts::PlayT(platform::SoundId::Tic);
    EXPECT_EQ(fake.sound.playCount(platform::SoundId::Bip), 2);
    EXPECT_EQ(fake.sound.playCount(platform::SoundId::Tic), 1);

    EXPECT_FALSE(Fncts::KbAsyncShCutKey());
    // Alt, Shift and Meta held together still do not count; only Control makes KbAsyncShCutKey
    // true.
    fake.keyboard.modifiersDown = Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;
    EXPECT_FALSE(Fncts::KbAsyncShCutKey());
    fake.keyboard.modifiersDown = Qt::ControlModifier;
    EXPECT_TRUE(Fncts::KbAsyncShCutKey());
}

// The build that the about window and the help notice name, as the user reads it, for instance
// "x86_64 Linux X11 - Qt 6.4.2 64-bit (GNU 12.2.0)".
TEST(SmallServicesTypeCompil, NamesProcessorLayerWordSizeAndToolChain)
{
    const QString text = Fncts::TypeCompil();
    // Processor, then the fixed "Linux X11 - Qt 6", then the word size and the compiler family
    // with its dotted version.
    static const QRegularExpression shape(
        QStringLiteral(R"(^(\S+) Linux X11 - Qt 6\.\d+\.\d+ (32|64)-bit \((GNU|Clang) \d+(\.\d+)*\)$)"));
    const QRegularExpressionMatch match = shape.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    // The processor named must be the one Qt reports for this machine, and the word size must
    // match the size of a pointer in this build.
    EXPECT_EQ(match.captured(1), QSysInfo::currentCpuArchitecture()) << "this machine's processor";
    EXPECT_EQ(match.captured(2), sizeof(void *) == 8 ? QStringLiteral("64") : QStringLiteral("32"));
}

} // namespace
