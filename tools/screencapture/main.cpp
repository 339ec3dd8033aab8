// screencapture [-letters] FILE: takes the screen, a dragged rectangle or a clicked window into
// a PNG file. Exit 0 once the file is written whole; 1 when the user cancelled; 2 for bad
// arguments; 3 when the X server or the file failed.
#include "options.h"
#include "picker.h"
#include "screen_ratio.h"
#include "shadow.h"
#include "shutter.h"
#include "x11_screen.h"

#include "shared/png_encoder.h"

#include <QApplication>
#include <QPainter>
#include <QSaveFile>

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

// The resolution stamped on a capture of this area of the root window (nothing for the whole
// desktop), in dots per metre: 72 dpi a point, at the ratio of the monitor that held the area
// (the main monitor's for the whole desktop), so a picture of a monitor at twice the density
// says 144 dpi.
int resolutionStamp(const std::optional<QRect> &area)
{
    return qRound(72.0 * stampRatio(area) / 0.0254);
}

bool writePng(const PngEncoder::Pixels &pixels, const QString &path, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (!PngEncoder::write(pixels, file, &error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

int written(PngEncoder::Pixels pixels, int dotsPerMeter, const Options &options)
{
    if (pixels.compressed.isEmpty())
        return fail(QStringLiteral("cannot encode the capture"));
    pixels.dotsPerMeterX = pixels.dotsPerMeterY = dotsPerMeter;
    QString error;
    if (!writePng(pixels, options.file, error))
        return fail(QStringLiteral("cannot write %1: %2").arg(options.file, error));
    return Written;
}

// The whole screen needs neither widgets nor an application object: the screen is taken and
// compressed on a worker thread while this one reads the monitors for the resolution.
int captureScreen(const Options &options, const X11Screen &screen)
{
    auto taken = std::async(std::launch::async, [&options, &screen]() -> std::optional<PngEncoder::Pixels> {
        // Only encoded, never shown: the encoder reads no alpha from an RGB32 picture.
        QImage capture = screen.grabRoot(X11Screen::TopByte::AsServed);
        if (capture.isNull())
            return std::nullopt;
        if (options.sound)
            startShutter();
        if (options.cursor) {
            if (const auto pointer = screen.pointer()) {
                QPainter painter(&capture);
                painter.drawImage(pointer->topLeft, pointer->image);
            }
        }
        return PngEncoder::compress(capture);
    });
    const int stamp = resolutionStamp(std::nullopt);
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
    if (pointer) {
        QPainter painter(&frozen);
        painter.drawImage(pointer->topLeft, pointer->image);
    }
    QImage capture = frozen.copy(area);
    if (options.mode == Mode::Window && options.shadow)
        capture = withShadow(capture);
    if (options.sound)
        startShutter();
    return written(PngEncoder::compress(capture), resolutionStamp(area), options);
}
