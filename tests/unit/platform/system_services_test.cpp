// The real services on the offscreen platform: what works without a display, an audio device
// or a window manager, and that nothing crashes or blocks there.
#include "platform/child_relay.h"
#include "platform/process_match.h"
#include "platform/services.h"
#include "platform/sound_module.h"
#include "platform/sound_voices.h"
#include "broken_modules.h"
#include "stderr_capture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

#include <csignal>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace {

class SystemServices : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", home->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(home->path()).filePath(".config").toUtf8());
        static int argc = 1;
        static char name[] = "system_services_test";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }

    static void TearDownTestSuite()
    {
        app.reset();
        home.reset();
    }

    // Waits for a condition that another process brings about, running the event loop meanwhile.
    template <typename Condition>
    static bool eventually(Condition condition)
    {
        QDeadlineTimer deadline(10000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        return true;
    }

    // Waits until every opener that the desktop service started has ended and its end has been
    // handled: a failure, had there been one, is then already reported.
    static bool openersEnded()
    {
        const bool ended = eventually([] {
            const auto openers = QCoreApplication::instance()->findChildren<QProcess *>();
            return std::none_of(openers.begin(), openers.end(),
                                [](const QProcess *opener) { return opener->state() != QProcess::NotRunning; });
        });
        QCoreApplication::processEvents(); // the report is a queued call
        return ended;
    }

    static std::unique_ptr<QTemporaryDir> home;
    static std::unique_ptr<QApplication> app;
};

std::unique_ptr<QTemporaryDir> SystemServices::home;
std::unique_ptr<QApplication> SystemServices::app;


// The sound module's audio objects, which the application object owns.
QList<QSoundEffect *> soundEffects(const QApplication &app)
{
    return app.findChildren<QSoundEffect *>(Qt::FindDirectChildrenOnly);
}

const char *const SoundsOff = "sounds are off";

} // namespace

TEST_F(SystemServices, ProcessesGiveTheExitCodeOrMinusOne)
{
    const auto processes = platform::makeSystemProcesses();
    EXPECT_EQ(processes->run("/bin/true", {}, platform::signalsSoFar()).exitCode, 0);
    EXPECT_EQ(processes->run("/bin/false", {}, platform::signalsSoFar()).exitCode, 1);
    EXPECT_EQ(processes->run("/bin/sh", {"-c", "exit 7"}, platform::signalsSoFar()).exitCode, 7);
    EXPECT_EQ(processes->run(home->filePath("no-such-program"), {}, platform::signalsSoFar()).exitCode, -1);
    EXPECT_EQ(processes->run("/bin/sh", {"-c", "kill -SEGV $$"}, platform::signalsSoFar()).exitCode, -1); // crashed
    // Arguments reach the program as they are, with no shell to read them.
    EXPECT_EQ(processes->run("/usr/bin/test", {"a b; exit 3", "=", "a b; exit 3"}, platform::signalsSoFar()).exitCode, 0);
}

TEST_F(SystemServices, ProcessesGiveWhatTheProgramSaidOnItsStandardError)
{
    const auto processes = platform::makeSystemProcesses();
    const auto failed = processes->run("/bin/sh", {"-c", "echo 'tool: cannot write x: File too large' >&2; exit 3"},
                                       platform::signalsSoFar());
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_EQ(failed.errorOutput, QStringLiteral("tool: cannot write x: File too large\n"));
    EXPECT_EQ(processes->run("/bin/true", {}, platform::signalsSoFar()).errorOutput, QString());

    // A helper that the program leaves behind keeps its standard error open; the run still ends
    // with the program (a wait for the helper would hold this test until ctest stops it).
    const QString helperPid = home->filePath("helper.pid");
    const auto left =
        processes->run("/bin/sh", {"-c", QStringLiteral("echo before >&2; sleep 120 & echo $! >\"$0\"; exit 0"), helperPid},
                       platform::signalsSoFar());
    EXPECT_EQ(left.exitCode, 0);
    EXPECT_EQ(left.errorOutput, QStringLiteral("before\n"));
    QFile pidFile(helperPid);
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t helper = static_cast<pid_t>(pidFile.readAll().trimmed().toInt());
    ASSERT_GT(helper, 0);
    kill(helper, SIGTERM);
}

