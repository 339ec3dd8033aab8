#include "shared/whole_on_monitor.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace WholeOnMonitor {
namespace {

std::int64_t area(const QRect &rect) { return rect.isEmpty() ? 0 : std::int64_t(rect.width()) * rect.height(); }

// How far a point lies outside the rectangle, squared.
std::int64_t distanceSquared(const QRect &rect, QPoint point)
{
    const std::int64_t dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const std::int64_t dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

// The start of a length within the room [low, low + room): moved as little as possible, and at
// the room's start when it is longer than the room, where a frame keeps its title bar and the
// buttons of its first corner.
int within(int start, int length, int low, int room) { return std::max(low, std::min(start, low + room - length)); }

} // namespace

std::optional<qsizetype> monitorOf(const QList<QRect> &monitors, const QRect &frame)
{
    std::optional<qsizetype> best;
    std::int64_t most = 0;
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        if (const std::int64_t held = area(monitors[i] & frame); held > most) {
            most = held;
            best = i;
        }
    }
    if (best)
        return best;
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        if (monitors[i].isEmpty())
            continue;
        if (const std::int64_t distance = distanceSquared(monitors[i], frame.center()); distance < nearest) {
            nearest = distance;
            best = i;
        }
    }
    return best;
}

std::optional<QRect> place(const QList<QRect> &monitors, const QRect &frame)
{
    if (std::any_of(monitors.cbegin(), monitors.cend(),
                    [&frame](const QRect &monitor) { return !monitor.isEmpty() && monitor.contains(frame); }))
        return frame;
    const std::optional<qsizetype> index = monitorOf(monitors, frame);
    if (!index)
        return std::nullopt;
    const QRect &monitor = monitors[*index];
    const int width = std::min(frame.width(), monitor.width());
    const int height = std::min(frame.height(), monitor.height());
    return QRect(within(frame.x(), width, monitor.x(), monitor.width()),
                 within(frame.y(), height, monitor.y(), monitor.height()), width, height);
}

} // namespace WholeOnMonitor
