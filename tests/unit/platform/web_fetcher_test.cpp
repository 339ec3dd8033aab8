// Without its web module (missing, not a library, or a library that is not the module) every
// GET ends as a failed exchange, told later from the event loop, and standard error says why
// once. With it, the module's GET is Qt Network's with the request's limits.
#include "platform/web_fetcher.h"
#include "broken_modules.h"
#include "stderr_capture.h"

#include "network_request.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using platform::WebError;

TEST(WebFetcher, WithoutItsModuleEveryGetFailsAndTheReasonIsToldOnce)
{
    int argc = 1;
    char name[] = "web_fetcher_test";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const auto cases = brokenModules(dir.path(), platform::WebModuleFileName, platform::MakeWebModuleSymbol);
    ASSERT_EQ(cases.size(), 3);
    const QUrl url(QStringLiteral("https://vantrel.example/Vantrel_V.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        platform::WebFetcher fetcher(nullptr, c.path);
        QSignalSpy ends(&fetcher, &platform::WebFetcher::finished);
        StderrCapture said;
        for (int i = 0; i < 3; ++i) {
            fetcher.get(platform::WebRequest{url, 100, 1000, 1000, 0});
            // Told from the event loop, never within the call.
            EXPECT_EQ(ends.size(), i);
            EXPECT_EQ(fetcher.pending(), 1);
            ASSERT_TRUE(ends.wait(5000));
            EXPECT_EQ(fetcher.pending(), 0);
            const auto reply = ends.constLast().constFirst().value<platform::WebReply>();
            EXPECT_EQ(reply.error, WebError::UnknownNetworkError);
            EXPECT_EQ(reply.httpStatus, 0);
            EXPECT_FALSE(reply.timedOut);
            EXPECT_TRUE(reply.content.isEmpty());
        }
        const std::string text = said.text();
        const auto lines = QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const QString &line) { return line.contains(QLatin1String("update check")); }),
                  1)
            << text;
        EXPECT_THAT(text, ::testing::HasSubstr(c.path.toStdString()));
        EXPECT_THAT(text, ::testing::HasSubstr(c.reason));
    }
}

TEST(WebFetcher, TheModulesGetTimesOutAndNeverLeavesHttps)
{
    const platform::WebRequest request{QUrl(QStringLiteral("https://vantrel.example/Vantrel_V.txt")), 1000, 900, 800, 5};
    const QNetworkRequest made = networkRequest(request);
    EXPECT_EQ(made.url(), request.url);
    EXPECT_EQ(made.transferTimeout(), 800);
    EXPECT_EQ(made.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              int(QNetworkRequest::NoLessSafeRedirectPolicy));
    EXPECT_EQ(made.maximumRedirectsAllowed(), 5);
    EXPECT_EQ(made.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(), int(QNetworkRequest::AlwaysNetwork));
}
