#include "capture/capture_placement.h"

#include "capture/controls_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = CapturePlacement::Action::Kind;
using Stage = CapturePlacement::Stage;
using Window = CapturePlacement::Window;
using Kinds = std::vector<Kind>;

// A 1280 x 1024 monitor at 100 % and, right of it, a 2560 x 1440 one at 200 % (1280 x 720 points).
const CapturePlacement::Monitor Main{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024), 1};
const CapturePlacement::Monitor Big{QRect(1400, 0, 1280, 720), QRect(1400, 0, 1280, 720), 2};
constexpr int Bar = 19; // the menu bar's height, in points
const QSize Chosen(710, 519);

// The window shown on the main monitor, framed by a title bar of 20 pixels and borders of 1.
Window onMain()
{
    Window now;
    now.inside = QRect(QPoint(100, 100), Chosen);
    now.minimum = QSize(ControlsLayout::minimumWidth(), 319);
    now.frame = QMargins(1, 20, 1, 1);
    now.monitors = {Main, Big};
    now.own = Main;
    now.barHeightAt = [](int) { return Bar; };
    return now;
}

// Taken onto the big monitor with its pixels, half its points there.
Window onBigWithOldPixels()
{
    Window now = onMain();
    now.inside = QRect(1450, 100, 355, 260);
    now.minimum = QSize((now.minimum.width() + 1) / 2, (now.minimum.height() + 1) / 2);
    now.ratio = 2;
    now.own = Big;
    return now;
}

// Let go on the big monitor, as the X server has it, before the toolkit has taken the move in:
// its points are still where the window stood on the main monitor.
Window notTakenIn()
{
    Window now = onMain();
    now.pixels = QRect(1600, 200, 710, 519);
    return now;
}

Window laid(Window now)
{
    now.laid = true;
    return now;
}

Kinds kinds(const CapturePlacement::Actions &actions)
{
    Kinds found;
    for (const CapturePlacement::Action &action : actions)
        found.push_back(action.kind);
    return found;
}

// A placement brought to each stage by the events that lead there.
CapturePlacement at(Stage stage)
{
    CapturePlacement placement;
    Window unframed = onMain();
    unframed.frame = QMargins();
    switch (stage) {
    case Stage::Hidden: break;
    case Stage::Placing: placement.shown(unframed); break;
    case Stage::Placed: placement.shown(onMain()); break;
    case Stage::Held:
        placement.shown(onMain());
        placement.monitorChanged(onBigWithOldPixels());
        break;
    case Stage::Landing:
        placement = at(Stage::Held);
        placement.letGo(notTakenIn());
        break;
    case Stage::Settling:
        placement = at(Stage::Held);
        placement.letGo(onBigWithOldPixels());
        break;
    case Stage::Laid:
        placement.shown(onMain());
        placement.stateChanged(laid(onMain()));
        break;
    case Stage::Restoring:
        placement = at(Stage::Laid);
        placement.stateChanged(onMain());
        break;
    }
    EXPECT_EQ(placement.stage(), stage);
    return placement;
}

struct Event {
    const char *name;
    std::function<CapturePlacement::Actions(CapturePlacement &)> apply;
};

const Event Shown{"shown", [](CapturePlacement &p) { return p.shown(onMain()); }};
const Event Hidden{"hidden", [](CapturePlacement &p) { return p.hidden(); }};
const Event Changed{"changed", [](CapturePlacement &p) { return p.changed(onMain()); }};
const Event Pressed{"pressed", [](CapturePlacement &p) { return p.pressed(); }};
const Event MonitorChanged{"monitor changed", [](CapturePlacement &p) { return p.monitorChanged(onBigWithOldPixels()); }};
const Event LetGo{"let go", [](CapturePlacement &p) { return p.letGo(onBigWithOldPixels()); }};
// The window manager's answer to 710 x 519 points at 200 %.
const Event Notice{"notice", [](CapturePlacement &p) { return p.notice(QSize(1420, 1038), onBigWithOldPixels()); }};
const Event TimedOut{"timed out", [](CapturePlacement &p) { return p.timedOut(onBigWithOldPixels()); }};
const Event Maximised{"maximised", [](CapturePlacement &p) { return p.stateChanged(laid(onMain())); }};
const Event Restored{"restored", [](CapturePlacement &p) { return p.stateChanged(onMain()); }};

