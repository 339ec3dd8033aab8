// Turns and mirrors of UHD and 8K captures, each timed against Qt's own transform of the same
// picture and against a plain memcpy of its bytes, interleaved in the same iterations so that both
// references see the same machine state. Counters:
//   vs_qt          our time / QImage::transformed (turns) or QImage::mirrored (flips)
//   vs_memcpy      our time / memcpy into a buffer already mapped
//   vs_fresh_copy  our time / a new QImage of the same size filled by memcpy (allocation and first
//                  touch of its pages included, as they are in every result picture)
// The *_in_place flips are what the capture window does: it hands its picture over, unshared, to
// Fncts::FlipImgInPlace. Their vs_qt is against Qt's call in the same place, the picture moved
// into std::move(picture).mirrored(), which flips in place too; vs_qt_copy is against Qt's
// mirrored() of a picture kept (a new picture, as in the plain flip cases), Qt's faster form.
// bench/rotation_loaded.sh runs it on all cores, on two, and against busy loops, and prints medians.
#include "shared/fncts_rotation.h"

#include <QImage>
#include <QTransform>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Op { Clockwise, Half, CounterClockwise, UpsideDown, LeftToRight, UpsideDownInPlace, LeftToRightInPlace };

struct Kind {
    Op op;
    const char *name;
};

constexpr Kind kinds[] = {{Op::Clockwise, "quarter_cw"},
                          {Op::Half, "half"},
                          {Op::CounterClockwise, "quarter_ccw"},
                          {Op::UpsideDown, "flip_upside_down"},
                          {Op::LeftToRight, "flip_left_right"},
                          {Op::UpsideDownInPlace, "flip_upside_down_in_place"},
                          {Op::LeftToRightInPlace, "flip_left_right_in_place"}};

bool inPlace(Op op) { return op == Op::UpsideDownInPlace || op == Op::LeftToRightInPlace; }
bool upsideDown(Op op) { return op == Op::UpsideDown || op == Op::UpsideDownInPlace; }

QImage ours(Op op, const QImage &source)
{
    switch (op) {
    case Op::Clockwise: return *Fncts::PivotImg(source, Fncts::PivotQuarterClockwise, true);
    case Op::Half: return *Fncts::PivotImg(source, Fncts::PivotHalf, true);
    case Op::CounterClockwise: return *Fncts::PivotImg(source, Fncts::PivotQuarterCounterClockwise, true);
    case Op::UpsideDown: return Fncts::FlipImg(source, true);
    case Op::LeftToRight: return Fncts::FlipImg(source, false);
    case Op::UpsideDownInPlace:
    case Op::LeftToRightInPlace: break;
    }
    return {};
}

QImage qts(Op op, const QImage &source)
{
    switch (op) {
    case Op::Clockwise: return source.transformed(QTransform().rotate(90));
    case Op::Half: return source.transformed(QTransform().rotate(180));
    case Op::CounterClockwise: return source.transformed(QTransform().rotate(270));
    case Op::UpsideDown: return source.mirrored(false, true);
    case Op::LeftToRight: return source.mirrored(true, false);
    case Op::UpsideDownInPlace: return source.mirrored(false, true);
    case Op::LeftToRightInPlace: return source.mirrored(true, false);
    }
    return {};
}

// A picture of its own for each side of an in-place flip, flipped back and forth, as the capture
// window's picture is when the user flips it again.
struct InPlacePictures {
    QImage ours;
    QImage qts;
};

void flipOursInPlace(Op op, QImage &picture)
{
    if (!Fncts::FlipImgInPlace(picture, upsideDown(op)))
        std::abort();
}

void flipQtsInPlace(Op op, QImage &picture)
{
    const bool vertical = upsideDown(op);
    picture = std::move(picture).mirrored(!vertical, vertical);
}

using Clock = std::chrono::steady_clock;

template <typename Work>
double secondsFor(Work &&work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void turnBench(benchmark::State &state, Op op, int width, int height)
{
    QImage source(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(source.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgba(x & 255, y & 255, (x ^ y) & 255, 255);
    }
    const auto bytes = static_cast<std::size_t>(source.sizeInBytes());
    std::vector<uchar> mapped(bytes);
    std::memcpy(mapped.data(), source.constBits(), bytes);

    // One untimed round first: the C library keeps a freed block of up to 32 MiB and hands it out
    // again already mapped, as it does for a user turning the same capture again, while the very
    // first block of a size is mapped page by page, which on a virtual machine can cost more than
    // the copy itself.
    InPlacePictures own;
    if (inPlace(op))
        own = {source.copy(), source.copy()};
    const auto qtCopy = [&] {
        QImage result = qts(op, source);
        benchmark::DoNotOptimize(result.constBits());
    };
    const auto qtOnce = [&] {
        if (!inPlace(op))
            return qtCopy();
        flipQtsInPlace(op, own.qts);
        benchmark::DoNotOptimize(own.qts.constBits());
    };
    const auto oursOnce = [&] {
        if (!inPlace(op)) {
            QImage result = ours(op, source);
            benchmark::DoNotOptimize(result.constBits());
            return;
        }
        flipOursInPlace(op, own.ours);
        benchmark::DoNotOptimize(own.ours.constBits());
    };
    oursOnce();
    qtOnce();
    if (inPlace(op))
        qtCopy();

    double oursTotal = 0, qtTotal = 0, qtCopyTotal = 0, memcpyTotal = 0, freshTotal = 0;
    bool qtFirst = false;
    for (auto _ : state) {
        // Turn about who goes first, so that neither always finds the other's freed memory.
        if (qtFirst)
            qtTotal += secondsFor(qtOnce);
        const double mine = secondsFor(oursOnce);
        if (!qtFirst)
            qtTotal += secondsFor(qtOnce);
        qtFirst = !qtFirst;
        if (inPlace(op))
            qtCopyTotal += secondsFor(qtCopy);
        memcpyTotal += secondsFor([&] {
            std::memcpy(mapped.data(), source.constBits(), bytes);
            benchmark::ClobberMemory();
        });
        freshTotal += secondsFor([&] {
            QImage copy(width, height, source.format());
            std::memcpy(copy.bits(), source.constBits(), bytes);
            benchmark::DoNotOptimize(copy.constBits());
        });
        oursTotal += mine;
        state.SetIterationTime(mine);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["vs_qt"] = oursTotal / qtTotal;
    if (inPlace(op))
        state.counters["vs_qt_copy"] = oursTotal / qtCopyTotal;
    state.counters["vs_memcpy"] = oursTotal / memcpyTotal;
    state.counters["vs_fresh_copy"] = oursTotal / freshTotal;
    state.counters["qt_ms"] = 1000 * qtTotal / runs;
    state.counters["memcpy_ms"] = 1000 * memcpyTotal / runs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

} // namespace

int main(int argc, char **argv)
{
    const struct {
        int width;
        int height;
    } sizes[] = {{3840, 2160}, {7680, 4320}};
    for (const auto &size : sizes)
        for (const Kind &kind : kinds) {
            const std::string name = std::string(kind.name) + "/" + std::to_string(size.width) + "x"
                                     + std::to_string(size.height);
            benchmark::RegisterBenchmark(name.c_str(), turnBench, kind.op, size.width, size.height)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
