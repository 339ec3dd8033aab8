#pragma once
#include <cstdint>
#include <optional>

// Whether a press on one of the program's windows is the click that brought the program forward,
// judged from the X server's own times, never from how soon after the toolkit's activation the
// press is read: a busy machine hands the activation and a later click over together.
//
// A click-to-focus window manager takes a press on an inactive window at the server's time T0,
// makes the window active (it sets the root's active window at T1, not before T0) and only then
// lets the press through, with its own time T0. A click made once the program is active has a
// time after T1. A press at the very time of the activation is counted as the one that made it.
// Moving the activation from one of the program's windows to another, the window manager names
// no window first, at the press's time or later, then lets the press through: a loss at the very
// time of a press does not make that press one made on an inactive program.
class ActiveWindowHistory {
public:
    // The window manager made a window active at that server time: one of the program's, or
    // another program's (or none at all). Changes come in the server's order.
    void note(bool ours, std::uint32_t serverTime);

    // True when, at the press's server time, none of the program's windows was the active one.
    bool madeActiveBy(std::uint32_t pressTime) const;

private:
    bool ours_ = false;
    std::optional<std::uint32_t> cameIn_;  // the latest change from another program's window to one of ours
    std::optional<std::uint32_t> wentOut_; // the latest change from one of ours to another program's
};

// True when a is later than b on the server's clock of 32-bit milliseconds, which wraps around
// after about 49.7 days: times are compared by their difference.
bool serverTimeAfter(std::uint32_t a, std::uint32_t b);
