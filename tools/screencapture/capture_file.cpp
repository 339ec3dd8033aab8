#include "capture_file.h"

#include "screen_ratio.h"
#include "whole_file.h"

#include <cstdio>

namespace screencapture {

std::optional<Options> readArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    Parsed parsed = parseArguments(arguments);
    if (!parsed.options)
        std::fprintf(stderr, "screencapture: %s\n%s", qPrintable(parsed.error), qPrintable(usage()));
    return parsed.options;
}

int fail(const QString &why)
{
    std::fprintf(stderr, "screencapture: %s\n", qPrintable(why));
    return Failed;
}

int resolutionStamp(const std::optional<QRect> &area) { return qRound(72.0 * stampRatio(area) / 0.0254); }

int written(PngEncoder::Pixels pixels, int dotsPerMeter, const QString &file)
{
    if (pixels.compressed.isEmpty())
        return fail(QStringLiteral("cannot encode the capture"));
    pixels.dotsPerMeterX = pixels.dotsPerMeterY = dotsPerMeter;
    QString error;
    const auto png = [&pixels](QIODevice &device, QString &why) { return PngEncoder::write(pixels, device, &why); };
    if (!writeWholeFile(file, png, error))
        return fail(QStringLiteral("cannot write %1: %2").arg(file, error));
    return Written;
}

} // namespace screencapture