std::string stageName(Stage stage)
{
    switch (stage) {
    case Stage::Hidden: return "hidden";
    case Stage::Placing: return "placing";
    case Stage::Placed: return "placed";
    case Stage::Held: return "held";
    case Stage::Landing: return "landing";
    case Stage::Settling: return "settling";
    case Stage::Laid: return "laid";
    case Stage::Restoring: return "restoring";
    }
    return "?";
}

} // namespace

// Every event in every stage: what the window asks, and the stage it is in after.
TEST(CapturePlacement, EveryEventInEveryStage)
{
    struct Case {
        Stage before;
        const Event &event;
        Kinds asked;
        Stage after;
    };
    const Kinds none;
    const Case cases[] = {
        {Stage::Hidden, Shown, {Kind::SetLimits}, Stage::Placed},
        {Stage::Hidden, Hidden, none, Stage::Hidden},
        {Stage::Hidden, Changed, none, Stage::Hidden},
        {Stage::Hidden, Pressed, none, Stage::Hidden},
        {Stage::Hidden, MonitorChanged, none, Stage::Hidden},
        {Stage::Hidden, LetGo, none, Stage::Hidden},
        {Stage::Hidden, Notice, none, Stage::Hidden},
        {Stage::Hidden, TimedOut, none, Stage::Hidden},
        {Stage::Hidden, Maximised, none, Stage::Hidden},
        {Stage::Hidden, Restored, none, Stage::Hidden},

        {Stage::Placing, Shown, {Kind::SetLimits}, Stage::Placed},
        {Stage::Placing, Hidden, none, Stage::Hidden},
        {Stage::Placing, Changed, {Kind::SetLimits}, Stage::Placed},
        {Stage::Placing, Pressed, none, Stage::Placed},
        // A move that lands while the window is still being placed is settled as any other.
        {Stage::Placing, MonitorChanged, {Kind::WatchButtons}, Stage::Held},
        {Stage::Placing, LetGo, none, Stage::Placing},
        {Stage::Placing, Notice, none, Stage::Placing},
        {Stage::Placing, TimedOut, none, Stage::Placing},
        {Stage::Placing, Maximised, none, Stage::Laid},
        {Stage::Placing, Restored, none, Stage::Placing},

        {Stage::Placed, Shown, {Kind::SetLimits}, Stage::Placed},
        {Stage::Placed, Hidden, none, Stage::Hidden},
        {Stage::Placed, Changed, none, Stage::Placed},
        {Stage::Placed, Pressed, none, Stage::Placed},
        {Stage::Placed, MonitorChanged, {Kind::WatchButtons}, Stage::Held},
        {Stage::Placed, LetGo, none, Stage::Placed},
        {Stage::Placed, Notice, none, Stage::Placed},
        {Stage::Placed, TimedOut, none, Stage::Placed},
        {Stage::Placed, Maximised, none, Stage::Laid},
        {Stage::Placed, Restored, none, Stage::Placed},

        {Stage::Held, Shown, {Kind::SetLimits}, Stage::Placed},
        {Stage::Held, Hidden, none, Stage::Hidden},
        // Neither resized nor moved under the user's hand.
        {Stage::Held, Changed, none, Stage::Held},
        {Stage::Held, Pressed, none, Stage::Held},
        {Stage::Held, MonitorChanged, {Kind::WatchButtons}, Stage::Held},
        {Stage::Held, LetGo, {Kind::Resize, Kind::SetLimits, Kind::SetLimits, Kind::StartTimer}, Stage::Settling},
        {Stage::Held, Notice, none, Stage::Held},
        {Stage::Held, TimedOut, none, Stage::Held},
        {Stage::Held, Maximised, none, Stage::Laid},
        {Stage::Held, Restored, none, Stage::Held},

        {Stage::Landing, Shown, {Kind::StopTimer, Kind::SetLimits}, Stage::Placed},
        {Stage::Landing, Hidden, {Kind::StopTimer}, Stage::Hidden},
        // Taken in at last: settled where it was let go.
        {Stage::Landing, Changed, {Kind::StopTimer, Kind::SetLimits, Kind::SetLimits}, Stage::Placed},
        {Stage::Landing, Pressed, none, Stage::Landing},
        // The change of monitor that the toolkit tells after the move is part of it.
        {Stage::Landing, MonitorChanged, {Kind::StopTimer, Kind::WatchButtons}, Stage::Held},
        {Stage::Landing, LetGo, none, Stage::Landing},
        {Stage::Landing, Notice, none, Stage::Landing},
        // Never taken in: settled where the toolkit has it once the wait is over.
        {Stage::Landing, TimedOut, {Kind::Resize, Kind::SetLimits, Kind::SetLimits, Kind::StartTimer}, Stage::Settling},
        {Stage::Landing, Maximised, {Kind::StopTimer}, Stage::Laid},
        {Stage::Landing, Restored, none, Stage::Landing},

        {Stage::Settling, Shown, {Kind::StopTimer, Kind::SetLimits}, Stage::Placed},
        {Stage::Settling, Hidden, {Kind::StopTimer}, Stage::Hidden},
        {Stage::Settling, Changed, none, Stage::Settling},
        {Stage::Settling, Pressed, none, Stage::Settling},
        {Stage::Settling, MonitorChanged, {Kind::StopTimer, Kind::WatchButtons}, Stage::Held},
        {Stage::Settling, LetGo, none, Stage::Settling},
        {Stage::Settling, Notice, {Kind::StopTimer, Kind::FollowContent}, Stage::Placing},
        {Stage::Settling, TimedOut, {Kind::StopTimer, Kind::FollowContent}, Stage::Placing},
        {Stage::Settling, Maximised, {Kind::StopTimer}, Stage::Laid},
        {Stage::Settling, Restored, none, Stage::Settling},

        {Stage::Laid, Shown, {Kind::SetLimits}, Stage::Placed},
        {Stage::Laid, Hidden, none, Stage::Hidden},
        {Stage::Laid, Changed, none, Stage::Laid},
        {Stage::Laid, Pressed, none, Stage::Laid},
        // The window manager lays it on the new monitor: only the limits follow.
        {Stage::Laid, MonitorChanged, {Kind::SetLimits}, Stage::Laid},
        {Stage::Laid, LetGo, none, Stage::Laid},
        {Stage::Laid, Notice, none, Stage::Laid},
        {Stage::Laid, TimedOut, none, Stage::Laid},
        {Stage::Laid, Maximised, none, Stage::Laid},
        // Told of the restore before the window manager gave back the place and size.
        {Stage::Laid, Restored, {Kind::StartTimer}, Stage::Restoring},

        {Stage::Restoring, Shown, {Kind::StopTimer, Kind::SetLimits}, Stage::Placed},
        {Stage::Restoring, Hidden, {Kind::StopTimer}, Stage::Hidden},
        // Still where it was laid.
        {Stage::Restoring, Changed, none, Stage::Restoring},
        {Stage::Restoring, Pressed, none, Stage::Restoring},
        {Stage::Restoring, MonitorChanged, none, Stage::Restoring},
        {Stage::Restoring, LetGo, none, Stage::Restoring},
        {Stage::Restoring, Notice, none, Stage::Restoring},
        // A restore is followed as a move is, where the window stands.
        {Stage::Restoring, TimedOut, {Kind::StopTimer, Kind::WatchButtons}, Stage::Held},
        {Stage::Restoring, Maximised, {Kind::StopTimer}, Stage::Laid},
        {Stage::Restoring, Restored, none, Stage::Restoring},
    };
    for (const Case &c : cases) {
        CapturePlacement placement = at(c.before);
        const std::string what = stageName(c.before) + ", " + c.event.name;
        EXPECT_EQ(kinds(c.event.apply(placement)), c.asked) << what;
        EXPECT_EQ(stageName(placement.stage()), stageName(c.after)) << what;
    }
}

