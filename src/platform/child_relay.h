#pragma once
#include <sys/types.h>

namespace platform {

// The program that this one is waiting for, if any (the screenshot tool): a termination signal
// that reaches this program while it waits is passed on to it, so that the wait ends and the
// signal is handled at once, rather than when the user is done with the tool. Async-signal-safe,
// and safe from any thread.

// How many signals have come so far. Read it before starting the program to be awaited, and give
// it to setAwaitedChild: a signal that comes while the program starts is then passed on too.
int signalsSoFar();
void setAwaitedChild(pid_t pid, int signalsBefore);
void clearAwaitedChild();
void passOnToAwaitedChild(int signalNumber);
// Whether a signal was passed on to the program being waited for since it was set.
bool awaitedChildWasSignalled();

} // namespace platform
