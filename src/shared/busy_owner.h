#pragma once
#include <functional>
#include <utility>

namespace Fncts {

// Who holds the user interface busy. Busy is counted, not saved and put back: each holder (a
// dialog, a capture, a turn of the picture, the about window) takes it and gives it back, in any
// order, so no order of ending can leave the interface busy for good. The interface is free
// while no holder is left, from the end of the opening until the quit sequence has run. The
// last holder to leave a running program runs the free hook, once. Pure logic: no window.
class BusyOwner {
public:
    enum class Phase {
        Starting, // the opening runs: busy whoever holds it
        Running,  // free whenever no holder is left
        Ended,    // the quit sequence has run: busy until the program ends
    };

    explicit BusyOwner(std::function<void()> whenFree = {}) : whenFree_(std::move(whenFree)) {}

    bool free() const { return phase_ == Phase::Running && holders_ == 0; }
    int holders() const { return holders_; }
    Phase phase() const { return phase_; }
    const std::function<void()> &whenFree() const { return whenFree_; }

    void take();
    void giveBack();
    // The opening hands the interface to the user: free as soon as no holder is left.
    void ready();
    // The quit sequence has run: nothing frees the interface any more.
    void ended();

private:
    void freedIf(bool wasFree);

    std::function<void()> whenFree_;
    int holders_ = 0;
    Phase phase_ = Phase::Starting;
};

} // namespace Fncts
