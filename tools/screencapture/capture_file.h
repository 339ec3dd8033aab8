#pragma once
#include "options.h"

#include "formats/png_encoder_rows.h"
#include "formats/reason.h"

#include <QRect>
#include <QString>

#include <optional>

// What both halves of the command share: its exit codes and the writing of the capture.
namespace screencapture {

// 0 once the file is written whole; 1 when the user cancelled; 2 for bad arguments; 3 when the
// X server or the file failed.
enum ExitCode { Written = 0, Cancelled = 1, BadArguments = 2, Failed = 3 };

// The options of the command line; nothing, with the reason and the usage said, when they are
// wrong (in English only, for a person: the program never passes wrong options).
std::optional<Options> readArguments(int argc, char **argv);

// Says why on the standard error and gives Failed: the words for a person at a terminal, then the
// reason as a code on a line of its own (Reasons::errorLine), which the program reads and puts
// into the user's language.
int fail(const Reason &why, const QString &words);

// The resolution stamped on a capture of this area of the root window (nothing for the whole
// desktop), in dots per metre: 72 dpi a point, at the ratio of the monitor that held the area
// (the main monitor's for the whole desktop), so a picture of a monitor at twice the density
// says 144 dpi.
int resolutionStamp(const std::optional<QRect> &area);

// Writes the compressed capture to the file, stamped with the resolution: Written, or Failed
// with the reason said.
int written(PngEncoder::Pixels pixels, int dotsPerMeter, const QByteArray &file);

} // namespace screencapture
