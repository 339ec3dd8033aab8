#include "shared/uri_list.h"

#include <QByteArray>
#include <climits>
#include <unistd.h>

namespace UriList {

QList<QUrl> parse(QByteArrayView list)
{
    QList<QUrl> urls;
    // Lines end with CRLF by the type's rules; a lone LF is met too, and what is left of the CR
    // goes with the spaces around the line.
    const QList<QByteArray> lines = QByteArray(list.data(), list.size()).split('\n');
    for (const QByteArray &line : lines) {
        const QByteArray item = line.trimmed();
        if (item.isEmpty() || item.startsWith('#'))
            continue;
        urls.append(QUrl::fromEncoded(item));
    }
    return urls;
}

QString localPath(const QUrl &url, const QString &thisHost)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return {};
    const QString host = url.host();
    const bool here = host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                      || (!thisHost.isEmpty() && host.compare(thisHost, Qt::CaseInsensitive) == 0);
    const QString path = url.path(QUrl::FullyDecoded);
    if (!here || !path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return {};
    return path;
}

QString thisHostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

} // namespace UriList
