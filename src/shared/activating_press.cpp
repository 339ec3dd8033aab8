#include "shared/activating_press.h"

bool serverTimeAfter(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; }

void ActiveWindowHistory::note(bool ours, std::uint32_t serverTime)
{
    // A change from one of the program's windows to another leaves the program active.
    if (ours == ours_)
        return;
    ours_ = ours;
    if (ours)
        cameIn_ = serverTime;
    else
        wentOut_ = serverTime;
}

bool ActiveWindowHistory::madeActiveBy(std::uint32_t pressTime) const
{
    // A loss at the very time of the press answers it: a window manager that moves the
    // activation from one of the program's windows to another on a click names no window
    // first, and lets the press through before it names the new one.
    const bool afterWentOut = !wentOut_ || serverTimeAfter(pressTime, *wentOut_);
    const bool upToCameIn = cameIn_ && !serverTimeAfter(pressTime, *cameIn_);
    if (ours_)
        // Active since cameIn_: a press up to that time was made while another program was.
        return upToCameIn && afterWentOut;
    // Inactive since wentOut_ (or since the watch began): the activation a press makes is told
    // after it; a press made before wentOut_ was made while the program was still active, unless
    // it is older than the program's last activation.
    return afterWentOut || upToCameIn;
}
