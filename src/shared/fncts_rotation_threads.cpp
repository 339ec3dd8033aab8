#include "shared/fncts_rotation_threads.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Fncts::rotation {

namespace {

// Measured on UHD and 8K pictures, idle, held to two cores and against busy loops: moving rows
// (flips, half turn) runs at the speed of memory, and a UHD picture's rows went no faster on two
// threads than on one, and slower when the other cores were busy; a quarter turn costs about four
// times as much a byte and gained from a second thread in every case. So the work is weighed in
// bytes of row copying, and a helper joins for each WorkPerThread of it.
constexpr qsizetype WorkPerThread = qsizetype{48} << 20;
// A quarter turn's work per byte, in bytes of row copying.
constexpr qsizetype TransposeWeight = 4;
// Beyond this, more threads only queue for memory bandwidth, and on a loaded machine each one is
// another chance to wait for a helper that lost its core in the middle of its share.
constexpr unsigned MaxThreads = 4;

#if defined(__linux__)
using CoreMask = cpu_set_t;

bool readMask(CoreMask &mask)
{
    CPU_ZERO(&mask);
    return sched_getaffinity(0, sizeof mask, &mask) == 0;
}
#else
struct CoreMask {};
bool readMask(CoreMask &) { return false; }
#endif

// The helpers wait on a condition between jobs, so a job costs one wake-up a helper rather than a
// thread's start and end. They are started on first need and last until the process ends.
class Helpers {
public:
    static Helpers &instance()
    {
        static Helpers helpers;
        return helpers;
    }

    Helpers(const Helpers &) = delete;
    Helpers &operator=(const Helpers &) = delete;

    ~Helpers()
    {
        {
            const std::lock_guard lock(mutex_);
            quitting_ = true;
        }
        wake_.notify_all();
        for (std::thread &thread : threads_)
            thread.join();
    }

    void run(unsigned helpers, const std::function<void()> &work)
    {
        // One job at a time; a second caller meanwhile does its own work alone rather than wait.
        const std::unique_lock job(jobMutex_, std::try_to_lock);
        if (helpers == 0 || !job.owns_lock()) {
            work();
            return;
        }
        unsigned seats = 0;
        {
            const std::lock_guard lock(mutex_);
            startThreads(helpers);
            seats = std::min<unsigned>(helpers, static_cast<unsigned>(threads_.size()));
            hasMask_ = readMask(mask_);
            work_ = &work;
            seats_ = seats;
        }
        for (unsigned i = 0; i < seats; ++i)
            wake_.notify_one();
        work();
        std::unique_lock lock(mutex_);
        seats_ = 0; // a helper not yet awake has nothing left to do
        done_.wait(lock, [this] { return active_ == 0; });
        work_ = nullptr;
    }

private:
    Helpers() = default;

    // Called with mutex_ held.
    void startThreads(unsigned wanted)
    {
        try {
            while (threads_.size() < wanted)
                threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error &) {
            // No more threads to be had: those already running share the work.
        }
    }

    void serve()
    {
        CoreMask mine{};
        bool pinned = false;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return quitting_ || seats_ > 0; });
            if (quitting_)
                return;
            --seats_;
            ++active_;
            const std::function<void()> *work = work_;
            const bool hasMask = hasMask_;
            const CoreMask mask = mask_;
            lock.unlock();
            followMask(hasMask, mask, mine, pinned);
            (*work)();
            lock.lock();
            if (--active_ == 0)
                done_.notify_one();
        }
    }

    // A helper runs where the thread that asked for it may run, so that a process held to a few
    // cores stays on them.
    static void followMask([[maybe_unused]] bool hasMask, [[maybe_unused]] const CoreMask &mask,
                           [[maybe_unused]] CoreMask &mine, [[maybe_unused]] bool &pinned)
    {
#if defined(__linux__)
        if (!hasMask || (pinned && CPU_EQUAL(&mask, &mine)))
            return;
        if (sched_setaffinity(0, sizeof mask, &mask) == 0) {
            mine = mask;
            pinned = true;
        }
#endif
    }

    std::mutex jobMutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    const std::function<void()> *work_ = nullptr;
    CoreMask mask_{};
    bool hasMask_ = false;
    unsigned seats_ = 0;
    unsigned active_ = 0;
    bool quitting_ = false;
};

} // namespace

unsigned threadsFor(qsizetype bytes, bool transposed, int allowedCores)
{
    const qsizetype work = bytes * (transposed ? TransposeWeight : 1);
    const auto byWork = static_cast<unsigned>(std::min<qsizetype>(MaxThreads, work / WorkPerThread));
    const unsigned cores = static_cast<unsigned>(std::max(allowedCores, 1));
    return std::clamp(byWork, 1u, std::min(cores, MaxThreads));
}

int allowedCores()
{
#if defined(__linux__)
    CoreMask mask;
    if (readMask(mask))
        return std::max(1, CPU_COUNT(&mask));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void runShared(unsigned helpers, const std::function<void()> &work) { Helpers::instance().run(helpers, work); }

} // namespace Fncts::rotation
