#pragma once

// Pictures are large and short-lived: a capture, its turned copy, the view, the file's bytes.
// They are made and freed on several threads (reading, turning, PNG bands), and by default the
// allocator keeps a freed large block in the heap of the thread that freed it once it has seen
// one such block come and go, so that every thread's heap ends up holding picture-sized holes
// that the process never gives back.
namespace LargeBuffers {

// Blocks of this many bytes or more each get pages of their own from the system, which go back
// to it as soon as they are freed.
constexpr long OwnPagesFrom = 1024 * 1024;

// Call once at start-up, before any thread is started. True when the allocator accepted it.
bool returnToSystemWhenFreed();

} // namespace LargeBuffers