// Onto 200 % with its pixels: its size in points comes back first, within the limits it still
// has, then the new monitor's limits; the answer is waited for, two seconds at most.
TEST(CapturePlacement, AMoveOntoAnotherRatioGivesBackTheSizeInPoints)
{
    CapturePlacement placement = at(Stage::Held);
    const CapturePlacement::Actions asked = placement.letGo(onBigWithOldPixels());
    ASSERT_EQ(kinds(asked), (Kinds{Kind::Resize, Kind::SetLimits, Kind::SetLimits, Kind::StartTimer}));
    EXPECT_EQ(asked[0].size, Chosen);
    EXPECT_EQ(asked[3].milliseconds, CapturePlacement::AnswerWait);
    EXPECT_TRUE(placement.holdsContent());
}

// Notices of older sizes come before the answer; a manager that gives another size altogether
// is heard after four of them.
TEST(CapturePlacement, TheWaitForTheAnswerEndsAfterFourOtherNotices)
{
    CapturePlacement placement = at(Stage::Settling);
    for (int older = 1; older < 4; ++older) {
        EXPECT_EQ(kinds(placement.notice(QSize(710, 519), onBigWithOldPixels())), Kinds{}) << older;
        EXPECT_EQ(placement.stage(), Stage::Settling) << older;
    }
    EXPECT_EQ(kinds(placement.notice(QSize(710, 519), onBigWithOldPixels())),
              (Kinds{Kind::StopTimer, Kind::FollowContent}));
    EXPECT_EQ(placement.stage(), Stage::Placing);
    // A pixel or two off at the ratio is the answer.
    CapturePlacement near = at(Stage::Settling);
    EXPECT_EQ(kinds(near.notice(QSize(1421, 1036), onBigWithOldPixels())), (Kinds{Kind::StopTimer, Kind::FollowContent}));
}

