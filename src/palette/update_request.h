#pragma once
#include "platform/web_module.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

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
// The GET of the version file: a time-out, the whole exchange's deadline, the size limit, and
// redirects that never leave https.
platform::WebRequest make(const QUrl &url, int deadlineMs = TransferTimeoutMs);
// Whether a finished reply is a page to hand to the evaluation (httpStatus 0: no HTTP answer).
// Any HTTP answer counts, error statuses included; a transfer that failed, was cut short or was
// redirected unsafely does not.
bool isPage(int httpStatus, platform::WebError error);
// The text handed to the evaluation after a reply: the address, one CR, the body read as UTF-8.
QString receivedText(const QString &url, const QByteArray &body);
// The text handed to the evaluation after an error: the code in decimal.
QString errorText(qint64 code);

} // namespace UpdateRequest
