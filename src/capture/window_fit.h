#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>

// Keeping a window whole on the screen it opens on.
namespace WindowFit {

struct Fit {
    QRect client;          // the window's inside, in the screen's coordinates
    int minimumWidth;      // the inside's smallest width, lowered on a screen narrower than it
    int minimumHeight = 0; // the inside's smallest height
};

// The window's inside moved, and shrunk where it is larger, so that its frame (the inside and
// the window manager's decorations around it) lies on the available area; never smaller than
// the minimum size, except in width on an area narrower than that, where it takes the whole
// width rather than leave the controls at its edge off the screen.
Fit keepWhole(const QRect &client, const QMargins &decorations, const QRect &available, const QSize &minimum);

// The part of a screen's available area, in points, whose every point lies on its pixels: at a
// ratio that is not whole, Qt gives the area's size to the nearest point (640 pixels at 150 % are
// 427 points, half a pixel past the screen) and then rounds a window's place and size to pixels,
// so that a window kept to that size could reach a pixel past the screen's edge.
QRect onWholePixels(const QRect &available, double ratio);

// The height that the available area leaves a window's content, in points: less the window
// manager's decorations above and below it and the menu bar over the content.
int contentRoom(const QRect &available, const QMargins &decorations, int barHeight);

// The inside's smallest size at a width, where the available area leaves `roomHeight` for the
// inside: a window whose controls wrap onto more rows when narrower, and close up when lower.
using MinimumAt = std::function<QSize(int width, int roomHeight)>;
// The same with a smallest size that follows the width that the window gets and the room.
Fit keepWhole(const QRect &client, const QMargins &decorations, const QRect &available, const MinimumAt &minimumAt);

} // namespace WindowFit