// Taken onto the big monitor as soon as it opens, before the window manager has framed it.
TEST(CapturePlacement, AFlickAtOpenIsSettledAsAnyMove)
{
    CapturePlacement placement = at(Stage::Placing);
    EXPECT_EQ(kinds(placement.monitorChanged(onBigWithOldPixels())), Kinds{Kind::WatchButtons});
    const CapturePlacement::Actions asked = placement.letGo(onBigWithOldPixels());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().kind, Kind::Resize);
    EXPECT_EQ(asked.front().size, Chosen);
}

// Maximised on a monitor that is then unplugged and restored there by the window manager: put
// whole on the monitor the toolkit has it on, at its size in points.
TEST(CapturePlacement, ARestoreOntoAMonitorThatIsGoneComesBackWhole)
{
    CapturePlacement placement;
    Window onBig = onMain();
    onBig.inside = QRect(QPoint(1500, 100), Chosen);
    onBig.ratio = 2;
    onBig.own = Big;
    placement.shown(onBig);
    Window maximised = laid(onBig);
    maximised.inside = QRect(1401, 20, 1278, 699);
    placement.stateChanged(maximised);
    Window restored = onMain();
    restored.monitors = {Main};
    restored.inside = QRect(1500, 100, 710, 519);
    EXPECT_EQ(kinds(placement.stateChanged(restored)), Kinds{Kind::WatchButtons});
    const CapturePlacement::Actions asked = placement.letGo(restored);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().kind, Kind::StartTimer);
    const auto place = std::find_if(asked.begin(), asked.end(), [](const auto &a) { return a.kind == Kind::Place; });
    ASSERT_NE(place, asked.end());
    // Whole on the main monitor, under its frame.
    EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(place->rect.adjusted(-1, -20, 1, 1))) << place->rect.x();
    EXPECT_EQ(place->rect.size(), Chosen);
}

