#pragma once
#include <sys/types.h>

#include <optional>

namespace platform {

// The program that this one is waiting for, if any (the screenshot tool): a termination signal
// that reaches this program while it waits is passed on to it, so that the wait ends and the
// signal is handled at once, rather than when the user is done with the tool. Async-signal-safe,
// and safe from any thread.

// How many signals have come so far. Read it before starting the program to be awaited, and give
// it to setAwaitedChild: a signal that comes while the program starts is then passed on too.
int signalsSoFar();
void setAwaitedChild(pid_t pid, int signalsBefore);
// Once it returns, no signal is passed on to the child any more, not even by a handler that
// was passing one on as it was called.
void clearAwaitedChild();
void passOnToAwaitedChild(int signalNumber);
// A quit from outside that is not a signal (the session manager's Die), or the end of the wait
// for some other reason: the awaited program ends as it does for a quit signal, and its end
// reads as given up for a quit. Counts no signal.
void endAwaitedChildForQuit();
// Whether a signal was passed on to the program being waited for since it was set.
bool awaitedChildWasSignalled();

// Waits for the awaited child to end, clears it, and only then reaps it: until it is reaped its
// pid stays its own, so a signal passed on meanwhile reaches it and cannot reach another
// process that took the number. Not for a signal handler. The child's wait status, or nothing
// when it cannot be waited for (it is then no longer awaited either).
std::optional<int> awaitEndThenReap(pid_t pid);

} // namespace platform
