#include "shared/large_buffers.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Bytes the allocator holds in blocks mapped for themselves.
std::size_t mappedBytes() { return mallinfo2().hblkhd; }

// Allocates a picture-sized block on a thread of its own, touches it and frees it there; returns
// how many bytes were mapped for it while it lived.
std::size_t mappedWhileHeld(std::size_t bytes)
{
    std::size_t mapped = 0;
    std::thread([&] {
        const std::size_t before = mappedBytes();
        // Through a volatile pointer, so that the compiler keeps the block.
        void *volatile block = std::malloc(bytes);
        std::memset(block, 1, bytes);
        mapped = mappedBytes() - before;
        std::free(block);
    }).join();
    return mapped;
}

} // namespace

// Capture after capture, each picture gets pages of its own, including after an earlier one has
// been freed (by default the allocator then starts keeping such blocks in its heaps).
TEST(LargeBuffers, PicturesAfterTheFirstStillGoBackToTheSystem)
{
    // The C library maps a block this large for itself whatever its settings; the allocator that
    // a sanitizer brings shows nothing in these counts, and takes no such setting.
    constexpr std::size_t huge = std::size_t{64} << 20;
    if (mappedWhileHeld(huge) < huge)
        GTEST_SKIP() << "the allocator in use is not the C library's";
    ASSERT_TRUE(LargeBuffers::returnToSystemWhenFreed());
    constexpr std::size_t picture = 1280 * 1024 * 4;
    for (int capture = 0; capture < 3; ++capture) {
        SCOPED_TRACE(capture);
        EXPECT_GE(mappedWhileHeld(picture), picture);
    }
    // Below the threshold, blocks stay in the heaps, where small ones belong.
    EXPECT_EQ(mappedWhileHeld(64 * 1024), 0u);
}
