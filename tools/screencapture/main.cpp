// screencapture [-letters] FILE: takes the screen, a dragged rectangle or a clicked window into
// a PNG file. Exit 0 once the file is written whole; 1 when the user cancelled; 2 for bad
// arguments; 3 when the X server or the file failed.
//
// This program takes the whole screen with xcb, zlib and Qt's core library alone: loading the
// GUI and widget libraries took longer than the rest of a capture. A rectangle or a window is
// chosen by screencapture-picker, installed beside it, which this program becomes.
#include "capture_file.h"
#include "ending_signals.h"
#include "shutter.h"
#include "sibling_program.h"
#include "x11_grab.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace {

using namespace screencapture;

// The screen is taken and compressed on a worker thread while this one reads the monitors for
// the resolution. The shutter click starts once the file is in place: its helper and the sound
// server would otherwise take processor time from the compression, and on a busy machine that
// delayed the file by more than the click is worth. It still sounds as the capture appears.
int captureScreen(const Options &options, xcb_connection_t *connection, int screenNumber)
{
    auto taken = std::async(std::launch::async, [&]() -> std::optional<PngEncoder::Pixels> {
        // Only encoded, never shown: the encoder reads no alpha from these words.
        const auto capture = grabRootWords(connection, screenNumber, TopByte::AsServed);
        if (!capture)
            return std::nullopt;
        if (options.cursor) {
            if (const auto pointer = pointerWords(connection))
                drawPointer(*capture, *pointer);
        }
        const auto *bits = reinterpret_cast<const unsigned char *>(capture->data);
        const std::ptrdiff_t stride = capture->stride * 4;
        return PngEncoder::compress(PngEncoder::Rows{bits, stride, capture->width, capture->height,
                                                     PngEncoder::opaqueLayout(bits, stride, capture->width,
                                                                              capture->height)});
    });
    const int stamp = resolutionStamp(std::nullopt);
    const auto pixels = taken.get();
    const int code = pixels ? written(*pixels, stamp, options.file)
                            : fail(Reasons::make(ReasonCode::CaptureNoScreenImage),
                                   QStringLiteral("the X server gave no image of the screen"));
    if (code == Written && options.sound)
        startShutter();
    // The file is complete and renamed: tearing down would only add to the time the caller
    // waits, and the system takes back everything this process holds.
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace

int main(int argc, char **argv)
{
    // A write past the file-size limit (ulimit -f) then fails with its reason, told like any
    // other, and the temporary file goes, instead of the signal ending the command mid-write.
    // Kept across the exec into the picker.
    std::signal(SIGXFSZ, SIG_IGN);
    // Before the worker thread, which then holds them too.
    takeEndingSignals();
    const auto options = readArguments(argc, argv);
    if (!options)
        return BadArguments;
    if (options->mode != Mode::Screen) {
        const std::string picker = siblingProgram("screencapture-picker");
        // The picker takes them itself, first thing; until then they end it as usual, before any
        // file is made.
        pthread_sigmask(SIG_SETMASK, &maskBeforeEndingSignals(), nullptr);
        execv(picker.c_str(), argv);
        const QString path = QString::fromStdString(picker);
        return fail(Reasons::make(ReasonCode::CapturePickerNotStarted, path),
                    QStringLiteral("cannot start %1: %2").arg(path, Reasons::systemWords(errno)));
    }
    int screenNumber = 0;
    const XcbConnection connection = connectX(screenNumber);
    if (!connection)
        return fail(Reasons::make(ReasonCode::CaptureNoXServer),
                    QStringLiteral("cannot reach the X server (is DISPLAY set?)"));
    if (options->delaySeconds > 0)
        std::this_thread::sleep_for(std::chrono::seconds(options->delaySeconds));
    return captureScreen(*options, connection.get(), screenNumber);
}
