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

// What session managers make passes; what would overrun the session library, or could be a
// path or a word of a shell, does not.
TEST(SessionClientId, OnlyPlausibleIdsPass)
{
    struct Case {
        QString id;
        bool plausible;
    };
    const Case cases[] = {
        {QStringLiteral("10abc"), true},
        // The library's own: a version digit, the address in hex, the time, the pid, a sequence.
        {QStringLiteral("1c0a80101000170000000000000123450001"), true},
        {QStringLiteral("16fe800000000000000000000000000001000170000000000000123450001"), true},
        // The library's own with a UUID.
        {QStringLiteral("2b3b1d0f2-6f0e-4c39-9d7a-0e9f6d7c2a11"), true},
        {QStringLiteral("10d2c3.desktop_session-1"), true},
        {QString(256, u'a'), true},
        {QString(257, u'a'), false},
        {QStringLiteral("1") + QString(1199, u'f'), false},
        {QString(), false},
        {QStringLiteral("1abc/../x"), false},
        {QStringLiteral("1abc def"), false},
        {QStringLiteral("1abc;rm"), false},
        {QStringLiteral("1abc\n2"), false},
        {QStringLiteral("1abc") + QChar(0x00e9), false},
        {QStringLiteral("1abc") + QChar(0), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::plausibleClientId(c.id), c.plausible) << c.id.left(40).toStdString();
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
