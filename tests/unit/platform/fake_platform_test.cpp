// The fakes answer as the real services do, where the real answer can be had without a display:
// what a window test learns from a fake is then what the program meets.
#include "fake_platform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    const auto cancelled = platform::processes().run(QStringLiteral("screencapture"), {QStringLiteral("-s"), file});
    EXPECT_EQ(cancelled.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(file));
    const auto failed = platform::processes().run(QStringLiteral("screencapture"), {file});
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_EQ(failed.errorOutput,
              QStringLiteral("screencapture: cannot write: File too large\nscreencapture: reason SysFileTooBig\n"));
    EXPECT_FALSE(QFileInfo::exists(file));

    const auto written = platform::processes().run(QStringLiteral("screencapture"), {QStringLiteral("-x"), file});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(QImage(file).size(), QSize(64, 48));

    // Where the file cannot be written, no success is claimed.
    const auto refused =
        platform::processes().run(QStringLiteral("screencapture"), {folder.filePath(QStringLiteral("missing/Capt 2.png"))});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.errorOutput.startsWith(QStringLiteral("screencapture: cannot write ")));
    EXPECT_TRUE(refused.errorOutput.endsWith(QStringLiteral("\nscreencapture: reason NoSuchFile\n")))
        << refused.errorOutput.toStdString();

    ASSERT_EQ(fakes.processes.calls.size(), 4);
    EXPECT_EQ(fakes.processes.calls[0].arguments, (QStringList{QStringLiteral("-s"), file}));
}

} // namespace
