// screencapture [-letters] FILE: takes the screen, a dragged rectangle or a clicked window into
// a PNG file. Exit 0 once the file is written whole; 1 when the user cancelled; 2 for bad
// arguments; 3 when the X server or the file failed.
#include "options.h"
#include "picker.h"
#include "screen_ratio.h"
#include "shadow.h"
#include "shutter.h"
#include "whole_file.h"
#include "x11_screen.h"

#include "shared/png_encoder.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace {

using namespace screencapture;

enum ExitCode { Written = 0, Cancelled = 1, BadArguments = 2, Failed = 3 };

int fail(const QString &why)
{
    std::fprintf(stderr, "screencapture: %s\n", qPrintable(why));
    return Failed;
}

// The part of the screen that the user chooses; nothing when cancelled.
std::optional<QRect> pick(const QImage &frozen, Mode mode, const X11Screen &screen)
{
    Picker picker(frozen, mode, screen);
    QObject::connect(&picker, &Picker::finished, qApp, &QApplication::quit);
    picker.show();
    QApplication::exec();
    return picker.chosen();
}

// Lays the pointer's premultiplied picture over the capture. Done by hand, not with QPainter:
// a painter needs an application object for its font, which the whole-screen path never makes.
void drawPointer(QImage &capture, const PointerImage &pointer)
{
    const QImage source = pointer.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect area = QRect(pointer.topLeft, source.size()).intersected(capture.rect());
    const auto blend = [](quint32 over, quint32 under, quint32 shift) {
        const quint32 alpha = over >> 24;
        const quint32 top = (over >> shift) & 0xFF;
        const quint32 bottom = (under >> shift) & 0xFF;
        const quint32 product = bottom * (255 - alpha) + 128;
        return std::min<quint32>(255, top + ((product + (product >> 8)) >> 8)) << shift;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *from = reinterpret_cast<const quint32 *>(source.constScanLine(y - pointer.topLeft.y()));
        auto *to = reinterpret_cast<quint32 *>(capture.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const quint32 over = from[x - pointer.topLeft.x()];
            const quint32 under = to[x];
            to[x] = 0xFF000000u | blend(over, under, 16) | blend(over, under, 8) | blend(over, under, 0);
        }
    }
}

// The resolution stamped on a capture of this area of the root window (nothing for the whole
// desktop), in dots per metre: 72 dpi a point, at the ratio of the monitor that held the area
// (the main monitor's for the whole desktop), so a picture of a monitor at twice the density
// says 144 dpi.
int resolutionStamp(const std::optional<QRect> &area)
{
    return qRound(72.0 * stampRatio(area) / 0.0254);
}

int written(PngEncoder::Pixels pixels, int dotsPerMeter, const Options &options)
{
    if (pixels.compressed.isEmpty())
        return fail(QStringLiteral("cannot encode the capture"));
    pixels.dotsPerMeterX = pixels.dotsPerMeterY = dotsPerMeter;
    QString error;
    const auto png = [&pixels](QIODevice &device, QString &why) { return PngEncoder::write(pixels, device, &why); };
    if (!writeWholeFile(options.file, png, error))
        return fail(QStringLiteral("cannot write %1: %2").arg(options.file, error));
    return Written;
}

// The whole screen needs neither widgets nor an application object: the screen is taken and
// compressed on a worker thread while this one reads the monitors for the resolution and,
// once the screen is taken, starts the shutter click.
int captureScreen(const Options &options, const X11Screen &screen)
{
    std::promise<bool> grabbed;
    auto taken = std::async(std::launch::async, [&options, &screen, &grabbed]() -> std::optional<PngEncoder::Pixels> {
        // Only encoded, never shown: the encoder reads no alpha from an RGB32 picture.
        QImage capture = screen.grabRoot(X11Screen::TopByte::AsServed);
        grabbed.set_value(!capture.isNull());
        if (capture.isNull())
            return std::nullopt;
        if (options.cursor) {
            if (const auto pointer = screen.pointer())
                drawPointer(capture, *pointer);
        }
        return PngEncoder::compress(capture);
    });
    const int stamp = resolutionStamp(std::nullopt);
    // Started here rather than by the thread that compresses: starting a process holds up the
    // thread that asks for it until the new program is loaded.
    if (grabbed.get_future().get() && options.sound)
        startShutter();
    const auto pixels = taken.get();
    const int code = pixels ? written(*pixels, stamp, options)
                            : fail(QStringLiteral("the X server gave no image of the screen"));
    // The file is complete and renamed: the windowing system's teardown would only add to the
    // time the caller waits, and the system takes back everything this process holds.
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const Parsed parsed = parseArguments(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "screencapture: %s\n%s", qPrintable(parsed.error), qPrintable(usage()));
        return BadArguments;
    }
    const Options &options = *parsed.options;

    auto screen = X11Screen::open();
    if (!screen)
        return fail(QStringLiteral("cannot reach the X server (is DISPLAY set?)"));
    // The application object must reach that same server, whatever platform the caller chose.
    qputenv("QT_QPA_PLATFORM", "xcb");

    if (options.mode == Mode::Screen) {
        if (options.delaySeconds > 0)
            std::this_thread::sleep_for(std::chrono::seconds(options.delaySeconds));
        return captureScreen(options, *screen);
    }

    QApplication application(argc, argv);
    if (options.delaySeconds > 0)
        std::this_thread::sleep_for(std::chrono::seconds(options.delaySeconds));

    QImage frozen = screen->grabRoot();
    if (frozen.isNull())
        return fail(QStringLiteral("the X server gave no image of the screen"));
    // The pointer as it stood when the screen was taken, before the picker changes it.
    const auto pointer = options.cursor ? screen->pointer() : std::nullopt;

    const auto chosen = pick(frozen, options.mode, *screen);
    if (!chosen)
        return Cancelled;
    const QRect area = *chosen;
    if (pointer)
        drawPointer(frozen, *pointer);
    QImage capture = frozen.copy(area);
    if (options.mode == Mode::Window && options.shadow)
        capture = withShadow(capture);
    if (options.sound)
        startShutter();
    return written(PngEncoder::compress(capture), resolutionStamp(area), options);
}
