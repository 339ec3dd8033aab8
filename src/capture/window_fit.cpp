#include "capture/window_fit.h"

#include <algorithm>

namespace WindowFit {
namespace {

// The start of a length within the room [low, low + room), moved as little as possible.
int within(int start, int length, int low, int room) { return std::max(low, std::min(start, low + room - length)); }

} // namespace

Fit keepWhole(const QRect &client, const QMargins &decorations, const QRect &available, const QSize &minimum)
{
    const int roomWidth = available.width() - decorations.left() - decorations.right();
    const int roomHeight = available.height() - decorations.top() - decorations.bottom();
    const int minimumWidth = std::max(1, std::min(minimum.width(), roomWidth));
    const int width = std::max(minimumWidth, std::min(client.width(), roomWidth));
    const int height = std::max(minimum.height(), std::min(client.height(), roomHeight));
    const int x = within(client.x(), width, available.left() + decorations.left(), roomWidth);
    const int y = within(client.y(), height, available.top() + decorations.top(), roomHeight);
    return {QRect(x, y, width, height), minimumWidth};
}

} // namespace WindowFit