// Restored on the big monitor at the pixels it had before it was maximised, which the window
// manager kept from 100 %: given back its points.
TEST(CapturePlacement, ARestoreAtOldPixelsGivesBackThePoints)
{
    CapturePlacement placement = at(Stage::Placed);
    Window maximised = laid(onBigWithOldPixels());
    maximised.inside = QRect(1401, 20, 1278, 699);
    placement.stateChanged(maximised);
    EXPECT_EQ(kinds(placement.stateChanged(onBigWithOldPixels())), Kinds{Kind::WatchButtons});
    const CapturePlacement::Actions asked = placement.letGo(onBigWithOldPixels());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().kind, Kind::Resize);
    EXPECT_EQ(asked.front().size, Chosen);
    EXPECT_EQ(placement.chosenSize(), Chosen);
}

// A monitor too small for the window shrinks it; the next one large enough gives back the size
// the user chose, not the one the small monitor left.
TEST(CapturePlacement, TheChosenSizeOutlivesASmallMonitor)
{
    const CapturePlacement::Monitor small{QRect(1400, 0, 500, 400), QRect(1400, 0, 500, 400), 1};
    CapturePlacement placement = at(Stage::Placed);
    Window onSmall = onMain();
    onSmall.monitors = {Main, small};
    onSmall.own = small;
    onSmall.inside = QRect(QPoint(1450, 50), Chosen);
    placement.monitorChanged(onSmall);
    const CapturePlacement::Actions shrunk = placement.letGo(onSmall);
    const auto last = std::find_if(shrunk.rbegin(), shrunk.rend(),
                                   [](const auto &a) { return a.kind == Kind::Place || a.kind == Kind::Resize; });
    ASSERT_NE(last, shrunk.rend());
    const QSize left = last->kind == Kind::Place ? last->rect.size() : last->size;
    EXPECT_LT(left.height(), Chosen.height());
    placement.timedOut(onSmall);
    onSmall.inside = QRect(QPoint(1401, 21), left);
    placement.changed(onSmall);
    Window back = onMain();
    back.inside = QRect(QPoint(100, 100), left);
    placement.monitorChanged(back);
    const CapturePlacement::Actions regrown = placement.letGo(back);
    ASSERT_FALSE(regrown.empty());
    EXPECT_EQ(regrown.front().kind, Kind::Resize);
    EXPECT_EQ(regrown.front().size, Chosen);
}

// Taken onto the big monitor while it is being placed, before the toolkit has taken it there:
// its points are still the main monitor's, and nothing is asked until the change of monitor.
TEST(CapturePlacement, WhileBeingPlacedAWindowOnAnotherMonitorWaitsForTheChange)
{
    CapturePlacement placement = at(Stage::Placing);
    Window dragged = onMain();
    dragged.inside = QRect(3501, 120, 710, 519);
    dragged.pixels = dragged.inside;
    EXPECT_EQ(kinds(placement.changed(dragged)), Kinds{});
    EXPECT_EQ(placement.stage(), Stage::Placing);
    // Still on the main monitor in pixels: kept whole there.
    Window offTheEdge = onMain();
    offTheEdge.inside = QRect(900, 100, 710, 519);
    offTheEdge.pixels = offTheEdge.inside;
    const CapturePlacement::Actions asked = placement.changed(offTheEdge);
    ASSERT_EQ(kinds(asked), (Kinds{Kind::SetLimits, Kind::Place}));
    EXPECT_EQ(asked[1].rect, QRect(569, 100, 710, 519));
}

// Told of the restore first, then given back its place and size by the window manager, on
// another monitor than the one it was maximised from: followed from there; with a manager that
// gives nothing back, from where it stands once the wait is over.
TEST(CapturePlacement, ARestoreIsFollowedOnceThePlaceIsGivenBack)
{
    CapturePlacement placement = at(Stage::Restoring);
    Window givenBack = onBigWithOldPixels();
    givenBack.inside = QRect(1700, 200, 355, 260);
    EXPECT_EQ(kinds(placement.changed(givenBack)), (Kinds{Kind::StopTimer, Kind::WatchButtons}));
    EXPECT_EQ(placement.stage(), Stage::Held);
    const CapturePlacement::Actions asked = placement.letGo(givenBack);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().kind, Kind::Resize);
    EXPECT_EQ(asked.front().size, Chosen);
}

