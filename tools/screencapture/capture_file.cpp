/*
 * Turns the command line into Options and writes the compressed capture with its resolution stamp.
 * Each failure puts a line for a person on standard error, then the coded reason line through
 * sayReason, so the reason line always comes last. written leaves the reason and the words of a
 * write failure to writeWholeFile.
 */
#include "capture_file.h"

#include "screen_ratio.h"
#include "whole_file.h"

#include <cstdio>

namespace screencapture {

namespace {
void sayReason(const Reason &why) { std::fputs(Reasons::errorLine("screencapture", why).constData(), stderr); }
} // namespace

std::optional<Options> readArguments(int argc, char **argv)
{
    // Bytes, as given: a name that is no text in the locale's encoding is still the file's name.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    Parsed parsed = parseArguments(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "screencapture: %s\n%s", qPrintable(parsed.error), qPrintable(usage()));
        sayReason(Reasons::make(ReasonCode::CaptureBadArguments));
    }
    return parsed.options;
}

int fail(const Reason &why, const QString &words)
{
    std::fprintf(stderr, "screencapture: %s\n", qPrintable(words));
    sayReason(why);
    return Failed;
}

// 72 dpi times the ratio, divided by 0.0254 metres per inch: a ratio of 2 gives 144 / 0.0254 ≈
// 5669.3, rounded to 5669 dots per metre.
int resolutionStamp(const std::optional<QRect> &area) { return qRound(72.0 * stampRatio(area) / 0.0254); }

int written(PngEncoder::Pixels pixels, int dotsPerMeter, const QByteArray &file)
{
    // An empty compressed buffer means encoding failed, and it is reported before any file is
    // touched.
    if (pixels.compressed.isEmpty())
        return fail(Reasons::make(ReasonCode::CaptureNotEncoded), QStringLiteral("cannot encode the capture"));
    pixels.dotsPerMeterX = pixels.dotsPerMeterY = dotsPerMeter;
    Reason why;
    QString error;
    const auto png = [&pixels](QIODevice &device, QString &words) { return PngEncoder::write(pixels, device, &words); };
    if (!writeWholeFile(file, png, why, error)) {
        // The name as its bytes, as other tools print it.
        std::fprintf(stderr, "screencapture: cannot write %s: %s\n", file.constData(), qPrintable(error));
        sayReason(why);
        return Failed;
    }
    return Written;
}

} // namespace screencapture
