// The counted owner of the user interface's busy state: holders end in every order, the free
// hook runs once when the last one leaves, and the opening and the quit bound the free span.
#include "shared/busy_owner.h"
#include "shared/busy_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Counted {
    int freed = 0;
    Fncts::BusyOwner owner{[this] { ++freed; }};
};

std::string orderName(const std::vector<int> &order)
{
    std::string name;
    for (const int i : order)
        name += std::to_string(i);
    return name;
}

// Every order of ending of n holders taken one after the other, in a running program.
void everyOrderOfEnding(int n)
{
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    do {
        SCOPED_TRACE("ending order " + orderName(order));
        Counted c;
        c.owner.ready();
        ASSERT_EQ(c.freed, 1);
        std::vector<std::optional<Fncts::BusyScope>> holders(static_cast<std::size_t>(n));
        for (auto &holder : holders) {
            holder.emplace(c.owner);
            EXPECT_FALSE(c.owner.free());
        }
        for (std::size_t k = 0; k < order.size(); ++k) {
            holders[static_cast<std::size_t>(order[k])].reset();
            const bool last = k + 1 == order.size();
            EXPECT_EQ(c.owner.free(), last) << "after " << k + 1 << " ended";
            EXPECT_EQ(c.freed, last ? 2 : 1) << "after " << k + 1 << " ended";
        }
        EXPECT_EQ(c.owner.holders(), 0);
    } while (std::next_permutation(order.begin(), order.end()));
}

} // namespace

TEST(BusyOwner, TwoHoldersEndInEitherOrder) { everyOrderOfEnding(2); }

TEST(BusyOwner, ThreeHoldersEndInEveryOrder) { everyOrderOfEnding(3); }

// The case that a saved value put back gets wrong: a turn holds, a question comes over it, the
// turn ends under the question, then the question goes.
TEST(BusyOwner, AQuestionOverATurnThatEndsUnderItFreesTheInterface)
{
    Counted c;
    c.owner.ready();
    std::optional<Fncts::BusyScope> turn(std::in_place, c.owner);
    std::optional<Fncts::BusyScope> question(std::in_place, c.owner);
    turn.reset();
    EXPECT_FALSE(c.owner.free());
    EXPECT_EQ(c.freed, 1);
    question.reset();
    EXPECT_TRUE(c.owner.free());
    EXPECT_EQ(c.freed, 2);
}

// Holders that overlap without ever being all gone never free it; once they are, it is free.
TEST(BusyOwner, OverlappingHoldersFreeItOnlyWhenNoneIsLeft)
{
    Counted c;
    c.owner.ready();
    std::optional<Fncts::BusyScope> a(std::in_place, c.owner);
    std::optional<Fncts::BusyScope> b(std::in_place, c.owner);
    a.reset();
    std::optional<Fncts::BusyScope> d(std::in_place, c.owner);
    b.reset();
    EXPECT_FALSE(c.owner.free());
    d.reset();
    EXPECT_TRUE(c.owner.free());
    EXPECT_EQ(c.freed, 2);
}

TEST(BusyOwner, StartsBusyUntilTheOpeningHandsItOver)
{
    Counted c;
    EXPECT_EQ(c.owner.phase(), Fncts::BusyOwner::Phase::Starting);
    EXPECT_FALSE(c.owner.free());
    {
        // The about window of a first run comes and goes while the opening runs.
        const Fncts::BusyScope about(c.owner);
    }
    EXPECT_FALSE(c.owner.free());
    EXPECT_EQ(c.freed, 0);
    c.owner.ready();
    EXPECT_TRUE(c.owner.free());
    EXPECT_EQ(c.freed, 1);
    c.owner.ready(); // once only
    EXPECT_EQ(c.freed, 1);
}

TEST(BusyOwner, TheOpeningUnderAHolderFreesItWhenTheHolderLeaves)
{
    Counted c;
    std::optional<Fncts::BusyScope> about(std::in_place, c.owner);
    c.owner.ready();
    EXPECT_FALSE(c.owner.free());
    EXPECT_EQ(c.freed, 0);
    about.reset();
    EXPECT_TRUE(c.owner.free());
    EXPECT_EQ(c.freed, 1);
}

