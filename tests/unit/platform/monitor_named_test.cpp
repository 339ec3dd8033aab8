// The monitor that a window bound to one monitor follows when the monitors change: its own, by
// name, wherever it now lies and whatever its size; the main one once its own is gone.
#include "platform/monitor_named.h"

#include <gtest/gtest.h>

// Named apart: the unit's files are compiled as one.
namespace followed_monitor {

using platform::MonitorMarks;
using platform::NamedMonitor;

const MonitorMarks Plain{false, false};
const MonitorMarks Flagged{true, false};
const MonitorMarks Output{false, true};

struct Case {
    const char *what;
    std::vector<NamedMonitor> monitors;
    QString name;
    std::optional<QRect> followed;
};

TEST(MonitorNamed, IsTheOneOfThatNameElseTheMainOne)
{
    const QRect main(0, 0, 1280, 800);
    const QRect big(1280, 0, 1920, 1200);
    const QRect lower(1280, 0, 1280, 1024);
    const Case cases[] = {
        {"no monitor", {}, "BIG", std::nullopt},
        {"its own, as it was", {{"MAIN", main, Flagged}, {"BIG", big, Plain}}, "BIG", big},
        {"its own, laid out again", {{"MAIN", main, Flagged}, {"BIG", lower, Plain}}, "BIG", lower},
        {"its own, moved where the main one was",
         {{"MAIN", QRect(1920, 0, 1280, 800), Flagged}, {"BIG", QRect(0, 0, 1920, 1200), Plain}},
         "BIG",
         QRect(0, 0, 1920, 1200)},
        {"gone: the flagged one", {{"MAIN", main, Flagged}, {"SIDE", big, Plain}}, "BIG", main},
        {"gone: the one with the primary output", {{"SIDE", big, Flagged}, {"MAIN", main, Output}}, "BIG", main},
        {"gone, none marked: the first", {{"LEFT", main, Plain}, {"RIGHT", big, Plain}}, "BIG", main},
        {"no name known: the main one", {{"SIDE", big, Plain}, {"MAIN", main, Flagged}}, QString(), main},
    };
    for (const Case &c : cases) {
        const std::optional<NamedMonitor> followed = platform::namedOrMain(c.monitors, c.name);
        ASSERT_EQ(followed.has_value(), c.followed.has_value()) << c.what;
        if (followed) {
            EXPECT_EQ(followed->pixels, *c.followed) << c.what;
        }
    }
}

} // namespace followed_monitor
