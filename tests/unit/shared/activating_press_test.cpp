// The click that brought the program forward, told from a later click by the X server's times
// of the presses and of the window manager's changes of the active window.
#include "shared/activating_press.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Change {
    bool ours;
    std::uint32_t time;
};

struct Case {
    std::string name;
    std::vector<Change> changes;
    std::uint32_t press;
    bool activating;
};

constexpr std::uint32_t Wrap = 0xffffffffu;

std::ostream &operator<<(std::ostream &out, const Case &c) { return out << c.name; }

class ActivatingPress : public testing::TestWithParam<Case> {};

TEST_P(ActivatingPress, IsJudgedByTheServerTimes)
{
    ActiveWindowHistory history;
    for (const Change &change : GetParam().changes)
        history.note(change.ours, change.time);
    EXPECT_EQ(history.madeActiveBy(GetParam().press), GetParam().activating);
}

const Case cases[] = {
    // Nothing heard yet: the program has never been active, a press is what brings it forward.
    {"no change seen", {}, 1000, true},
    {"only another program made active", {{false, 900}}, 1000, true},
    // Active: the press that did it has a time up to the activation's, a later click after it.
    {"press before the activation", {{false, 500}, {true, 1000}}, 990, true},
    {"press at the activation's time", {{false, 500}, {true, 1000}}, 1000, true},
    {"press after the activation", {{false, 500}, {true, 1000}}, 1001, false},
    {"press long after the activation", {{false, 500}, {true, 1000}}, 61000, false},
    {"first activation of all, press before it", {{true, 1000}}, 995, true},
    {"first activation of all, press after it", {{true, 1000}}, 1005, false},
    // A press made before another program took over was made on the active program.
    {"press before the last loss, active again", {{true, 100}, {false, 500}, {true, 1000}}, 400, false},
    // A loss at the press's very time is the window manager's answer to it: moving the
    // activation from one of ours to another of ours on that click, it names no window first.
    {"press at the last loss, active again", {{true, 100}, {false, 500}, {true, 1000}}, 500, false},
    {"press at the loss, the new window not told yet", {{true, 100}, {false, 500}}, 500, false},
    {"press a moment before the loss it caused", {{true, 100}, {false, 503}, {true, 505}}, 500, false},
    {"a later press between the loss and the new window", {{true, 100}, {false, 500}}, 501, true},
    // Inactive: the activation that the press makes has not been told yet.
    {"press after the loss, activation not told", {{true, 100}, {false, 500}}, 700, true},
    {"press before the loss, read late", {{true, 100}, {false, 500}}, 300, false},
    {"press older than the last activation", {{true, 100}, {false, 500}}, 90, true},
    // Changes among the program's own windows, or among other programs', change nothing.
    {"from one of ours to another of ours", {{false, 500}, {true, 1000}, {true, 2000}}, 1500, false},
    {"from one other program to another", {{true, 100}, {false, 500}, {false, 800}}, 600, true},
    // The server's clock wraps around after 2^32 milliseconds.
    {"activation just before the wrap, press after it", {{false, Wrap - 50}, {true, Wrap - 10}}, 5, false},
    {"activation just after the wrap, press before it", {{false, Wrap - 50}, {true, 10}}, Wrap - 5, true},
    {"press at the wrap, loss before it", {{true, Wrap - 100}, {false, Wrap - 20}}, 0, true},
    {"press before the wrap, loss after it", {{true, Wrap - 100}, {false, 20}}, Wrap - 20, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ActivatingPress, testing::ValuesIn(cases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(ServerTime, LaterIsTheDifferenceOnTheWrappingClock)
{
    const std::vector<std::pair<std::pair<std::uint32_t, std::uint32_t>, bool>> table{
        {{2, 1}, true},     {{1, 2}, false},          {{7, 7}, false},           {{0, Wrap}, true},
        {{Wrap, 0}, false}, {{0x7fffffffu, 0}, true}, {{0x80000001u, 0}, false},
    };
    for (const auto &[times, later] : table)
        EXPECT_EQ(serverTimeAfter(times.first, times.second), later) << times.first << " after " << times.second;
}

} // namespace
