#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A command of a .desktop file, ready to be started without a shell.
struct LaunchCommand {
    QString program;
    QStringList arguments;
    QString workingDirectory; // empty: inherit
};

// The value of a key of the [Desktop Entry] group with the escapes of string values undone
// (\s \n \t \r \\); empty when the group or the key is missing.
QString desktopEntryValue(const QString &fileText, const QString &key);

// The Exec value split into program and arguments by the quoting rules of .desktop files.
// Field codes (%f %U %i...) are dropped, since the program is started without files; "%%" is
// a percent sign. Empty optional for an unbalanced quote or an empty command.
std::optional<QStringList> splitDesktopExec(const QString &exec);

// The command of a .desktop file (its Exec line, and its Path as working folder).
std::optional<LaunchCommand> desktopLaunchCommand(const QString &fileText);

// The program that a command line ends up running: the program itself, or the one that
// "env [VAR=value...]" runs.
QString effectiveProgram(const QStringList &command);

} // namespace platform
