#pragma once
// How many threads share a turn or a flip, and the few long-lived threads that help with it.
#include <QtGlobal>

#include <functional>

namespace Fncts::rotation {

// Threads for moving a picture of this many bytes, by rows (flips, half turn) or by transposed
// tiles (quarter turns), when the calling thread may run on allowedCores cores: one until the
// work is worth a helper's wake-up and the final wait for it, and never more than the cores
// allowed, nor than the few that memory bandwidth can feed.
unsigned threadsFor(qsizetype bytes, bool transposed, int allowedCores);

// The cores the calling thread may run on, from its affinity mask (all the machine's where the
// mask cannot be read).
int allowedCores();

// Calls work() on the calling thread and on up to helpers long-lived threads at once, and returns
// once every call has returned. work() must share out its own items (an atomic counter) and
// return when none is left: a helper that wakes only after the caller has taken the last item
// never calls it, and the caller waits only for helpers already inside work(), so a helper kept
// off its core by a busy machine costs no wait. Helpers run on the caller's cores only.
void runShared(unsigned helpers, const std::function<void()> &work);

} // namespace Fncts::rotation