// Let go on another monitor before the toolkit has heard of the window manager's move: nothing is
// asked, which would move the window back where the toolkit has it, until the toolkit has taken
// in the place and then the monitor; the change of monitor it tells later is part of that move.
TEST(CapturePlacement, ALetGoHeardBeforeTheToolkitTookTheMoveInWaitsForIt)
{
    CapturePlacement placement = at(Stage::Held);
    const CapturePlacement::Actions waited = placement.letGo(notTakenIn());
    ASSERT_EQ(kinds(waited), Kinds{Kind::StartTimer});
    EXPECT_EQ(waited[0].milliseconds, CapturePlacement::AnswerWait);
    EXPECT_EQ(placement.stage(), Stage::Landing);
    // The place taken in, in the points of the monitor the toolkit still has the window on.
    Window placeOnly = onMain();
    placeOnly.pixels = QRect(1600, 200, 710, 519);
    placeOnly.inside = *placeOnly.pixels;
    EXPECT_EQ(kinds(placement.changed(placeOnly)), Kinds{});
    EXPECT_EQ(placement.stage(), Stage::Landing);
    // Then the monitor: settled where it was let go, at its size in points there.
    Window onBig = onBigWithOldPixels();
    onBig.inside = QRect(1500, 100, 355, 260);
    onBig.pixels = QRect(1600, 200, 710, 519);
    EXPECT_EQ(kinds(placement.monitorChanged(onBig)), (Kinds{Kind::StopTimer, Kind::WatchButtons}));
    const CapturePlacement::Actions asked = placement.letGo(onBig);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().kind, Kind::Resize);
    EXPECT_EQ(asked.front().size, Chosen);
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [](const auto &a) { return a.kind == Kind::Place; }), 0);
    // The toolkit's own word of that change comes after: the window stays as it was settled, and
    // keeps the size the user chose.
    onBig.inside.setSize(Chosen);
    onBig.pixels = QRect(1600, 200, 1420, 1038);
    EXPECT_EQ(kinds(placement.monitorChanged(onBig)), (Kinds{Kind::StopTimer, Kind::WatchButtons}));
    const CapturePlacement::Actions again = placement.letGo(onBig);
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](const auto &a) { return a.kind == Kind::Resize || a.kind == Kind::Place; }),
              0);
    EXPECT_EQ(placement.chosenSize(), Chosen);
}

// While the answer to a size is awaited, a change to another monitor is a new move.
TEST(CapturePlacement, WhileSettlingAChangeToAnotherMonitorIsANewMove)
{
    CapturePlacement placement = at(Stage::Settling);
    EXPECT_EQ(kinds(placement.monitorChanged(onMain())), (Kinds{Kind::StopTimer, Kind::WatchButtons}));
    EXPECT_EQ(placement.stage(), Stage::Held);
}

// A size the user gives the window on its monitor is the one it comes back to after a move; the
// points that its pixels make for a moment at another ratio, before the change of monitor is
// told, are not.
TEST(CapturePlacement, OnlyTheUsersSizeIsKept)
{
    CapturePlacement placement = at(Stage::Placed);
    Window resized = onMain();
    resized.inside.setSize(QSize(800, 600));
    resized.pixels = resized.inside;
    EXPECT_EQ(kinds(placement.changed(resized)), Kinds{});
    EXPECT_EQ(placement.chosenSize(), QSize(800, 600));
    Window passing = onBigWithOldPixels();
    passing.inside = QRect(1450, 100, 400, 300);
    EXPECT_EQ(kinds(placement.changed(passing)), Kinds{});
    EXPECT_EQ(placement.chosenSize(), QSize(800, 600));
    placement.monitorChanged(passing);
    const CapturePlacement::Actions asked = placement.letGo(passing);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().kind, Kind::Resize);
    EXPECT_EQ(asked.front().size, QSize(800, 600));
}

