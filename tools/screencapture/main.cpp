// screencapture [-letters] FILE: takes the screen, a dragged rectangle or a clicked window into
// a PNG file. Exit 0 once the file is written whole; 1 when the user cancelled; 2 for bad
// arguments; 3 when the X server or the file failed.
#include "options.h"
#include "picker.h"
#include "screen_ratio.h"
#include "shadow.h"
#include "shutter.h"
#include "x11_screen.h"

#include <QApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <chrono>
#include <cstdio>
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

bool writePng(const QImage &image, const QString &path, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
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
    // The picker must be a real window on that server, whatever platform the caller chose.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);

    if (options.delaySeconds > 0)
        std::this_thread::sleep_for(std::chrono::seconds(options.delaySeconds));

    QImage frozen = screen->grabRoot();
    if (frozen.isNull())
        return fail(QStringLiteral("the X server gave no image of the screen"));
    // The pointer as it stood when the screen was taken, before the picker changes it.
    const auto pointer = options.cursor ? screen->pointer() : std::nullopt;

    QRect area = frozen.rect();
    if (options.mode != Mode::Screen) {
        const auto chosen = pick(frozen, options.mode, *screen);
        if (!chosen)
            return Cancelled;
        area = *chosen;
    }
    if (pointer) {
        QPainter painter(&frozen);
        painter.drawImage(pointer->topLeft, pointer->image);
    }
    QImage capture = frozen.copy(area);
    if (options.mode == Mode::Window && options.shadow)
        capture = withShadow(capture);

    // 72 dpi a point, at the ratio of the monitor that held the area (the main monitor's for
    // the whole desktop): a picture of a monitor at twice the density says 144 dpi.
    const double ratio = stampRatio(options.mode == Mode::Screen ? std::nullopt : std::optional<QRect>(area));
    const double dotsPerMeter = 72.0 * ratio / 0.0254;
    capture.setDotsPerMeterX(qRound(dotsPerMeter));
    capture.setDotsPerMeterY(qRound(dotsPerMeter));

    if (options.sound)
        playShutter();

    QString error;
    if (!writePng(capture, options.file, error))
        return fail(QStringLiteral("cannot write %1: %2").arg(options.file, error));
    return Written;
}
