#include "platform/session_client.h"

#include <gtest/gtest.h>

namespace {

// The client id travels on the restart command line; the program keeps its other arguments.
TEST(SessionClientId, IsReadAndTakenOffTheArguments)
{
    struct Case {
        QStringList arguments;
        QString id;
        QStringList rest;
    };
    const QString program = QStringLiteral("/usr/bin/vantrel");
    const Case cases[] = {
        {{program}, {}, {program}},
        {{program, QStringLiteral("--sm-client-id"), QStringLiteral("10abc")}, QStringLiteral("10abc"), {program}},
        {{program, QStringLiteral("--sm-client-id=10def")}, QStringLiteral("10def"), {program}},
        {{program, QStringLiteral("-x"), QStringLiteral("--sm-client-id"), QStringLiteral("10g"), QStringLiteral("y")},
         QStringLiteral("10g"),
         {program, QStringLiteral("-x"), QStringLiteral("y")}},
        {{program, QStringLiteral("--sm-client-id")}, {}, {program}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(platform::previousClientId(c.arguments), c.id) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(platform::withoutClientId(c.arguments), c.rest) << c.arguments.join(u' ').toStdString();
    }
}

// Without a manager the client is there, not connected, and every answer goes nowhere.
TEST(SessionClientId, NoManagerMeansNoConnection)
{
    const auto client = platform::joinSession(QString(), QString(), {QStringLiteral("/bin/true"), {}, QStringLiteral("/")});
    ASSERT_TRUE(client);
    EXPECT_FALSE(client->connected());
    client->requestInteraction();
    client->interactionDone(false);
    client->saveDone(true);
}

} // namespace
