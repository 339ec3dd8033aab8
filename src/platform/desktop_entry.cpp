/*
 * Reads the text of a .desktop file and turns its Exec line into a program and arguments that can
 * be started without a shell. desktopEntryValue finds a key inside the [Desktop Entry] group and
 * undoes the string escapes. splitDesktopExec then splits that value by the Exec quoting rules and
 * drops field codes. desktopLaunchCommand chains the two and adds the Path key as working folder,
 * and effectiveProgram looks past a leading env to the program it runs.
 */
#include "platform/desktop_entry.h"

#include <QFileInfo>

namespace platform {
namespace {

QString unescapeString(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash that is the last character has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // Consumes the escaped character, so "a\sb" gives "a b".
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default:
            // Keeping both characters leaves, for example, a backslash-quote pair for
            // splitDesktopExec to read as an escaped quote.
            out += c;
            out += next;
            break; // unknown escapes are kept for the Exec quoting rules
        }
    }
    return out;
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

bool isQuotedEscape(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\');
}

} // namespace

QString desktopEntryValue(const QString &fileText, const QString &key)
{
    bool inEntryGroup = false;
    const QStringList lines = fileText.split(QLatin1Char('\n'));
    // Taken by value so that trimming can reassign it.
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any group header switches the state, and only this exact header turns reading on, so
            // keys of every later group are ignored.
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntryGroup)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' or with an empty key; the key is trimmed and compared
        // case-sensitively, so "Exec = foo" matches "Exec".
        if (equals <= 0 || line.left(equals).trimmed() != key)
            continue;
        // The first match wins and later duplicates are ignored; a missing key and an empty value
        // both give an empty string.
        return unescapeString(line.mid(equals + 1).trimmed());
    }
    return {};
}

std::optional<QStringList> splitDesktopExec(const QString &exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false; // something (even an empty pair of quotes) has started an argument
    bool inQuotes = false;
    // Appends only when something started the argument, so runs of blanks add nothing while a bare
    // pair of quotes adds an empty argument.
    const auto finish = [&] {
        if (inArgument)
            arguments.append(current);
        current.clear();
        inArgument = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        const bool hasNext = i + 1 < exec.size();
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('\\') && hasNext && isQuotedEscape(exec[i + 1])) {
                current += exec[++i];
            } else if (c == QLatin1Char('%') && hasNext) {
                if (exec[++i] == QLatin1Char('%'))
                    current += QLatin1Char('%');
            } else {
                current += c;
            }
        } else if (isBlank(c)) {
            // Example: "foo %f" gives ["foo"], because the blank ends "foo" and the lone "%f"
            // never sets inArgument; "a%fb" gives ["ab"].
            finish();
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            inArgument = true;
        } else if (c == QLatin1Char('%') && hasNext) {
            // A field code alone is no argument at all; inside a word it simply vanishes.
            if (exec[++i] == QLatin1Char('%')) {
                current += QLatin1Char('%');
                inArgument = true;
            }
        } else {
            current += c;
            inArgument = true;
        }
    }
    // An unclosed quote rejects the whole line, not just its last argument.
    if (inQuotes)
        return std::nullopt;
    finish();
    // Rejects an empty Exec and an empty program such as a bare pair of quotes, which gives [""].
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return std::nullopt;
    return arguments;
}

std::optional<LaunchCommand> desktopLaunchCommand(const QString &fileText)
{
    // A missing Exec key gives an empty string, which splits into nothing and so into nullopt.
    const auto command = splitDesktopExec(desktopEntryValue(fileText, QStringLiteral("Exec")));
    if (!command)
        return std::nullopt;
    // Path is unescaped like any string value; when it is missing, it is empty.
    return LaunchCommand{command->first(), command->mid(1), desktopEntryValue(fileText, QStringLiteral("Path"))};
}

QString effectiveProgram(const QStringList &command)
{
    if (command.isEmpty())
        return {};
    // Compares only the file name, so "/usr/bin/env" counts as env too.
    if (QFileInfo(command.first()).fileName() != QLatin1String("env"))
        return command.first();
    for (qsizetype i = 1; i < command.size(); ++i) {
        const QString &word = command[i];
        // These options take their value as the next word, so "env -u VAR prog" gives "prog" and
        // not "VAR"; forms like "--unset=VAR" contain '=' and are skipped below.
        if (word == QLatin1String("-u") || word == QLatin1String("--unset") || word == QLatin1String("-C")
            || word == QLatin1String("--chdir"))
            ++i; // an option followed by its value
        else if (!word.contains(QLatin1Char('=')) && !word.startsWith(QLatin1Char('-')))
            return word;
    }
    // With only assignments and options after env, for example "env FOO=1", env itself is the
    // program.
    return command.first();
}

} // namespace platform
