/*
 * Picks the main monitor from each monitor's marks and lists the monitors with it first, without
 * asking any server.
 */
#include "platform/main_monitor.h"

namespace platform {

std::ptrdiff_t mainMonitor(const std::vector<MonitorMarks> &monitors)
{
    if (monitors.empty())
        return -1;
    std::ptrdiff_t chosen = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        // A later marked monitor overwrites an earlier one, so the last one wins; when none is
        // marked, index 0 stays chosen.
        if (monitors[i].flaggedPrimary || monitors[i].holdsPrimaryOutput)
            chosen = static_cast<std::ptrdiff_t>(i);
    }
    return chosen;
}

std::vector<std::size_t> qtScreenOrder(const std::vector<MonitorMarks> &monitors)
{
    std::vector<std::size_t> order;
    const std::ptrdiff_t main = mainMonitor(monitors);
    if (main < 0)
        return order;
    // Example: main monitor 2 of 4 gives the order 2, 0, 1, 3.
    order.push_back(static_cast<std::size_t>(main));
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (static_cast<std::ptrdiff_t>(i) != main)
            order.push_back(i);
    }
    return order;
}

} // namespace platform
