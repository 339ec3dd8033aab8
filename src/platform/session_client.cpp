#include "platform/session_client.h"

namespace platform {

QString previousClientId(const QStringList &arguments)
{
    const QString option = QString::fromLatin1(ClientIdOption);
    const QString joined = option + QLatin1Char('=');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == option && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(joined))
            return arguments[i].mid(joined.size());
    }
    return {};
}

QStringList withoutClientId(const QStringList &arguments)
{
    const QString option = QString::fromLatin1(ClientIdOption);
    const QString joined = option + QLatin1Char('=');
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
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
