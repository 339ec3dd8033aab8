// The wait for the program being awaited (the screenshot tool): its end is learnt without
// reaping it, and it is reaped only once no signal can be passed on to it any more, so that a
// signal never reaches another process that took its number.
#include "platform/child_relay.h"

#include <gtest/gtest.h>

#include <optional>

#include <csignal>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

pid_t spawn(const char *path, const char *argument = nullptr)
{
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>(path), const_cast<char *>(argument), nullptr};
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0)
        return -1;
    return pid;
}

bool stillRuns(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

} // namespace

// Ended and not yet reaped, the child keeps its pid: a signal passed on then reaches it (and
// does nothing to it). Once the wait has returned, nothing is awaited: a signal passed on then
// reaches no other process.
TEST(ChildRelay, TheEndedChildKeepsItsPidUntilItIsNoLongerAwaited)
{
    const pid_t child = spawn("/bin/true");
    ASSERT_GT(child, 0);
    platform::setAwaitedChild(child, platform::signalsSoFar());
    siginfo_t info = {};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0); // a zombie now
    platform::passOnToAwaitedChild(SIGTERM);
    EXPECT_TRUE(platform::awaitedChildWasSignalled());

    const std::optional<int> status = platform::awaitEndThenReap(child);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    int again = 0;
    EXPECT_EQ(waitpid(child, &again, WNOHANG), -1); // reaped

    const pid_t other = spawn("/bin/sleep", "60");
    ASSERT_GT(other, 0);
    platform::passOnToAwaitedChild(SIGTERM);
    EXPECT_TRUE(stillRuns(other));
    kill(other, SIGKILL);
    waitpid(other, &again, 0);
}

TEST(ChildRelay, ASignalWhileTheChildRunsEndsTheWait)
{
    const pid_t child = spawn("/bin/sleep", "60");
    ASSERT_GT(child, 0);
    platform::setAwaitedChild(child, platform::signalsSoFar());
    EXPECT_FALSE(platform::awaitedChildWasSignalled());
    platform::passOnToAwaitedChild(SIGTERM);
    const std::optional<int> status = platform::awaitEndThenReap(child);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    EXPECT_TRUE(platform::awaitedChildWasSignalled());
}

// A pid that is no child of this process is not waited for, and is no longer awaited.
TEST(ChildRelay, ANonChildIsNotWaitedFor)
{
    const pid_t other = spawn("/bin/sleep", "60");
    ASSERT_GT(other, 0);
    platform::setAwaitedChild(getpid(), platform::signalsSoFar());
    EXPECT_FALSE(platform::awaitEndThenReap(getpid()).has_value());
    // Cleared: a signal now goes nowhere, and above all not to the process given.
    platform::setAwaitedChild(other, platform::signalsSoFar());
    platform::clearAwaitedChild();
    platform::passOnToAwaitedChild(SIGTERM);
    EXPECT_TRUE(stillRuns(other));
    kill(other, SIGKILL);
    int status = 0;
    waitpid(other, &status, 0);
}
