/*
 * Reads, checks and strips the session client id option in a command-line argument list. It
 * handles both the separate form (option, then value) and the joined form (option=value).
 */
#include "platform/session_client.h"

#include <algorithm>

namespace platform {

QString previousClientId(const QStringList &arguments)
{
    const QString option = QString::fromLatin1(ClientIdOption);
    const QString joined = option + QLatin1Char('=');
    // Starts at 1 to pass over the program's name, and the first match wins: {prog,
    // --sm-client-id, abc} gives abc. A trailing option with no value gives nothing, and the
    // search goes on.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == option && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(joined))
            return arguments[i].mid(joined.size());
    }
    return {};
}

bool plausibleClientId(const QString &id)
{
    // Far below the library's own buffer of 1 KB, and well above the longest id a manager makes.
    constexpr qsizetype LongestId = 256;
    // Empty ids and ids of over 256 characters are refused before any character is looked at.
    if (id.isEmpty() || id.size() > LongestId)
        return false;
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'.'
               || c == u'_';
    });
}

QStringList withoutClientId(const QStringList &arguments)
{
    const QString option = QString::fromLatin1(ClientIdOption);
    const QString joined = option + QLatin1Char('=');
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The option and its value go together, and index 0 is always kept: {prog, a,
        // --sm-client-id, x, b} becomes {prog, a, b}.
        if (i > 0 && arguments[i] == option) {
            ++i;
            continue;
        }
        if (i > 0 && arguments[i].startsWith(joined))
            continue;
        kept.append(arguments[i]);
    }
    return kept;
}

} // namespace platform