// A termination signal that reaches the program while it waits for another program is passed on
// to that one: the wait ends at once, not when the other program is done.
TEST_F(SystemServices, ASignalPassedOnEndsTheRunBeingWaitedFor)
{
    const auto processes = platform::makeSystemProcesses();
    std::atomic<bool> passedOn = false;
    std::thread signaller([&passedOn] {
        // Once the run has started its program (a child of this process), the signal comes.
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            for (const platform::ProcessEntry &entry : platform::userProcesses()) {
                if (entry.parent == ::getpid() && QFileInfo(entry.executable).fileName() == QLatin1String("sleep")) {
                    platform::passOnToAwaitedChild(SIGTERM);
                    passedOn = true;
                    return;
                }
            }
            QThread::msleep(10);
        }
    });
    const auto ended = processes->run("/bin/sleep", {"60"}, platform::signalsSoFar());
    EXPECT_EQ(ended.exitCode, -1); // ended by the signal, not after its minute
    EXPECT_TRUE(ended.endedForQuit);
    signaller.join();
    EXPECT_TRUE(passedOn);
    // Nothing is waited for any more: a later signal goes nowhere.
    platform::passOnToAwaitedChild(SIGTERM);
    const auto next = processes->run("/bin/true", {}, platform::signalsSoFar());
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_FALSE(next.endedForQuit);
}

// While the run waits, this thread's event loop still runs: what it serves (here a timer, in the
// program the session's connection) can end the awaited program as a quit does, and the run
// returns at once, its program given up for the quit.
TEST_F(SystemServices, TheEventLoopRunsWhileTheRunWaitsAndCanEndIt)
{
    const auto processes = platform::makeSystemProcesses();
    int served = 0;
    QTimer heard;
    heard.setInterval(20);
    QObject::connect(&heard, &QTimer::timeout, [&served] {
        // Only once the program runs: a timer may fire before the run has started it.
        for (const platform::ProcessEntry &entry : platform::userProcesses()) {
            if (entry.parent == ::getpid() && QFileInfo(entry.executable).fileName() == QLatin1String("sleep")) {
                ++served;
                platform::endAwaitedChildForQuit();
                return;
            }
        }
    });
    heard.start();
    const auto ended = processes->run("/bin/sleep", {"60"}, platform::signalsSoFar());
    heard.stop();
    EXPECT_GE(served, 1);
    EXPECT_EQ(ended.exitCode, -1); // ended for the quit, not after its minute
    EXPECT_TRUE(ended.endedForQuit);
    // Nothing is waited for any more: a later end goes nowhere.
    platform::endAwaitedChildForQuit();
    const auto next = processes->run("/bin/true", {}, platform::signalsSoFar());
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_FALSE(next.endedForQuit);
}

// The signal may come while the program starts, before it is known as the one awaited: it still
// reaches that program, rather than leaving this one waiting until the program is done.
TEST_F(SystemServices, ASignalThatComesWhileTheAwaitedProgramStartsStillReachesIt)
{
    const int before = platform::signalsSoFar();
    pid_t pid = 0;
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "60";
    char *argv[] = {sleepPath, seconds, nullptr};
    ASSERT_EQ(posix_spawn(&pid, sleepPath, nullptr, nullptr, argv, environ), 0);
    platform::passOnToAwaitedChild(SIGTERM); // nothing is awaited yet
    platform::setAwaitedChild(pid, before);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    platform::clearAwaitedChild();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_TRUE(platform::awaitedChildWasSignalled());
}

// The count is taken when the run is decided on, well before the program starts: a signal that
// comes in between, before anything is awaited, still ends the run at once.
TEST_F(SystemServices, ASignalSinceTheRunWasDecidedOnEndsIt)
{
    const auto processes = platform::makeSystemProcesses();
    const int armed = platform::signalsSoFar();
    platform::passOnToAwaitedChild(SIGTERM); // nothing is awaited yet
    const auto ended = processes->run("/bin/sleep", {"60"}, armed);
    EXPECT_EQ(ended.exitCode, -1);
    EXPECT_TRUE(ended.endedForQuit);
}

