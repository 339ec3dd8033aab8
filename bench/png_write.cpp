// PNG writing of a 3840x2160 capture: the shared encoder against Qt's own PNG writer (what the
// program used before) on the same picture, interleaved in the same iterations. The picture is
// VANTREL_BENCH_PICTURE when set (bench/png_write.sh passes a busy screen picture), else a
// synthetic screen-like one. Counters:
//   vs_qt           our time / Qt's writer at its default settings
//   bytes           size of our file
//   vs_qt_bytes     our size / Qt's
//   vs_reference    our size / VANTREL_BENCH_REFERENCE_BYTES (the script's ImageMagick file)
#include "formats/png_encoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

namespace {

QImage synthetic()
{
    QImage image(3840, 2160, QImage::Format_RGB32);
    quint32 noise = 1;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1103515245u + 12345u;
            line[x] = x < 1920 ? ((y / 14 + x / 7) % 5 == 0 ? qRgb(20, 20, 20) : qRgb(250, 250, 250))
                               : qRgb((x + (noise >> 28)) & 0xFF, (y + (noise >> 29)) & 0xFF, 128);
        }
    }
    return image;
}

const QImage &picture()
{
    static const QImage image = [] {
        const char *path = std::getenv("VANTREL_BENCH_PICTURE");
        QImage read = path ? QImage(QString::fromLocal8Bit(path)) : QImage();
        return read.isNull() ? synthetic() : read.convertToFormat(QImage::Format_RGB32);
    }();
    return image;
}

template <typename Write>
double timed(Write write, qint64 &bytes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto start = std::chrono::steady_clock::now();
    write(buffer);
    const auto end = std::chrono::steady_clock::now();
    bytes = buffer.size();
    return std::chrono::duration<double>(end - start).count();
}

void BM_PngWrite(benchmark::State &state)
{
    const QImage &image = picture();
    double ours = 0, qt = 0;
    qint64 ourBytes = 0, qtBytes = 0;
    for (auto _ : state) {
        const double t = timed([&](QBuffer &b) { PngEncoder::write(image, b); }, ourBytes);
        state.SetIterationTime(t);
        ours += t;
        qt += timed([&](QBuffer &b) { QImageWriter(&b, "png").write(image); }, qtBytes);
    }
    state.counters["vs_qt"] = ours / qt;
    state.counters["bytes"] = double(ourBytes);
    state.counters["vs_qt_bytes"] = double(ourBytes) / double(qtBytes);
    if (const char *reference = std::getenv("VANTREL_BENCH_REFERENCE_BYTES"))
        state.counters["vs_reference"] = double(ourBytes) / std::atof(reference);
}
BENCHMARK(BM_PngWrite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
