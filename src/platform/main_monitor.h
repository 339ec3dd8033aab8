#pragma once
#include <cstddef>
#include <vector>

// Which monitor Qt's X11 platform takes as its main screen, and the order in which it numbers
// the screens: pure, so that the screenshot command and the program agree with Qt on the same
// monitor list, and so that the rule can be checked without a server.
namespace platform {

// What the server says of one monitor that bears on the choice.
struct MonitorMarks {
    bool flaggedPrimary = false;     // RandR's primary flag of the monitor
    bool holdsPrimaryOutput = false; // one of its outputs is the screen's primary output
};

// Qt walks the monitors in the server's order, starting from the first, and each monitor that is
// flagged primary or holds the primary output takes the place of the one chosen so far: the
// last such monitor wins. The server lists a flagged monitor first, so a monitor that holds the
// primary output wins over one that is merely flagged. Nothing for an empty list.
std::ptrdiff_t mainMonitor(const std::vector<MonitorMarks> &monitors);

// The monitors' indexes in Qt's screen order: the main monitor first, then the others in the
// server's order. The order in which positional QT_SCREEN_SCALE_FACTORS apply.
std::vector<std::size_t> qtScreenOrder(const std::vector<MonitorMarks> &monitors);

} // namespace platform
