// screencapture-picker: the interactive half of the screenshot command, which starts it for a
// dragged rectangle or a clicked window with the command's own arguments. It alone loads the
// widgets; the command takes the whole screen without them.
#include "capture_file.h"
#include "ending_signals.h"
#include "picker.h"
#include "shadow.h"
#include "shutter.h"
#include "x11_screen.h"

#include "formats/png_encoder.h"

#include <QApplication>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using namespace screencapture;

struct Picked {
    std::optional<QRect> area; // nothing when cancelled or failed
    std::optional<Picker::Failure> failure;
};

// The part of the screen that the user chooses.
Picked pick(const QImage &frozen, Mode mode, const X11Screen &screen)
{
    Picker picker(frozen, mode, screen);
    QObject::connect(&picker, &Picker::finished, qApp, &QApplication::quit);
    picker.show();
    QApplication::exec();
    return {picker.chosen(), picker.failure()};
}

} // namespace

int main(int argc, char **argv)
{
    // As in the command, for a picker started on its own.
    std::signal(SIGXFSZ, SIG_IGN);
    // Before QApplication starts its threads, which then hold them as well: taken by any of
    // those, a signal would end the picker before its temporary file could go.
    takeEndingSignals();
    const auto options = readArguments(argc, argv);
    if (!options)
        return BadArguments;
    auto screen = X11Screen::open();
    if (!screen)
        return fail(Reasons::make(ReasonCode::CaptureNoXServer),
                    QStringLiteral("cannot reach the X server (is DISPLAY set?)"));
    // The application object must reach that same server, whatever platform the caller chose.
    qputenv("QT_QPA_PLATFORM", "xcb");

    // The capture is stamped with the desktop's scaling, which the picker's own windows do
    // without.
    std::optional<WithoutScaling> unscaled(std::in_place);
    // A picker that lives for one capture is no member of the session, whose address it inherits.
    QCoreApplication::setAttribute(Qt::AA_DisableSessionManager);
    QApplication application(argc, argv);
    unscaled.reset();
    if (options->delaySeconds > 0)
        std::this_thread::sleep_for(std::chrono::seconds(options->delaySeconds));

    QImage frozen = screen->grabRoot();
    if (frozen.isNull())
        return fail(Reasons::make(ReasonCode::CaptureNoScreenImage),
                    QStringLiteral("the X server gave no image of the screen"));
    // The pointer as it stood when the screen was taken, before the picker changes it.
    const auto pointer = options->cursor ? screen->pointer() : std::nullopt;

    const Picked chosen = pick(frozen, options->mode, *screen);
    if (chosen.failure)
        return fail(chosen.failure->why, chosen.failure->words);
    if (!chosen.area)
        return Cancelled;
    const QRect area = *chosen.area;
    if (pointer) {
        const Words words{reinterpret_cast<std::uint32_t *>(frozen.bits()), frozen.width(), frozen.height(),
                          frozen.bytesPerLine() / 4, nullptr};
        drawPointer(words, *pointer);
    }
    QImage capture = frozen.copy(area);
    if (options->mode == Mode::Window && options->shadow)
        capture = withShadow(capture);
    const int code = written(PngEncoder::compress(capture), resolutionStamp(area), options->file);
    // Once the file is in place, as for the whole screen.
    if (code == Written && options->sound)
        startShutter();
    return code;
}
