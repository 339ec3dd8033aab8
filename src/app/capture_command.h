#pragma once
#include "formats/reason.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The pure parts of a screen capture: the file's name, the screenshot tool's arguments and
// what its ending means.
namespace CaptureCommand {

// "Capt " + the date and time in SQL form with "." for ":" ("Capt 2018-06-30 14.05.09").
QString baseName(const QDateTime &when);

// The first free name among the base name and the base name followed by "a" to "z", where
// `taken(name)` tells whether "<name>.png" exists; nothing when every one is taken.
std::optional<QString> freeName(const QString &base, const std::function<bool(const QString &)> &taken);

// The option word handed to the tool: the letters plus "x" when the capture sound is off,
// preceded by "-"; empty when there are no letters at all.
QString optionWord(const QString &letters, bool soundOn);

// Whether the letters ask for the whole screen (with or without the pointer, at once or after a
// delay) rather than a selection or a window, whose size only the user decides.
bool takesWholeScreen(const QString &letters);

// The tool's argument list: the option word when there is one, then the file's path as one
// argument (never through a shell).
QStringList arguments(const QString &letters, bool soundOn, const QString &filePath);

// How a run of the tool ended. It exits 0 once the file is written whole and 1 when the user
// cancelled; any other code is a failure, and so is an exit 0 that left no file behind.
enum class Ending { Written, Cancelled, Failed };
Ending ending(int exitCode, bool fileThere);

// The tool's own reason for a failure, from its standard error (Reasons::errorLine), beside its
// words for a person and the warnings of the libraries it loads: CaptureNoSense for a line the
// program cannot read; nothing when it gave none (it crashed, or it is a tool without codes).
std::optional<Reason> failureReason(const QString &errorOutput);

// What the user is told about a failed run, in the user's language, with the tool's reason put
// into it; never the tool's own words.
QString failureMessage(int exitCode, bool fileThere, const QString &errorOutput);

} // namespace CaptureCommand
