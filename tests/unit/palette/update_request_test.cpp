#include "palette/update_request.h"

#include <gtest/gtest.h>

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
        {"http://vantrel.example/Vantrel_V.txt", false},
        {"http://192.168.1.2/Vantrel_V.txt", false},
        // A name is not resolved here: only a loopback address counts.
        {"http://localhost.evil.example/Vantrel_V.txt", false},
        {"ftp://vantrel.example/Vantrel_V.txt", false},
        {"file:///etc/passwd", false},
        {"https:///no-host", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isAllowedAddress(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

TEST(UpdateRequestMake, TimesOutAndNeverLeavesHttps)
{
    const QNetworkRequest request = UpdateRequest::make(QUrl(QStringLiteral("https://vantrel.example/Vantrel_V.txt")));
    EXPECT_EQ(request.transferTimeout(), UpdateRequest::TransferTimeoutMs);
    EXPECT_GT(request.transferTimeout(), 0);
    EXPECT_EQ(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              int(QNetworkRequest::NoLessSafeRedirectPolicy));
    EXPECT_EQ(request.maximumRedirectsAllowed(), UpdateRequest::MaxRedirects);
}

TEST(UpdateRequestReply, AnyHttpAnswerIsAPageAFailedTransferIsNot)
{
    const QVariant ok(200);
    const QVariant none;
    // Every status the server sends is a page for the evaluation to judge.
    EXPECT_TRUE(isPage(ok, QNetworkReply::NoError));
    EXPECT_TRUE(isPage(QVariant(404), QNetworkReply::ContentNotFoundError));
    EXPECT_TRUE(isPage(QVariant(403), QNetworkReply::ContentAccessDenied));
    EXPECT_TRUE(isPage(QVariant(500), QNetworkReply::InternalServerError));
    EXPECT_TRUE(isPage(QVariant(503), QNetworkReply::ServiceUnavailableError));
    // No answer at all.
    EXPECT_FALSE(isPage(none, QNetworkReply::ConnectionRefusedError));
    EXPECT_FALSE(isPage(none, QNetworkReply::HostNotFoundError));
    EXPECT_FALSE(isPage(none, QNetworkReply::NoError));
    // Headers came, but the body was cut short, too large or redirected to plain http.
    EXPECT_FALSE(isPage(ok, QNetworkReply::RemoteHostClosedError));
    EXPECT_FALSE(isPage(ok, QNetworkReply::OperationCanceledError));
    EXPECT_FALSE(isPage(ok, QNetworkReply::TimeoutError));
    EXPECT_FALSE(isPage(QVariant(301), QNetworkReply::InsecureRedirectError));
}

TEST(UpdateRequestReply, TextsHandedToTheEvaluation)
{
    EXPECT_EQ(UpdateRequest::receivedText(QStringLiteral("https://h/V.txt"), QByteArray("Release Notes\nv.1")),
              QStringLiteral("https://h/V.txt\rRelease Notes\nv.1"));
    EXPECT_EQ(UpdateRequest::receivedText(QStringLiteral("https://h/V.txt"), QByteArray()),
              QStringLiteral("https://h/V.txt\r"));
    EXPECT_EQ(UpdateRequest::receivedText(QStringLiteral("u"), QByteArray("caf\xc3\xa9 \xe2\x80\xa2")),
              QStringLiteral("u\rcafé •"));
    EXPECT_EQ(UpdateRequest::errorText(1), QStringLiteral("1"));
    EXPECT_EQ(UpdateRequest::errorText(-3), QStringLiteral("-3"));
    EXPECT_FALSE(UpdateRequest::errorText(203).contains(QLatin1Char('\r')));
}
