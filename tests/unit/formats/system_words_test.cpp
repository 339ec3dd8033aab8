// The system's words for its error numbers, asked from many threads at once: each gets its own
// words, where strerror hands every thread the same buffer.
#include "formats/reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>
#include <vector>

namespace {

TEST(SystemWords, SaysTheSystemsWordsForEachError)
{
    EXPECT_EQ(Reasons::systemWords(EFBIG).toStdString(), "File too large");
    EXPECT_EQ(Reasons::systemWords(ENOSPC).toStdString(), "No space left on device");
    EXPECT_FALSE(Reasons::systemWords(99999).isEmpty());
}

TEST(SystemWords, ThreadsAskingAtOnceEachGetTheirOwn)
{
    const std::vector<std::pair<int, std::string>> errors{{EFBIG, "File too large"},
                                                          {ENOSPC, "No space left on device"},
                                                          {EACCES, "Permission denied"},
                                                          {EROFS, "Read-only file system"}};
    std::vector<int> wrong(errors.size(), 0);
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < errors.size(); ++i) {
            threads.emplace_back([&, i] {
                for (int round = 0; round < 2000; ++round) {
                    if (Reasons::systemWords(errors[i].first).toStdString() != errors[i].second)
                        ++wrong[i];
                }
            });
        }
    }
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(wrong[i], 0) << errors[i].second;
}

} // namespace
