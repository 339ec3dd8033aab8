#include "platform/x_display_name.h"

#include <QRegularExpression>

namespace platform {
namespace {

// The folder in which X servers make their sockets, one per display number.
constexpr QLatin1String ServerSocketPrefix("/tmp/.X11-unix/X");

std::optional<int> number(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// "/tmp/.X11-unix/X1", with or without a screen number after a dot.
std::optional<XServerAddress> socketPathServer(const QString &name)
{
    static const QRegularExpression screenSuffix(QStringLiteral("\\.[0-9]+$"));
    QString path = name;
    path.remove(screenSuffix);
    XServerAddress server;
    if (path.startsWith(ServerSocketPrefix)) {
        if (const auto display = number(QStringView(path).mid(ServerSocketPrefix.size()))) {
            server.display = *display;
            return server;
        }
    }
    server.socketPath = path;
    return server;
}

QString networkHost(QString host)
{
    host = host.toLower();
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // The loopback interface under each of its names.
    if (host.isEmpty() || host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")
        || host == QLatin1String("::1"))
        return QStringLiteral("localhost");
    return host;
}

} // namespace

std::optional<XServerAddress> xServerOf(const QString &displayName)
{
    if (displayName.startsWith(QLatin1Char('/')))
        return socketPathServer(displayName);

    QStringView rest(displayName);
    QStringView protocol;
    if (const qsizetype slash = rest.lastIndexOf(QLatin1Char('/')); slash >= 0) {
        protocol = rest.left(slash);
        rest = rest.mid(slash + 1);
    }
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const QStringView host = rest.left(colon);
    QStringView numbers = rest.mid(colon + 1);
    if (const qsizetype dot = numbers.indexOf(QLatin1Char('.')); dot >= 0) {
        if (!number(numbers.mid(dot + 1)))
            return std::nullopt;
        numbers = numbers.left(dot);
    }
    const auto display = number(numbers);
    if (!display)
        return std::nullopt;

    XServerAddress server;
    server.display = *display;
    const bool localProtocol = protocol.isEmpty() || protocol == QLatin1String("unix")
                               || protocol == QLatin1String("local");
    const bool networkProtocol = protocol == QLatin1String("tcp") || protocol == QLatin1String("inet")
                                 || protocol == QLatin1String("inet6");
    if (!localProtocol && !networkProtocol)
        return std::nullopt;
    // No host, or the host "unix" (the old way of naming the local socket), is the local server;
    // any host named over the network is a network connection, even this machine's.
    if (localProtocol && (host.isEmpty() || host == QLatin1String("unix")))
        return server;
    if (protocol == QLatin1String("unix") || protocol == QLatin1String("local"))
        return std::nullopt; // a local socket on another host
    server.local = false;
    server.host = networkHost(host.toString());
    return server;
}

bool sameXServer(const QString &a, const QString &b)
{
    const auto first = xServerOf(a);
    const auto second = xServerOf(b);
    return first && second && *first == *second;
}

} // namespace platform
