#include "palette/update_request.h"

#include <QHostAddress>

namespace UpdateRequest {

bool isAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QNetworkRequest make(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

bool isPage(const QVariant &httpStatus, QNetworkReply::NetworkError error)
{
    if (!httpStatus.isValid())
        return false;
    // The server answered: its 4xx and 5xx statuses come back as content and server errors,
    // and the evaluation judges such a page by what it says.
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError
           || (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
           || (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}

QString receivedText(const QString &url, const QByteArray &body)
{
    return url + QLatin1Char('\r') + QString::fromUtf8(body);
}

QString errorText(qint64 code) { return QString::number(code); }

} // namespace UpdateRequest