// Monitors laid out again that the server has and the toolkit has not taken in yet: a window let
// go then waits, and is settled once the toolkit has them.
TEST(CapturePlacement, ALetGoWaitsForTheToolkitToHaveTheServersMonitors)
{
    CapturePlacement placement = at(Stage::Held);
    Window behind = onBigWithOldPixels();
    behind.serverMonitors = [] { return std::vector<QRect>{QRect(0, 0, 1280, 1024), QRect(1300, 0, 2560, 1440)}; };
    EXPECT_EQ(kinds(placement.letGo(behind)), Kinds{Kind::StartTimer});
    EXPECT_EQ(placement.stage(), Stage::Landing);
    Window caughtUp = onBigWithOldPixels();
    caughtUp.serverMonitors = [] { return std::vector<QRect>{QRect(0, 0, 1280, 1024), QRect(1400, 0, 2560, 1440)}; };
    const CapturePlacement::Actions asked = placement.changed(caughtUp);
    ASSERT_GE(asked.size(), 2U);
    EXPECT_EQ(asked[0].kind, Kind::StopTimer);
    EXPECT_EQ(asked[1].kind, Kind::Resize);
    EXPECT_EQ(asked[1].size, Chosen);
}

// Maximised and restored on the monitor it was placed on, which kept its place and ratio: the
// window manager gives back its place and size, which are left as they are, whether it tells of
// the restore before or after it gives them back, and whether it told of the maximised size
// before or after the maximise. A size the user gave the window is the one kept, and the one a
// later move comes back to.
TEST(CapturePlacement, ARestoreOnTheSameMonitorIsLeftWhereTheWindowManagerPutsIt)
{
    const QSize users(830, 599);
    const QRect maximisedInside(1, 20, 1278, 1003);
    struct Case {
        const char *name;
        QSize size;            // before the maximise
        bool sizeToldFirst;    // the maximised size comes before the maximise
        bool restoreToldFirst; // the restore comes before the size it gives back
    };
    const Case cases[] = {
        {"opened size, state first", Chosen, false, false},      {"opened size, size first", Chosen, true, true},
        {"user's size, state first", users, false, false},       {"user's size, size first", users, true, false},
        {"user's size, restore told first", users, false, true}, {"user's size, both told first", users, true, true},
    };
    // The user's last step of a resize before the one that stays: not the size to come back to.
    const QSize lastButOne(818, 591);
    for (const Case &c : cases) {
        CapturePlacement placement = at(Stage::Placed);
        Window placed = onMain();
        placed.inside = QRect(QPoint(300, 200), lastButOne);
        placement.changed(placed);
        placed.inside = QRect(QPoint(300, 200), c.size);
        EXPECT_EQ(kinds(placement.changed(placed)), Kinds{}) << c.name;
        Window maximised = laid(onMain());
        maximised.inside = maximisedInside;
        if (c.sizeToldFirst) {
            Window sized = onMain();
            sized.inside = maximisedInside;
            placement.changed(sized);
        }
        // Told it is laid while it still has its size before, or after the size it is laid at.
        placement.stateChanged(c.sizeToldFirst ? maximised : laid(placed));
        placement.changed(maximised);
        ASSERT_EQ(placement.stage(), Stage::Laid) << c.name;
        CapturePlacement::Actions asked;
        if (c.restoreToldFirst) {
            Window toldRestored = onMain();
            toldRestored.inside = maximisedInside;
            EXPECT_EQ(kinds(placement.stateChanged(toldRestored)), Kinds{Kind::StartTimer}) << c.name;
            asked = placement.changed(placed);
            ASSERT_EQ(kinds(asked), (Kinds{Kind::StopTimer, Kind::SetLimits})) << c.name;
        } else {
            asked = placement.stateChanged(placed);
            ASSERT_EQ(kinds(asked), Kinds{Kind::SetLimits}) << c.name;
        }
        EXPECT_EQ(placement.stage(), Stage::Placed) << c.name;
        EXPECT_EQ(placement.chosenSize(), c.size) << c.name;
        // Later dragged onto the big monitor: given back the same size in points there.
        Window onBig = onBigWithOldPixels();
        onBig.inside.setSize(c.size / 2);
        placement.monitorChanged(onBig);
        const CapturePlacement::Actions landed = placement.letGo(onBig);
        ASSERT_FALSE(landed.empty()) << c.name;
        EXPECT_EQ(landed.front().kind, Kind::Resize) << c.name;
        EXPECT_EQ(landed.front().size, c.size) << c.name;
    }
}

