#pragma once
#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <QVariant>

// The rules of the update check's one GET, kept apart from the palette so that they are
// checked without a network or a display.
namespace UpdateRequest {

// A whole exchange that takes longer than this is given up and reported as a time-out, also
// while the server keeps sending a byte now and then; the request's own transfer time-out, the
// same value, ends a silent one.
inline constexpr int TransferTimeoutMs = 15000;
// The version file is a few lines of text: anything much larger is not it.
inline constexpr qint64 MaxReplyBytes = 1024 * 1024;
inline constexpr int MaxRedirects = 5;

// The version file is fetched over https only. Plain http is accepted for this machine alone
// (a local test server), never for another host.
bool isAllowedAddress(const QUrl &url);
// The GET of the version file: a time-out, and redirects that never leave https.
QNetworkRequest make(const QUrl &url);
// Whether a finished reply is a page to hand to the evaluation. Any HTTP answer counts, error
// statuses included; a transfer that failed, was cut short or was redirected unsafely does not.
bool isPage(const QVariant &httpStatus, QNetworkReply::NetworkError error);
// The text handed to the evaluation after a reply: the address, one CR, the body read as UTF-8.
QString receivedText(const QString &url, const QByteArray &body);
// The text handed to the evaluation after an error: the code in decimal.
QString errorText(qint64 code);

} // namespace UpdateRequest
