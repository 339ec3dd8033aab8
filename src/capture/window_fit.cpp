/*
 * Fits a window's inside onto a screen's available area. Each keepWhole takes the room left once
 * the decorations are taken off, bounds the inside's size between the minimum and that room, then
 * moves its corner as little as possible to lie inside the room. The overload with MinimumAt asks
 * for the minimum at the window's own width, and asks again at the width it gets if that differs.
 */
#include "capture/window_fit.h"

#include <algorithm>
#include <cmath>

namespace WindowFit {
namespace {

// The start of a length within the room [low, low + room), moved as little as possible.
int within(int start, int length, int low, int room) { return std::max(low, std::min(start, low + room - length)); }

} // namespace

Fit keepWhole(const QRect &client, const QMargins &decorations, const QRect &available, const QSize &minimum)
{
    const int roomWidth = available.width() - decorations.left() - decorations.right();
    const int roomHeight = available.height() - decorations.top() - decorations.bottom();
    // At least 1, and capped at the room: a minimum of 1000 in a room of 800 gives 800 as both the
    // minimum and the width.
    const int minimumWidth = std::max(1, std::min(minimum.width(), roomWidth));
    const int width = std::max(minimumWidth, std::min(client.width(), roomWidth));
    // The height is not capped by the minimum: a minimum taller than the room still wins, so the
    // inside can reach past the bottom.
    const int height = std::max(minimum.height(), std::min(client.height(), roomHeight));
    const int x = within(client.x(), width, available.left() + decorations.left(), roomWidth);
    // within lets the low edge win when the length is larger than the room, so the top-left stays
    // on the area.
    const int y = within(client.y(), height, available.top() + decorations.top(), roomHeight);
    return {QRect(x, y, width, height), minimumWidth, minimum.height()};
}

QRect onWholePixels(const QRect &available, double ratio)
{
    // A ratio of zero or less, or a whole one, leaves the area unchanged.
    if (ratio <= 0 || ratio == std::floor(ratio))
        return available;
    return available.adjusted(0, 0, -1, -1);
}

int contentRoom(const QRect &available, const QMargins &decorations, int barHeight)
{
    return available.height() - decorations.top() - decorations.bottom() - barHeight;
}

Fit keepWhole(const QRect &client, const QMargins &decorations, const QRect &available, const MinimumAt &minimumAt)
{
    const int roomHeight = available.height() - decorations.top() - decorations.bottom();
    Fit fit = keepWhole(client, decorations, available, minimumAt(client.width(), roomHeight));
    // A narrower width can raise the minimum height, so the fit is made again with the minimum at
    // that width.
    if (fit.client.width() != client.width())
        fit = keepWhole(client, decorations, available, minimumAt(fit.client.width(), roomHeight));
    return fit;
}

} // namespace WindowFit
