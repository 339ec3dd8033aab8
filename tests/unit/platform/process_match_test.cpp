#include "platform/process_match.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using platform::processesRunningExecutable;

namespace {

// A child process that sleeps until the test ends; killed and reaped on destruction, with what
// it started: a shell's own child would otherwise sleep on after the test, holding the test
// run's descriptors open.
class Sleeper {
public:
    Sleeper(const QString &program, const QStringList &arguments)
    {
        process_.setChildProcessModifier([] { ::setpgid(0, 0); });
        process_.start(program, arguments);
        started_ = process_.waitForStarted(5000);
    }
    ~Sleeper()
    {
        // The group is still there: its leader is not reaped before waitForFinished.
        if (const qint64 pid = process_.processId(); pid > 0)
            ::kill(static_cast<pid_t>(-pid), SIGKILL);
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool started() const { return started_; }
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
    bool started_ = false;
};

class ProcessMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        copy = dir.filePath("sleep");
        ASSERT_TRUE(QFile::copy("/bin/sleep", copy));
        ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner));
    }

    QTemporaryDir dir;
    QString copy; // a private copy of sleep at a path no other program uses
};

// The arguments of a shell wrapper that runs the copy. The path is the shell's $0, never part of
// its line: it may hold a space or a quote (a TMPDIR with one).
QStringList wrapperArguments(const QString &program) { return {"-c", "\"$0\" 60; true", program}; }

} // namespace

TEST_F(ProcessMatch, FindsAChildByTheExactPathOfItsExecutable)
{
    Sleeper child(copy, {"60"});
    ASSERT_TRUE(child.started());
    EXPECT_TRUE(processesRunningExecutable(copy).contains(child.pid()));
    // The same file reached through a symbolic link is the same executable.
    const QString link = dir.filePath("link-to-sleep");
    ASSERT_TRUE(QFile::link(copy, link));
    EXPECT_TRUE(processesRunningExecutable(link).contains(child.pid()));
    // The system's own sleep is another program.
    EXPECT_FALSE(processesRunningExecutable("/bin/sleep").contains(child.pid()));
}

TEST_F(ProcessMatch, APathThatOnlyOccursInACommandLineOrAsAPrefixIsNoMatch)
{
    // Another program that names the copy on its command line (it follows the file).
    Sleeper namer("/usr/bin/tail", {"-f", copy});
    ASSERT_TRUE(namer.started());
    EXPECT_FALSE(processesRunningExecutable(copy).contains(namer.pid()));
    EXPECT_TRUE(processesRunningExecutable("/usr/bin/tail").contains(namer.pid()));

    // A program whose path begins with the name of another file.
    const QString longer = copy + "-longer";
    ASSERT_TRUE(QFile::copy(copy, longer));
    ASSERT_TRUE(QFile::setPermissions(longer, QFile::permissions(longer) | QFile::ExeOwner));
    Sleeper prefixed(longer, {"60"});
    ASSERT_TRUE(prefixed.started());
    EXPECT_FALSE(processesRunningExecutable(copy).contains(prefixed.pid()));
    EXPECT_FALSE(processesRunningExecutable(dir.path()).contains(prefixed.pid()));
    EXPECT_TRUE(processesRunningExecutable(longer).contains(prefixed.pid()));
}

TEST_F(ProcessMatch, NothingRunsForAStoppedOrMissingProgram)
{
    EXPECT_TRUE(processesRunningExecutable(copy).isEmpty());
    EXPECT_TRUE(processesRunningExecutable(dir.filePath("missing")).isEmpty());
    EXPECT_TRUE(processesRunningExecutable("").isEmpty());
    EXPECT_TRUE(processesRunningExecutable(copy.toUpper()).isEmpty()); // paths are compared case for case
}

TEST_F(ProcessMatch, AShellOrAnInterpreterIsNeverMatchedByItsFile)
{
    // A wrapper like a .desktop file's `sh -c "..."`: every process of the user that runs the
    // same shell would match its file.
    Sleeper wrapper("/bin/sh", wrapperArguments(copy));
    ASSERT_TRUE(wrapper.started());
    EXPECT_TRUE(processesRunningExecutable("/bin/sh").isEmpty());
    EXPECT_TRUE(processesRunningExecutable(QFileInfo("/bin/sh").canonicalFilePath()).isEmpty());

    struct Case {
        const char *path;
        bool runsOthers;
    };
    for (const Case &c : {Case{"/usr/bin/dash", true}, Case{"/bin/bash", true}, Case{"/usr/bin/python3.11", true},
                          Case{"/usr/bin/perl", true}, Case{"/usr/bin/env", true}, Case{"/usr/bin/flatpak", true},
                          Case{"/usr/bin/xmag", false}, Case{"/usr/bin/kmag", false}, Case{"/opt/bashful", false},
                          Case{"/usr/bin/shotwell", false}})
        EXPECT_EQ(platform::runsOtherPrograms(c.path), c.runsOthers) << c.path;
}

TEST_F(ProcessMatch, ALaunchedProcessIsFoundWithItsDescendantsAndOnlyWhileItIsTheSameProcess)
{
    Sleeper wrapper("/bin/sh", wrapperArguments(copy));
    ASSERT_TRUE(wrapper.started());
    QList<platform::ProcessEntry> processes;
    const auto entryOf = [&processes](qint64 pid) -> const platform::ProcessEntry * {
        for (const platform::ProcessEntry &entry : processes) {
            if (entry.pid == pid)
                return &entry;
        }
        return nullptr;
    };
    // The shell starts the program a moment after it has started itself.
    qint64 child = 0;
    for (int tries = 0; tries < 200 && child == 0; ++tries) {
        processes = platform::userProcesses();
        for (const platform::ProcessEntry &entry : processes) {
            if (entry.parent == wrapper.pid() && entry.executable == QFileInfo(copy).canonicalFilePath())
                child = entry.pid;
        }
        if (child == 0)
            QThread::msleep(10);
    }
    ASSERT_NE(child, 0) << "the shell started no program";
    const platform::ProcessEntry *shell = entryOf(wrapper.pid());
    ASSERT_NE(shell, nullptr);

    const QList<qint64> found = platform::processAndDescendants(processes, shell->pid, shell->startTime);
    EXPECT_EQ(found, (QList<qint64>{wrapper.pid(), child}));
    // The same pid with another start time is another process, which the pid was given to later.
    EXPECT_TRUE(platform::processAndDescendants(processes, shell->pid, shell->startTime + 1).isEmpty());
    // A process's own start time names it as well.
    EXPECT_EQ(platform::processAndDescendants(processes, child, entryOf(child)->startTime), QList<qint64>{child});
}
