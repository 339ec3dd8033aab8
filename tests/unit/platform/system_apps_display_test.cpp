// The real Apps service tells a program run on this program's X display from the same user's run
// of it on another display (another session, a remote desktop), by the display each process was
// started on.
#include "platform/services.h"
#include "scoped_env.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A display number that no server here has: the window check finds no server, so only the
// processes' own environments decide.
constexpr char OwnDisplay[] = ":4093";

class SystemAppsDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath("magnifier");
        ASSERT_TRUE(QFile::copy("/bin/sleep", program));
        ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner));
    }
    const ScopedEnv display_{"DISPLAY", OwnDisplay};
    QTemporaryDir dir;
    QString program; // a private copy of sleep: no other process runs it
};

struct Case {
    std::optional<const char *> display; // the DISPLAY the process starts with; none: unset
    bool here;
};

} // namespace

TEST_F(SystemAppsDisplay, OnlyARunOnThisDisplayIsRunningAndIsQuit)
{
    const Case cases[] = {
        {":4093", true},
        {":4093.0", true},
        {"unix:4093", true},
        {":4094", false},          // another session's display
        {"localhost:4093", false}, // a network display of that number: maybe a forwarding
        {"", false},
        {std::nullopt, false},
    };
    const auto apps = platform::makeSystemApps();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.display.value_or("(no DISPLAY)"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        if (c.display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(*c.display));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("60")});
        ASSERT_TRUE(process.waitForStarted(10000));

        EXPECT_EQ(apps->isRunning(program), c.here);
        EXPECT_FALSE(apps->activate(program)); // no window anywhere to bring forward
        // With no window to ask, the run on this display is terminated; another one is left alone.
        EXPECT_EQ(apps->quit(program), c.here);
        if (c.here) {
            EXPECT_TRUE(process.waitForFinished(10000));
        } else {
            EXPECT_EQ(process.state(), QProcess::Running);
            process.kill();
            process.waitForFinished(10000);
        }
    }
}