TEST_F(SystemServices, KeyboardWithoutADisplayReportsNothingHeld)
{
    const auto keyboard = platform::makeSystemKeyboard();
    EXPECT_FALSE(keyboard->isKeyDown(49));
    EXPECT_FALSE(keyboard->isKeyDown(123));
    EXPECT_FALSE(keyboard->isKeyDown(-1));
    EXPECT_FALSE(keyboard->commandKey());
}

// A caller hears its sounds or nothing, and waits for neither. Quick plays overlap through a
// few copies of each sound; without an audio output none is made, since a copy there would
// never report the end of its sound and so never be free again.
TEST_F(SystemServices, SoundsKeepAFewCopiesAndNoneWithoutAnOutput)
{
    const auto sound = platform::makeSystemSound();
    sound->beep();
    StderrCapture said;
    const int plays = 3 * static_cast<int>(platform::SoundVoices::MaxVoices);
    for (int i = 0; i < plays; ++i)
        sound->play(i % 3 ? platform::SoundId::Bip : platform::SoundId::Tic);
    EXPECT_THAT(said.text(), ::testing::Not(::testing::HasSubstr(SoundsOff)))
        << "the sound module beside the test did not load";
    QCoreApplication::processEvents();
    const auto copies = soundEffects(*app);
    if (QMediaDevices::audioOutputs().isEmpty())
        EXPECT_TRUE(copies.isEmpty()) << copies.size() << " copies made without an audio output";
    else
        EXPECT_LE(copies.size(), 2 * static_cast<qsizetype>(platform::SoundVoices::MaxVoices));
}

// The sound module makes each copy's audio object a child of the application object, so that it
// ends with the application and never after it, and gives it back when the copy ends.
TEST_F(SystemServices, SoundModuleCopiesBelongToTheApplication)
{
    const auto module = platform::loadSoundModule(platform::soundModulePath());
    ASSERT_TRUE(module);
    EXPECT_EQ(module->hasOutput(), !QMediaDevices::audioOutputs().isEmpty());
    const QUrl source(QStringLiteral("qrc") + platform::bundledSoundPath(platform::SoundId::Tic));
    const auto fromSource = [&] {
        const auto effects = soundEffects(*app);
        return std::count_if(effects.begin(), effects.end(),
                             [&](const QSoundEffect *effect) { return effect->source() == source; });
    };
    const auto before = fromSource();
    auto voice = module->makeVoice(source);
    ASSERT_TRUE(voice);
    EXPECT_EQ(fromSource(), before + 1);
    voice.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fromSource(), before);
}

// Without its module (missing, not a library, or a library that is not the module) the sound
// service plays nothing and says why once, however many sounds are asked for.
TEST_F(SystemServices, SoundsAreSilentAndSaySoOnceWithoutTheirModule)
{
    const auto cases = brokenModules(home->path(), platform::SoundModuleFileName, platform::MakeSoundModuleSymbol);
    ASSERT_EQ(cases.size(), 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        const auto copiesBefore = soundEffects(*app).size();
        const auto sound = platform::makeSystemSound(c.path);
        StderrCapture said;
        for (int i = 0; i < 5; ++i) {
            sound->play(platform::SoundId::Bip);
            sound->play(platform::SoundId::Tic);
        }
        const std::string text = said.text();
        QCoreApplication::processEvents();
        EXPECT_EQ(soundEffects(*app).size(), copiesBefore);
        const auto lines = QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const auto told = std::count_if(lines.begin(), lines.end(),
                                        [](const QString &line) { return line.contains(QLatin1String(SoundsOff)); });
        EXPECT_EQ(told, 1) << text;
        EXPECT_THAT(text, ::testing::HasSubstr(c.path.toStdString()));
        EXPECT_THAT(text, ::testing::HasSubstr(c.reason));
    }
}

