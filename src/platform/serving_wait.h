#pragma once
#include <sys/types.h>

namespace platform {

// A synchronous wait of the main thread for another program (the screenshot tool) holds back
// the user's input, not the program: while it waits, the event loop still runs for everything
// else, so that the session manager's messages and the quit signals are heard at once (a Die or
// a signal ends the awaited program through the relay; a checkpoint is answered). The keyboard
// and the mouse wait for the end, as they would for a command that blocks. Whatever runs
// meanwhile must not start anything that the waiter holds back: the caller holds the interface
// busy.

// Returns once the process has ended, without reaping it (awaitEndThenReap does that). When it
// cannot be watched, or there is no event loop to run (no application object, another thread),
// it returns at once and the caller's blocking wait takes over. Should the wait's loop be ended
// from elsewhere (the application leaving its loops), the process is ended as for a quit and
// its end waited for.
void serveEventsUntilChildEnds(pid_t pid);

} // namespace platform
