/*
 * Checks the update fetch's rules: which addresses may be fetched, the limits a made request
 * carries, which replies count as a page, and the texts handed on for evaluation. isAllowedAddress
 * takes https to any host but plain http only to a literal loopback address. make copies the url
 * and fills in the timeout, size and redirect limits. isPage then judges what came back, and
 * receivedText or errorText words it.
 */
#include "palette/update_request.h"

#include <gtest/gtest.h>

using platform::WebError;
using UpdateRequest::isAllowedAddress;
using UpdateRequest::isPage;

TEST(UpdateRequestAddress, HttpsEverywhereHttpOnlyToThisMachine)
{
    struct Case {
        const char *url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://vantrel.example/Vantrel_V.txt", true},
        {"HTTPS://vantrel.example/Vantrel_V.txt", true},
        {"http://127.0.0.1:8080/Vantrel_V.txt", true},
        {"http://127.5.6.7/Vantrel_V.txt", true},
        {"http://[::1]:8080/Vantrel_V.txt", true},
        // Other ways of writing a loopback address, which QUrl writes in its one form.
        {"http://127.1/Vantrel_V.txt", true},
        {"http://2130706433/Vantrel_V.txt", true},
        {"http://0x7f.1/Vantrel_V.txt", true},
        {"http://127.255.255.255/Vantrel_V.txt", true},
        {"http://[0:0:0:0:0:0:0:1]/Vantrel_V.txt", true},
        {"http://[::FFFF:127.0.0.1]/Vantrel_V.txt", true},
        {"http://[::ffff:7f00:1]/Vantrel_V.txt", true},
        {"http://[::127.0.0.1]/Vantrel_V.txt", false},
        {"http://[::ffff:128.0.0.1]/Vantrel_V.txt", false},
        {"http://[::]/Vantrel_V.txt", false},
        {"http://[::2]/Vantrel_V.txt", false},
        {"http://0.0.0.0/Vantrel_V.txt", false},
        {"http://128.0.0.1/Vantrel_V.txt", false},
        // Names that only look like addresses.
        {"http://127.0.0.08/Vantrel_V.txt", false},
        {"http://127.0.0.256/Vantrel_V.txt", false},
        {"http://127.0.0.1./Vantrel_V.txt", false},
        {"http://127.0.0.1.nip.io/Vantrel_V.txt", false},
        {"http://1.127.0.0.1/Vantrel_V.txt", false},
        {"http://localhost/Vantrel_V.txt", false},
        {"http://vantrel.example/Vantrel_V.txt", false},
        {"http://192.168.1.2/Vantrel_V.txt", false},
        // A name is not resolved here: only a loopback address counts.
        {"http://localhost.evil.example/Vantrel_V.txt", false},
        {"ftp://vantrel.example/Vantrel_V.txt", false},
        {"file:///etc/passwd", false},
        {"https:///no-host", false},
        {"", false},
    };
    // fromLatin1 is enough because every case is ASCII; the empty text gives an empty QUrl, which
    // must fail.
    for (const Case &c : cases)
        EXPECT_EQ(isAllowedAddress(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

TEST(UpdateRequestMake, TimesOutAndIsBounded)
{
    const QUrl url(QStringLiteral("https://vantrel.example/Vantrel_V.txt"));
    const platform::WebRequest request = UpdateRequest::make(url);
    EXPECT_EQ(request.url, url);
    EXPECT_EQ(request.silenceMs, UpdateRequest::TransferTimeoutMs);
    EXPECT_GT(request.silenceMs, 0);
    EXPECT_EQ(request.deadlineMs, UpdateRequest::TransferTimeoutMs);
    EXPECT_EQ(request.maxBytes, UpdateRequest::MaxReplyBytes);
    EXPECT_EQ(request.maxRedirects, UpdateRequest::MaxRedirects);
    // A second argument sets the deadline, here 500 ms in place of TransferTimeoutMs.
    EXPECT_EQ(UpdateRequest::make(url, 500).deadlineMs, 500);
}

TEST(UpdateRequestReply, AnyHttpAnswerIsAPageAFailedTransferIsNot)
{
    const int ok = 200;
    // A status of 0 means no HTTP answer arrived at all.
    const int none = 0;
    // Every status the server sends is a page for the evaluation to judge.
    EXPECT_TRUE(isPage(ok, WebError::NoError));
    EXPECT_TRUE(isPage(404, WebError::ContentNotFoundError));
    EXPECT_TRUE(isPage(403, WebError::ContentAccessDenied));
    EXPECT_TRUE(isPage(500, WebError::InternalServerError));
    EXPECT_TRUE(isPage(503, WebError::ServiceUnavailableError));
    // No answer at all.
    EXPECT_FALSE(isPage(none, WebError::ConnectionRefusedError));
    EXPECT_FALSE(isPage(none, WebError::HostNotFoundError));
    EXPECT_FALSE(isPage(none, WebError::NoError));
    // Headers came, but the body was cut short, too large or redirected to plain http.
    EXPECT_FALSE(isPage(ok, WebError::RemoteHostClosedError));
    EXPECT_FALSE(isPage(ok, WebError::OperationCanceledError));
    EXPECT_FALSE(isPage(ok, WebError::TimeoutError));
    // A redirect status that comes with InsecureRedirectError is no page either, although a status
    // did arrive.
    EXPECT_FALSE(isPage(301, WebError::InsecureRedirectError));
}

TEST(UpdateRequestReply, TextsHandedToTheEvaluation)
{
    // A received text is the address, a carriage return, then the body read as UTF-8, as the third
    // case shows; an empty body leaves the address and the carriage return.
    EXPECT_EQ(UpdateRequest::receivedText(QStringLiteral("https://h/V.txt"), QByteArray("Release Notes\nv.1")),
              QStringLiteral("https://h/V.txt\rRelease Notes\nv.1"));
    EXPECT_EQ(UpdateRequest::receivedText(QStringLiteral("https://h/V.txt"), QByteArray()),
              QStringLiteral("https://h/V.txt\r"));
    EXPECT_EQ(UpdateRequest::receivedText(QStringLiteral("u"), QByteArray("caf\xc3\xa9 \xe2\x80\xa2")),
              QStringLiteral("u\rcafé •"));
    // errorText is the code in decimal with its minus sign kept, and it never holds the carriage
    // return that separates address and body in a received text.
    EXPECT_EQ(UpdateRequest::errorText(1), QStringLiteral("1"));
    EXPECT_EQ(UpdateRequest::errorText(-3), QStringLiteral("-3"));
    EXPECT_FALSE(UpdateRequest::errorText(203).contains(QLatin1Char('\r')));
}
