#include "palette/update_request.h"

#include <algorithm>

namespace UpdateRequest {

namespace {

// A dotted IPv4 address of the loopback network (127/8), as QUrl writes every IPv4 host.
bool isLoopbackIp4(QStringView host)
{
    const auto parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QStringView part : parts) {
        const bool digits = std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // QUrl writes no leading zero: a part with one is a name that only looks like an address.
        if (!digits || part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.front() == u'0')
            || part.toUInt() > 255)
            return false;
    }
    return parts.front() == u"127";
}

} // namespace

bool isAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    // QUrl has written an address host in its one canonical form (127.1 and 2130706433 as
    // 127.0.0.1, IPv6 compressed and in lower case); a name is not resolved here.
    const QString host = url.host();
    if (host == u"::1")
        return true;
    const QLatin1String mapped("::ffff:");
    return isLoopbackIp4(host.startsWith(mapped) ? QStringView(host).sliced(mapped.size()) : QStringView(host));
}

platform::WebRequest make(const QUrl &url, int deadlineMs)
{
    platform::WebRequest request;
    request.url = url;
    request.maxBytes = MaxReplyBytes;
    request.deadlineMs = deadlineMs;
    request.silenceMs = TransferTimeoutMs;
    request.maxRedirects = MaxRedirects;
    return request;
}

bool isPage(int httpStatus, platform::WebError error)
{
    if (httpStatus == 0)
        return false;
    // The server answered: its 4xx and 5xx statuses come back as content and server errors,
    // and the evaluation judges such a page by what it says.
    using platform::WebError;
    const int code = static_cast<int>(error);
    return error == WebError::NoError
           || (code >= static_cast<int>(WebError::ContentAccessDenied)
               && code <= static_cast<int>(WebError::UnknownContentError))
           || (code >= static_cast<int>(WebError::InternalServerError)
               && code <= static_cast<int>(WebError::UnknownServerError));
}

QString receivedText(const QString &url, const QByteArray &body)
{
    return url + QLatin1Char('\r') + QString::fromUtf8(body);
}

QString errorText(qint64 code) { return QString::number(code); }

} // namespace UpdateRequest
