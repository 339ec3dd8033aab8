#pragma once
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The place kept for a window that is closed, checked against the monitors there are now: the
// monitor it was closed on may have gone since, and the place kept for it would open it where
// no monitor is.
namespace StoredWindowPlace {

// A monitor as the toolkit has it: its place and size in points from its first pixel, which is
// also its first pixel in the X server's root window, and its ratio of pixels to points.
struct Screen {
    QRect points;
    double ratio = 1.0;
};

// The place (the corner of the window's inside, in the toolkit's points) at which a window of
// that size in points, with those decorations in pixels around it, lies whole on one of the
// monitors (root-window pixels, the areas they leave to windows): the place itself when the
// window already lies whole there, or when there are no monitors. A place is read with the ratio
// of the screen that holds it, else with the first screen's (the main one), as the toolkit
// reads it; on the monitor it is moved to, the window takes that monitor's ratio.
QPoint wholePlace(QPoint place, QSize size, QMargins decorations, const QList<QRect> &monitors,
                  const QList<Screen> &screens);

} // namespace StoredWindowPlace
