#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The screenshot command's arguments: `screencapture [-letters] FILE`.
namespace screencapture {

enum class Mode {
    Screen,    // the whole X screen, every monitor
    Selection, // a rectangle dragged on a frozen image of the screen
    Window,    // the window clicked
};

struct Options {
    Mode mode = Mode::Screen;
    bool shadow = true;   // a window capture gets a soft shadow margin
    bool cursor = false;  // the pointer is drawn into the capture
    int delaySeconds = 0; // wait before taking the capture
    bool sound = true;    // the shutter sound
    // The file's name as the command was given it, bytes that need not be text in any encoding.
    QByteArray file;
};

struct Parsed {
    std::optional<Options> options; // nothing when the arguments are wrong
    QString error;                  // why, when they are
};

// The longest delay accepted, one hour.
inline constexpr int MaxDelaySeconds = 3600;

// Takes the arguments after the program's name, as the bytes the command was given. Option words
// start with "-"; "--" ends them, so that a file whose name starts with "-" can be given. Exactly
// one file.
Parsed parseArguments(const QList<QByteArray> &arguments);

// The usage text printed with an argument error.
QString usage();

} // namespace screencapture
