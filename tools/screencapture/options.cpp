/*
 * Parses the command's words. Each word that starts with "-" and is longer than that is a run of
 * option letters, which readWord reads one at a time. After "--", every word is a file. The mode
 * letters s, i and w are only gathered during the scan. They become a Mode at the end, after the
 * file count and the s-with-w check, so their order on the line does not matter. The first error
 * ends parsing with no options.
 */
#include "options.h"

namespace screencapture {
namespace {

Parsed failure(const QString &why) { return Parsed{std::nullopt, why}; }

// The mode letters are only recorded here, because w overrides i and conflicts with s, which can
// be judged only after every word has been read.
struct Letters {
    bool s = false, i = false, w = false;
};

// Reads one option word (without its "-"); empty result when it is fine.
QString readWord(const QByteArray &word, Options &options, Letters &letters)
{
    for (qsizetype at = 0; at < word.size(); ++at) {
        const char letter = word.at(at);
        switch (letter) {
        case 's': letters.s = true; break;
        case 'i': letters.i = true; break;
        case 'w': letters.w = true; break;
        case 'o': options.shadow = false; break;
        case 'C': options.cursor = true; break;
        case 'x': options.sound = false; break;
        case 'T': {
            // The digits run from just after T up to the first non-digit. In "T10C", "10" is read
            // and the loop goes on at 'C'.
            qsizetype end = at + 1;
            while (end < word.size() && word.at(end) >= '0' && word.at(end) <= '9')
                ++end;
            if (end == at + 1)
                return QStringLiteral("T needs a number of seconds");
            // More digits than an hour takes are refused before they can overflow.
            const QByteArray digits = word.mid(at + 1, end - at - 1);
            bool ok = false;
            // Up to five digits always fit an int. "99999" is parsed and then refused as over the
            // maximum. Six digits are refused whatever their value, so "000005" is refused too.
            const int seconds = digits.size() <= 5 ? digits.toInt(&ok) : -1;
            if (!ok || seconds > MaxDelaySeconds)
                return QStringLiteral("the delay is at most %1 seconds").arg(MaxDelaySeconds);
            options.delaySeconds = seconds;
            // The loop's ++at then lands on the first letter after the digits.
            at = end - 1;
            break;
        }
        default: return QStringLiteral("unknown option letter '%1'").arg(QString::fromLocal8Bit(word.mid(at, 1)));
        }
    }
    return {};
}

} // namespace

Parsed parseArguments(const QList<QByteArray> &arguments)
{
    Options options;
    Letters letters;
    QList<QByteArray> files;
    bool optionsEnded = false;
    for (const QByteArray &argument : arguments) {
        // Only the first "--" ends the options; a later "--" is taken as a file name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith('-') && argument.size() > 1) {
            const QString error = readWord(argument.mid(1), options, letters);
            if (!error.isEmpty())
                return failure(error);
        } else {
            files.append(argument);
        }
    }
    if (files.isEmpty())
        return failure(QStringLiteral("no file given"));
    if (files.size() > 1)
        return failure(QStringLiteral("one file only"));
    // An empty argument counts as a file, so with another file present the count error is reported
    // first.
    if (files.front().isEmpty())
        return failure(QStringLiteral("the file name is empty"));
    if (letters.s && letters.w)
        return failure(QStringLiteral("s and w cannot be combined"));
    options.file = files.front();
    // w wins over i, so "-iw" picks a window; s or i alone picks a rectangle; no mode letter
    // leaves Screen.
    if (letters.w)
        options.mode = Mode::Window;
    else if (letters.s || letters.i)
        options.mode = Mode::Selection;
    return Parsed{options, {}};
}

QString usage()
{
    return QStringLiteral("usage: screencapture [-letters] FILE\n"
                          "  (no letters)  the whole screen, every monitor\n"
                          "  s             drag a rectangle on a frozen image of the screen\n"
                          "  i             interactive: a rectangle, or with w a window\n"
                          "  w             click a window\n"
                          "  o             no shadow around a window\n"
                          "  C             include the pointer\n"
                          "  T<seconds>    wait before taking the capture (at most 3600)\n"
                          "  x             no shutter sound\n"
                          "Esc or a right click cancels. The capture is written as PNG.\n");
}

} // namespace screencapture
