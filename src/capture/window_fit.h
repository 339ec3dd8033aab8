#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>

// Keeping a window whole on the screen it opens on.
namespace WindowFit {

struct Fit {
    QRect client;     // the window's inside, in the screen's coordinates
    int minimumWidth; // the inside's smallest width, lowered on a screen narrower than it
};

// The window's inside moved, and shrunk where it is larger, so that its frame (the inside and
// the window manager's decorations around it) lies on the available area; never smaller than
// the minimum size, except in width on an area narrower than that, where it takes the whole
// width rather than leave the controls at its edge off the screen.
Fit keepWhole(const QRect &client, const QMargins &decorations, const QRect &available, const QSize &minimum);

} // namespace WindowFit
