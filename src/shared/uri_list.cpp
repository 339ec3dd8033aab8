#include "shared/uri_list.h"

#include <QByteArray>
#include <QFile>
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

QByteArray localNativePath(const QUrl &url, const QString &thisHost)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return {};
    const QString host = url.host();
    const bool here = host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                      || (!thisHost.isEmpty() && host.compare(thisHost, Qt::CaseInsensitive) == 0);
    if (!here)
        return {};
    // The escapes are the bytes of the file's name, in whatever encoding its file system holds
    // them (file managers escape the raw bytes). They are read one name of the path at a time: an
    // escaped "/" inside a name is a byte no name can hold, not a separator, so such a URL names
    // no file rather than another one; likewise a NUL.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    if (!encoded.startsWith('/'))
        return {};
    QList<QByteArray> names = encoded.split('/');
    for (QByteArray &name : names) {
        name = QByteArray::fromPercentEncoding(name);
        if (name.contains('/') || name.contains('\0'))
            return {};
    }
    return names.join('/');
}

QString localPath(const QUrl &url, const QString &thisHost)
{
    // Mapped to a name as every other file name is.
    const QByteArray native = localNativePath(url, thisHost);
    const QString path = QFile::decodeName(native);
    // Bytes that this mapping cannot spell would come back as other bytes: that path would name
    // another file, or none, never this one.
    if (QFile::encodeName(path) != native)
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
