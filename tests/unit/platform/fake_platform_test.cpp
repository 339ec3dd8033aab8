// The fakes answer as the real services do, where the real answer can be had without a display:
// what a window test learns from a fake is then what the program meets.
#include "fake_platform.h"
#include "scoped_env.h"

#include "platform/child_relay.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

class FakesAnswerAsTheSystem : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fake_platform_test";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }

    static void TearDownTestSuite() { app.reset(); }

    QTemporaryDir home;
    static std::unique_ptr<QApplication> app;
};

std::unique_ptr<QApplication> FakesAnswerAsTheSystem::app;

TEST_F(FakesAnswerAsTheSystem, AProgramThatDoesNotRunIsNeitherQuitNorBroughtForward)
{
    FakePlatform fakes;
    const auto system = platform::makeSystemApps();
    const QString program = home.filePath(QStringLiteral("nap"));
    for (platform::Apps *apps : {system.get(), &platform::apps()}) {
        SCOPED_TRACE(apps == system.get() ? "system" : "fake");
        EXPECT_FALSE(apps->isRunning(program));
        EXPECT_FALSE(apps->quit(program));
        EXPECT_FALSE(apps->activate(program));
    }
}

// The same user's run of a program on another X display (another session) is none of this
// program's: not running here, and neither quit nor brought forward from here.
TEST_F(FakesAnswerAsTheSystem, AProgramRunOnAnotherDisplayIsNotRunningHere)
{
    const ScopedEnv display("DISPLAY", ":4093"); // no server of that number here: only the environments decide
    const QString program = home.filePath(QStringLiteral("nap"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4094"));
    QProcess elsewhere;
    elsewhere.setProcessEnvironment(environment);
    elsewhere.start(program, {QStringLiteral("60")});
    ASSERT_TRUE(elsewhere.waitForStarted(10000));

    FakePlatform fakes;
    fakes.apps.runningElsewhere.insert(program);
    const auto system = platform::makeSystemApps();
    for (platform::Apps *apps : {system.get(), &platform::apps()}) {
        SCOPED_TRACE(apps == system.get() ? "system" : "fake");
        EXPECT_FALSE(apps->isRunning(program));
        EXPECT_FALSE(apps->quit(program));
        EXPECT_FALSE(apps->activate(program));
    }
    EXPECT_EQ(elsewhere.state(), QProcess::Running);
    EXPECT_TRUE(fakes.apps.runningElsewhere.contains(program));
    elsewhere.kill();
    elsewhere.waitForFinished(10000);
}

// A caller that shows a message on a failure is back in its event loop by then: the failure is
// never reported from inside the call.
TEST_F(FakesAnswerAsTheSystem, DesktopFailuresArriveFromTheEventLoop)
{
    FakePlatform fakes;
    fakes.desktop.succeeds = false;
    const auto system = platform::makeSystemDesktop();
    for (platform::Desktop *desktop : {system.get(), &platform::desktop()}) {
        SCOPED_TRACE(desktop == system.get() ? "system" : "fake");
        bool failed = false;
        desktop->revealFile(home.filePath(QStringLiteral("nothing-here.png")), [&failed] { failed = true; });
        EXPECT_FALSE(failed);
        const QDeadlineTimer deadline(10000);
        while (!failed && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(failed);
    }
}

// The capture run relies on what the screenshot command does: a file on exit 0, none otherwise.
TEST(FakePlatform, ProcessesAnswerAsTheScreenshotCommand)
{
    FakePlatform fakes;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Capt 1.png"));

    fakes.processes.scripted = {FakeProcesses::cancelled(),
                                FakeProcesses::failed(QStringLiteral("cannot write: File too large"),
                                                      Reasons::make(ReasonCode::SysFileTooBig))};
    const auto cancelled =
        platform::processes().run(QStringLiteral("screencapture"), {QStringLiteral("-s"), file}, platform::signalsSoFar());
    EXPECT_EQ(cancelled.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(file));
    const auto failed = platform::processes().run(QStringLiteral("screencapture"), {file}, platform::signalsSoFar());
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_EQ(failed.errorOutput,
              QStringLiteral("screencapture: cannot write: File too large\nscreencapture: reason SysFileTooBig\n"));
    EXPECT_FALSE(QFileInfo::exists(file));

    const auto written =
        platform::processes().run(QStringLiteral("screencapture"), {QStringLiteral("-x"), file}, platform::signalsSoFar());
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(QImage(file).size(), QSize(64, 48));

    // Where the file cannot be written, no success is claimed.
    const auto refused = platform::processes().run(QStringLiteral("screencapture"),
                                                   {folder.filePath(QStringLiteral("missing/Capt 2.png"))},
                                                   platform::signalsSoFar());
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.errorOutput.startsWith(QStringLiteral("screencapture: cannot write ")));
    EXPECT_TRUE(refused.errorOutput.endsWith(QStringLiteral("\nscreencapture: reason NoSuchFile\n")))
        << refused.errorOutput.toStdString();

    ASSERT_EQ(fakes.processes.calls.size(), 4);
    EXPECT_EQ(fakes.processes.calls[0].arguments, (QStringList{QStringLiteral("-s"), file}));

    // A quit signal counted since the run was decided on ends it as the real tool's run ends:
    // given up, no file.
    QFile::remove(file);
    const int armed = platform::signalsSoFar();
    platform::passOnToAwaitedChild(SIGTERM); // nothing is awaited
    const auto ended = platform::processes().run(QStringLiteral("screencapture"), {QStringLiteral("-x"), file}, armed);
    EXPECT_TRUE(ended.endedForQuit);
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
