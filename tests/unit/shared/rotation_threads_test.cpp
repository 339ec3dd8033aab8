/*
 * Tests the rotation's thread helpers. threadsFor chooses a thread count from the picture's bytes,
 * whether the turn transposes, and the number of cores; allowedCores counts the caller's affinity
 * mask; runShared shares one work function among helpers. onCores and firstAllowed pin a new
 * thread to the first cores of the current mask, so these results can be checked under a narrower
 * mask without changing the test's own thread.
 */
#include "shared/fncts_rotation_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <sched.h>

using Fncts::rotation::allowedCores;
using Fncts::rotation::runShared;
using Fncts::rotation::threadsFor;

namespace {

constexpr qsizetype MiB = qsizetype{1} << 20;
constexpr qsizetype Uhd = qsizetype{3840} * 2160 * 4;
// Byte counts of 4-byte pixels: UHD is 33,177,600 bytes and 8K is 132,710,400.
constexpr qsizetype Full8K = qsizetype{7680} * 4320 * 4;

// Runs body on a thread of its own held to the given cores, and returns what it returned.
template <typename Body>
auto onCores(const cpu_set_t &cores, Body body)
{
    // Default-constructed, then written by the thread; join orders that write before the return
    // reads it.
    decltype(body()) result{};
    std::thread thread([&] {
        // Pid 0 makes the affinity apply to this new thread only.
        if (sched_setaffinity(0, sizeof cores, &cores) != 0)
            ADD_FAILURE() << "cannot set the affinity";
        result = body();
    });
    thread.join();
    return result;
}

// Takes the lowest-numbered count cores in the current mask. If the mask holds fewer, the result
// holds fewer, which callers check with CPU_COUNT.
cpu_set_t firstAllowed(int count)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    sched_getaffinity(0, sizeof all, &all);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    return chosen;
}

} // namespace

TEST(RotationThreads, CountFollowsTheWorkAndTheCoresAllowed)
{
    struct Case {
        const char *what;
        qsizetype bytes;
        bool transposed;
        int cores;
        unsigned threads;
    };
    // Among the cases: work of a full HD size stays on one thread, 8K stops at 4 threads even with
    // 64 cores, and a core count of 0, for an unreadable mask, gives 1.
    const Case cases[] = {
        {"a full HD quarter turn", 1920 * 1080 * 4, true, 8, 1},
        {"UHD rows, which go no faster on two threads", Uhd, false, 8, 1},
        {"a UHD quarter turn", Uhd, true, 8, 2},
        {"a UHD quarter turn held to one core", Uhd, true, 1, 1},
        {"8K rows", Full8K, false, 8, 2},
        {"an 8K quarter turn", Full8K, true, 8, 4},
        {"an 8K quarter turn held to two cores", Full8K, true, 2, 2},
        {"an 8K quarter turn on a machine with 64 cores", Full8K, true, 64, 4},
        {"an 8K quarter turn with an unreadable mask", Full8K, true, 0, 1},
        {"an empty picture", 0, true, 8, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(threadsFor(c.bytes, c.transposed, c.cores), c.threads) << c.what;

    // Sweeps core counts from -1 to 16 and sizes up to 1 GiB in 7 MiB steps. There is always at
    // least one thread, and never more than the cores, with nonpositive counts treated as one.
    for (int cores = -1; cores <= 16; ++cores)
        for (qsizetype bytes = 0; bytes <= 1024 * MiB; bytes += 7 * MiB)
            for (const bool transposed : {false, true}) {
                const unsigned threads = threadsFor(bytes, transposed, cores);
                EXPECT_GE(threads, 1u);
                EXPECT_LE(threads, static_cast<unsigned>(std::max(cores, 1))) << bytes << " bytes on " << cores << " cores";
            }
}

TEST(RotationThreads, AllowedCoresIsTheCallersMask)
{
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    EXPECT_EQ(allowedCores(), CPU_COUNT(&mine));
    // Run on its own thread held to one core, allowedCores must report 1, not the test process's
    // mask.
    EXPECT_EQ(onCores(firstAllowed(1), [] { return allowedCores(); }), 1);
    if (CPU_COUNT(&mine) >= 2) {
        EXPECT_EQ(onCores(firstAllowed(2), [] { return allowedCores(); }), 2);
    }
}

// Every item is done once, and the helpers that share them run only where the caller may.
TEST(RotationThreads, HelpersShareTheWorkOnTheCallersCoresOnly)
{
    constexpr int Items = 2000;
    for (const int cores : {1, 2}) {
        const cpu_set_t allowed = firstAllowed(cores);
        if (CPU_COUNT(&allowed) < cores)
            GTEST_SKIP() << "fewer than " << cores << " cores to run on";
        std::atomic<int> next{0};
        // One counter per item catches an item that is skipped as well as one done twice.
        std::atomic<int> done[Items] = {};
        std::mutex seenMutex;
        std::set<int> cpusSeen;
        const std::function<void()> work = [&] {
            // Each thread that runs work claims items with fetch_add until the index passes Items,
            // so the items get shared however many threads join in.
            for (int i = next.fetch_add(1); i < Items; i = next.fetch_add(1)) {
                done[i].fetch_add(1);
                const std::lock_guard lock(seenMutex);
                // Records the core each item ran on; the lock guards the set, which all the
                // threads insert into.
                cpusSeen.insert(sched_getcpu());
            }
        };
        onCores(allowed, [&] {
            // Called from inside the pinned thread, so any helper runShared uses must keep to
            // allowed, as checked below.
            runShared(3, work);
            return 0;
        });
        for (int i = 0; i < Items; ++i)
            ASSERT_EQ(done[i].load(), 1) << "item " << i;
        for (const int cpu : cpusSeen)
            EXPECT_TRUE(CPU_ISSET(cpu, &allowed)) << "work ran on core " << cpu;
    }
}

// A second caller while the helpers are taken does its work alone instead of waiting.
TEST(RotationThreads, ConcurrentCallersEachFinish)
{
    std::atomic<int> total{0};
    const auto caller = [&] {
        for (int round = 0; round < 50; ++round) {
            // A fresh index for each round, shared only by the threads working on that round.
            std::atomic<int> next{0};
            const std::function<void()> work = [&] {
                for (int i = next.fetch_add(1); i < 100; i = next.fetch_add(1))
                    total.fetch_add(1);
            };
            runShared(2, work);
        }
    };
    std::thread a(caller), b(caller);
    a.join();
    b.join();
    // Both callers run 50 rounds of 100 items, so 10,000 shows that every round finished whole,
    // including the rounds run while the other caller held the helpers.
    EXPECT_EQ(total.load(), 2 * 50 * 100);
}