TEST(BusyOwner, EndedStaysBusyWhateverLeaves)
{
    Counted c;
    c.owner.ready();
    std::optional<Fncts::BusyScope> question(std::in_place, c.owner);
    c.owner.ended();
    EXPECT_FALSE(c.owner.free());
    question.reset();
    EXPECT_FALSE(c.owner.free());
    {
        const Fncts::BusyScope late(c.owner);
    }
    c.owner.ready();
    EXPECT_FALSE(c.owner.free());
    EXPECT_EQ(c.owner.phase(), Fncts::BusyOwner::Phase::Ended);
    EXPECT_EQ(c.freed, 1);
}

TEST(BusyOwner, EndedBeforeTheOpeningNeverFrees)
{
    Counted c;
    c.owner.ended();
    c.owner.ready();
    EXPECT_FALSE(c.owner.free());
    EXPECT_EQ(c.freed, 0);
}

// The hook may take the interface again (a quit that waited opens its question): the owner is
// settled before the hook runs, and the hold taken there counts.
TEST(BusyOwner, TheHookMayTakeAndGiveBackAgain)
{
    int freed = 0;
    Fncts::BusyOwner *self = nullptr;
    std::optional<Fncts::BusyScope> takenInHook;
    Fncts::BusyOwner owner([&] {
        ++freed;
        if (freed == 1)
            takenInHook.emplace(*self);
    });
    self = &owner;
    owner.ready();
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(owner.free());
    takenInHook.reset();
    EXPECT_TRUE(owner.free());
    EXPECT_EQ(freed, 2);
}

// A holder moved into another place gives back once, from where it ended up.
TEST(BusyScope, AMovedHolderGivesBackOnce)
{
    Counted c;
    c.owner.ready();
    std::optional<Fncts::BusyScope> moved;
    {
        Fncts::BusyScope first(c.owner);
        moved.emplace(std::move(first));
    }
    EXPECT_FALSE(c.owner.free());
    EXPECT_EQ(c.owner.holders(), 1);
    Fncts::BusyScope other(c.owner);
    other = std::move(*moved);
    EXPECT_EQ(c.owner.holders(), 1);
    moved.reset();
    EXPECT_FALSE(c.owner.free());
    EXPECT_EQ(c.freed, 1);
}

TEST(BusyScope, TheProgramsOwnerIsTheDefault)
{
    Fncts::BusyOwner &owner = Fncts::busyOwner();
    const int before = owner.holders();
    {
        const Fncts::BusyScope scope;
        EXPECT_EQ(owner.holders(), before + 1);
        EXPECT_FALSE(Fncts::InterfaceFree());
    }
    EXPECT_EQ(owner.holders(), before);
}

// The program's own owner: busy from the start, free from the opening's hand-over, with the
// application's hook run each time it becomes free, and busy for good once the quit has run.
TEST(BusyScope, TheProgramsOwnerRunsFromTheOpeningToTheQuit)
{
    int freed = 0;
    Fncts::InterfaceFreed = [&freed] { ++freed; };
    EXPECT_FALSE(Fncts::InterfaceFree());
    Fncts::InterfaceReady();
    EXPECT_TRUE(Fncts::InterfaceFree());
    EXPECT_EQ(freed, 1);
    {
        const Fncts::BusyScope turn;
        std::optional<Fncts::BusyScope> question(std::in_place);
        EXPECT_FALSE(Fncts::InterfaceFree());
    }
    EXPECT_TRUE(Fncts::InterfaceFree());
    EXPECT_EQ(freed, 2);
    Fncts::InterfaceEnded();
    EXPECT_FALSE(Fncts::InterfaceFree());
    {
        const Fncts::BusyScope late;
    }
    EXPECT_FALSE(Fncts::InterfaceFree());
    EXPECT_EQ(freed, 2);
    Fncts::InterfaceFreed = nullptr;
}
