#include "rotation_test_support.h"

#include <thread>

using namespace rotation_test;

namespace {

class RotationStop : public RotationFlags {};

struct Outcome {
    std::optional<QImage> picture;
    int progressAtStop = 0;
};

// Runs the turn on a worker thread as the capture window does, and raises the stop request from
// this thread once the worker has published progress past its first band or row.
Outcome stopMidway(Op op, const QImage &source)
{
    Fncts::ArretUrg = false;
    Fncts::FnctsPivImgNbre = 0;
    Outcome outcome;
    std::thread worker([&] { outcome.picture = apply(op, source, true); });
    // The counter always ends above zero, so this wait ends even if the turn wins the race.
    while (Fncts::FnctsPivImgNbre.load(std::memory_order_relaxed) == 0)
        std::this_thread::yield();
    Fncts::ArretUrg = true;
    worker.join();
    outcome.progressAtStop = Fncts::FnctsPivImgNbre;
    return outcome;
}

} // namespace

TEST_F(RotationStop, StopFromAnotherThreadDropsThePartialPicture)
{
    const QImage source = coded(3840, 2160);
    for (const Op op : {Op::Clockwise, Op::Half, Op::CounterClockwise}) {
        SCOPED_TRACE(name(op));
        const int steps = op == Op::Half ? source.height() : source.width();
        // A busy machine may let the whole turn finish before the stop lands; try a few times.
        bool stopped = false;
        for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
            const Outcome outcome = stopMidway(op, source);
            if (outcome.picture) {
                EXPECT_EQ(outcome.progressAtStop, steps);
                EXPECT_TRUE(holdsTurnedCodes(op, source.size(), *outcome.picture));
                continue;
            }
            stopped = true;
            EXPECT_GT(outcome.progressAtStop, 0);
            EXPECT_LT(outcome.progressAtStop, steps);
        }
        EXPECT_TRUE(stopped) << "the stop request was never honoured";
        EXPECT_EQ(source, coded(3840, 2160)) << "the source is left alone";
    }
}

// The capture window's relay timer reads the counter while the worker writes it.
TEST_F(RotationStop, ProgressCanBeReadWhileTheTurnRuns)
{
    const QImage source = coded(2000, 1500);
    std::optional<QImage> result;
    std::thread worker([&] { result = apply(Op::CounterClockwise, source, true); });
    int last = 0;
    bool everDecreased = false;
    while (last < source.width()) {
        const int now = Fncts::FnctsPivImgNbre.load(std::memory_order_relaxed);
        everDecreased = everDecreased || now < last;
        last = now;
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_FALSE(everDecreased);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(holdsTurnedCodes(Op::CounterClockwise, source.size(), *result));
}

// A large picture whose memory goes back to the system as it is turned: the turned picture is
// whole, progress still ends at the source's width, and a stop puts every pixel of the source
// back where it was, whether the stop came before, during or after the first bands.
TEST_F(RotationStop, TurnGivingBackItsSourceEndsWholeOrLeavesTheSourceWhole)
{
    constexpr int width = 4608;
    constexpr int height = 3712; // over 64 MiB, and not a whole number of bands
    const QImage reference = coded(width, height);
    for (const Op op : {Op::Clockwise, Op::CounterClockwise}) {
        SCOPED_TRACE(name(op));
        const std::int8_t kind = op == Op::Clockwise ? Fncts::PivotQuarterClockwise : Fncts::PivotQuarterCounterClockwise;
        {
            QImage source = reference.copy();
            Fncts::ArretUrg = false;
            const std::optional<QImage> turned = Fncts::PivotImg(source, kind, true, true);
            ASSERT_TRUE(turned.has_value());
            EXPECT_TRUE(holdsTurnedCodes(op, reference.size(), *turned));
            EXPECT_EQ(Fncts::FnctsPivImgNbre, width);
        }
        bool stopped = false;
        for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
            QImage source = reference.copy();
            Fncts::ArretUrg = false;
            Fncts::FnctsPivImgNbre = 0;
            std::optional<QImage> turned;
            std::thread worker([&] { turned = Fncts::PivotImg(source, kind, true, true); });
            while (Fncts::FnctsPivImgNbre.load(std::memory_order_relaxed) == 0)
                std::this_thread::yield();
            Fncts::ArretUrg = true;
            worker.join();
            if (turned)
                continue; // the turn won the race
            stopped = true;
            EXPECT_GT(Fncts::FnctsPivImgNbre, 0);
            EXPECT_LT(Fncts::FnctsPivImgNbre, width);
            EXPECT_EQ(source, reference) << "the source is whole again after a stop";
        }
        EXPECT_TRUE(stopped) << "the stop request was never honoured";
        // Stopped before the first band: nothing was given back, nothing to put back.
        QImage source = reference.copy();
        Fncts::ArretUrg = true;
        EXPECT_FALSE(Fncts::PivotImg(source, kind, true, true).has_value());
        EXPECT_EQ(source, reference);
    }
}