// Maximised, then restored where the monitor it was placed on changed, went or another ratio
// holds: followed as a move is, back to the size the user gave it.
TEST(CapturePlacement, ARestoreElsewhereComesBackToTheUsersSize)
{
    const QSize users(830, 599);
    struct Case {
        const char *name;
        std::function<void(Window &)> change;
    };
    const Case cases[] = {
        {"monitor gone", [](Window &w) { w.monitors = {Big}; }},
        {"monitor laid out again",
         [](Window &w) {
             w.own.geometry = w.own.available = QRect(0, 0, 1024, 768);
             w.monitors = {w.own, Big};
         }},
        {"another ratio",
         [](Window &w) {
             w.own.ratio = w.ratio = 1.5;
             w.monitors = {w.own, Big};
         }},
    };
    for (const Case &c : cases) {
        CapturePlacement placement = at(Stage::Placed);
        Window placed = onMain();
        placed.inside = QRect(QPoint(300, 200), users);
        placement.changed(placed);
        Window maximised = laid(onMain());
        maximised.inside = QRect(1, 20, 1278, 1003);
        placement.stateChanged(maximised);
        Window restored = placed;
        c.change(restored);
        EXPECT_EQ(kinds(placement.stateChanged(restored)), Kinds{Kind::WatchButtons}) << c.name;
        EXPECT_EQ(placement.stage(), Stage::Held) << c.name;
        EXPECT_EQ(placement.chosenSize(), users) << c.name;
    }
}

// Minimised while it is dragged onto another ratio, whether the toolkit tells of the change of
// monitor before or after it hides the window, or while its size there is given back: shown
// again, the move lands with the size in points it had before, not its old pixels.
TEST(CapturePlacement, AWindowHiddenDuringAMoveLandsWhenShown)
{
    struct Case {
        const char *name;
        std::function<void(CapturePlacement &)> hide;
    };
    const Case cases[] = {
        {"hidden while held",
         [](CapturePlacement &p) {
             p.monitorChanged(onBigWithOldPixels());
             p.hidden();
         }},
        {"hidden before the change of monitor",
         [](CapturePlacement &p) {
             p.hidden();
             p.monitorChanged(onBigWithOldPixels());
         }},
        {"hidden while landing",
         [](CapturePlacement &p) {
             p.monitorChanged(onBigWithOldPixels());
             p.letGo(notTakenIn());
             p.hidden();
         }},
        {"hidden while settling",
         [](CapturePlacement &p) {
             p.monitorChanged(onBigWithOldPixels());
             p.letGo(onBigWithOldPixels());
             p.hidden();
         }},
    };
    for (const Case &c : cases) {
        CapturePlacement placement = at(Stage::Placed);
        c.hide(placement);
        ASSERT_EQ(placement.stage(), Stage::Hidden) << c.name;
        EXPECT_EQ(kinds(placement.letGo(onBigWithOldPixels())), Kinds{}) << c.name;
        Window shownAgain = onBigWithOldPixels();
        shownAgain.inside = QRect(1450, 100, 355, 415);
        const CapturePlacement::Actions asked = placement.shown(shownAgain);
        ASSERT_FALSE(asked.empty()) << c.name;
        EXPECT_EQ(asked.front().kind, Kind::Resize) << c.name;
        EXPECT_EQ(asked.front().size, Chosen) << c.name;
        EXPECT_EQ(placement.chosenSize(), Chosen) << c.name;
        EXPECT_EQ(placement.stage(), Stage::Settling) << c.name;
    }
    // Hidden and shown again with no move: shown as it is.
    CapturePlacement still = at(Stage::Placed);
    still.hidden();
    EXPECT_EQ(kinds(still.shown(onMain())), Kinds{Kind::SetLimits});
    EXPECT_EQ(still.stage(), Stage::Placed);
}
