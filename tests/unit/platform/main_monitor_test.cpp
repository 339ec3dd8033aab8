// The monitor Qt's X11 platform takes as its main screen and the order of its screens. The cases
// with both marks are those an X server gives after "xrandr --setmonitor": it lists a monitor
// flagged primary first, and Qt 6.4 then takes the later one that holds the primary output.
#include "platform/main_monitor.h"

#include <gtest/gtest.h>

namespace {

using platform::MonitorMarks;

constexpr MonitorMarks Plain{false, false};
constexpr MonitorMarks Flagged{true, false};
constexpr MonitorMarks Output{false, true};
constexpr MonitorMarks Both{true, true};

struct Case {
    const char *what;
    std::vector<MonitorMarks> monitors;
    std::vector<std::size_t> order; // the first is the main monitor
};

TEST(MainMonitor, IsTheOneQtTakesAndComesFirst)
{
    const Case cases[] = {
        {"no monitor", {}, {}},
        {"one plain monitor", {Plain}, {0}},
        {"none marked: the first", {Plain, Plain, Plain}, {0, 1, 2}},
        {"the first flagged", {Flagged, Plain}, {0, 1}},
        {"the second holds the primary output", {Plain, Output}, {1, 0}},
        {"the third holds the primary output", {Plain, Plain, Output}, {2, 0, 1}},
        {"one both flagged and holding", {Plain, Both, Plain}, {1, 0, 2}},
        {"flagged first, the output's holder later", {Flagged, Output}, {1, 0}},
        {"flagged first, the output's holder between others", {Flagged, Plain, Output, Plain}, {2, 0, 1, 3}},
        {"the output's holder first, flagged later", {Output, Flagged}, {1, 0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(platform::qtScreenOrder(c.monitors), c.order) << c.what;
        EXPECT_EQ(platform::mainMonitor(c.monitors), c.order.empty() ? -1 : std::ptrdiff_t(c.order.front())) << c.what;
    }
}

} // namespace