TEST_F(SystemServices, FoldersFollowTheUserSettings)
{
    const auto folders = platform::makeSystemFolders();
    const QDir homeDir(home->path());
    EXPECT_EQ(folders->home(), home->path());
    EXPECT_EQ(folders->preferences(), homeDir.filePath(".config"));
    EXPECT_EQ(folders->desktop(), home->path()); // no Desktop folder yet
    ASSERT_TRUE(homeDir.mkpath("Desktop"));
    EXPECT_EQ(folders->desktop(), homeDir.filePath("Desktop"));
    EXPECT_EQ(folders->applicationDir(), QCoreApplication::applicationDirPath());
    const auto volumes = folders->volumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.first().rootPath, "/");
}

TEST_F(SystemServices, AppsLaunchFindAndQuitADesktopLauncher)
{
    const QString program = home->filePath("bin/nap tool");
    ASSERT_TRUE(QDir(home->path()).mkpath("bin"));
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    const QString launcher = home->filePath("nap.desktop");
    {
        QFile file(launcher);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Nap\nExec=\"" + program.toUtf8() + "\" 120 %U\n");
    }
    const auto apps = platform::makeSystemApps();
    ASSERT_FALSE(apps->isRunning(launcher));
    ASSERT_FALSE(apps->isRunning(program));
    EXPECT_FALSE(apps->quit(program));
    EXPECT_FALSE(apps->activate(program));

    ASSERT_TRUE(apps->launch(launcher));
    ASSERT_TRUE(eventually([&] { return apps->isRunning(launcher); }));
    EXPECT_TRUE(apps->isRunning(program));
    EXPECT_FALSE(apps->activate(launcher)); // no window to bring forward offscreen
    EXPECT_TRUE(apps->quit(launcher));      // no window: terminated
    EXPECT_TRUE(eventually([&] { return !apps->isRunning(program); }));

    EXPECT_FALSE(apps->launch(home->filePath("missing.desktop")));
    EXPECT_FALSE(apps->launch(home->filePath("missing-program")));
}

TEST_F(SystemServices, RevealingAMissingFileFails)
{
    const auto desktop = platform::makeSystemDesktop();
    bool failed = false;
    desktop->revealFile(home->filePath("nothing-here.png"), [&failed] { failed = true; });
    EXPECT_FALSE(failed) << "failures come from the event loop, after the call";
    EXPECT_TRUE(eventually([&] { return failed; }));
}

// The desktop's opener tells of a missing browser, mail program or file manager only by its exit
// status (xdg-open ends with 3 when it has no method); without any opener Qt looks for a browser
// itself. Each way, a failure reaches the caller and a success does not.
TEST_F(SystemServices, OpeningFailsWhereNoProgramIsSetUp)
{
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    qunsetenv("BROWSER");
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    qputenv("PATH", bin.path().toUtf8());
    const auto desktop = platform::makeSystemDesktop();
    const QUrl page(QStringLiteral("https://vantrel.example/help.html"));

    struct Case {
        const char *what;
        const char *opener; // nullptr: no xdg-open at all
        bool fails;
    };
    for (const Case &c : {Case{"no opener, no browser", nullptr, true},
                          Case{"opener without a method", "#!/bin/sh\necho \"no method available\" >&2\nexit 3\n", true},
                          Case{"opener that opens", "#!/bin/sh\nexit 0\n", false}}) {
        const QString script = QDir(bin.path()).filePath(QStringLiteral("xdg-open"));
        QFile::remove(script);
        if (c.opener) {
            QFile file(script);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.opener);
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        bool failed = false;
        desktop->openUrl(page, [&failed] { failed = true; });
        if (c.fails) {
            EXPECT_TRUE(eventually([&] { return failed; })) << c.what;
        } else {
            ASSERT_TRUE(openersEnded()) << c.what;
            EXPECT_FALSE(failed) << c.what;
        }
        // The folder of a saved file: no file manager on D-Bus here, so its folder is opened.
        QFile saved(QDir(home->path()).filePath(QStringLiteral("saved.png")));
        ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
        saved.close();
        bool revealFailed = false;
        desktop->revealFile(saved.fileName(), [&revealFailed] { revealFailed = true; });
        if (c.fails) {
            EXPECT_TRUE(eventually([&] { return revealFailed; })) << c.what;
        }
    }
    qputenv("PATH", path);
    if (!browser.isNull())
        qputenv("BROWSER", browser);
}
