/*
 * Builds a capture's file name and the screenshot tool's argument list, and turns the tool's exit
 * code and standard error into an ending and a message for the user. Every function here is pure;
 * freeName learns which names are taken only through the caller's callback.
 */
#include "app/capture_command.h"

#include "shared/reason_text.h"
#include "shared/fncts_text.h"
#include "shared/localisation.h"

namespace CaptureCommand {

QString baseName(const QDateTime &when)
{
    QString sql = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    sql.replace(QLatin1Char(':'), QLatin1Char('.'));
    return QStringLiteral("Capt ") + sql;
}

std::optional<QString> freeName(const QString &base, const std::function<bool(const QString &)> &taken)
{
    if (!taken(base))
        return base;
    // At most 26 suffixed names are tried in alphabetical order; with "Capt X" and "Capt Xa"
    // taken, the loop returns "Capt Xb".
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    for (const QChar letter : letters) {
        const QString candidate = base + letter;
        if (!taken(candidate))
            return candidate;
    }
    // The base name is looked at once more: it may have been freed meanwhile.
    if (!taken(base))
        return base;
    return std::nullopt;
}

QString optionWord(const QString &letters, bool soundOn)
{
    // With the sound off, "x" is added to the letters: "sw" gives "-swx", and empty letters give
    // "-x"; only empty letters with the sound on give the empty text.
    const QString all = soundOn ? letters : letters + QLatin1Char('x');
    return all.isEmpty() ? QString() : QLatin1Char('-') + all;
}

bool takesWholeScreen(const QString &letters)
{
    // Any "s" or "w" means a selection or a window; letters with neither, including none at all,
    // count as the whole screen.
    return !letters.contains(QLatin1Char('s')) && !letters.contains(QLatin1Char('w'));
}

QStringList arguments(const QString &letters, bool soundOn, const QString &filePath)
{
    QStringList args;
    const QString word = optionWord(letters, soundOn);
    if (!word.isEmpty())
        args << word;
    args << filePath;
    return args;
}

Ending ending(int exitCode, bool fileThere)
{
    // Exit 1 means cancelled whether or not a file exists; exit 0 counts as written only if the
    // file is there.
    if (exitCode == 0)
        return fileThere ? Ending::Written : Ending::Failed;
    return exitCode == 1 ? Ending::Cancelled : Ending::Failed;
}

std::optional<Reason> failureReason(const QString &errorOutput)
{
    return Reasons::lastErrorLine(errorOutput.toUtf8(), "screencapture", ReasonCode::CaptureNoSense);
}

QString failureMessage(int exitCode, bool fileThere, const QString &errorOutput)
{
    const std::optional<Reason> said = failureReason(errorOutput);
    QString reason;
    // A missing file after exit 0 takes precedence; otherwise the tool's reason is used if it
    // names one, else the generic stopped message.
    if (exitCode == 0 && !fileThere)
        reason = Localisation::Msg_CaptureNoFile();
    else if (said && !said->isNone())
        reason = ReasonText::text(*said);
    else
        reason = Localisation::Msg_CaptureToolStopped();
    const QString text = Localisation::Msg_CaptureFailed();
    // The reason goes between parts 1 and 2 of the localised text, as FracTexte splits it.
    return Fncts::FracTexte(text, 1) + reason + Fncts::FracTexte(text, 2);
}

} // namespace CaptureCommand
