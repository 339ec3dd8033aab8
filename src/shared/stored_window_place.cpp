/*
 * Finds where a window stored in points must go so that it, with its frame, lies whole on a
 * monitor. The stored corner is turned into pixels on the screen that holds it, each screen scaled
 * from its own top-left corner by its ratio. WholeOnMonitor::place then moves that pixel frame,
 * and the new inner corner is turned back into points.
 */
#include "shared/stored_window_place.h"

#include "shared/fixed_pixels.h"
#include "shared/whole_on_monitor.h"

#include <cmath>
#include <optional>

namespace StoredWindowPlace {
namespace {

QRect pixelsOf(const Screen &screen)
{
    // Only the size is scaled; the corner stays at the screen's place in points.
    return QRect(screen.points.topLeft(), pixelsOfPoints(screen.points.size(), screen.ratio));
}

// An empty list gives a default Screen.
Screen mainOf(const QList<Screen> &screens) { return screens.isEmpty() ? Screen{} : screens.first(); }

Screen screenOfPoint(QPoint point, const QList<Screen> &screens)
{
    for (const Screen &screen : screens)
        if (screen.points.contains(point))
            return screen;
    // A point on no screen falls back to the first screen.
    return mainOf(screens);
}

Screen screenOfPixel(QPoint pixel, const QList<Screen> &screens)
{
    for (const Screen &screen : screens)
        if (pixelsOf(screen).contains(pixel))
            return screen;
    return mainOf(screens);
}

QPoint pixelOf(QPoint point, const Screen &screen)
{
    const QPoint origin = screen.points.topLeft();
    const QPoint from = point - origin;
    // For origin (1920,0), ratio 2 and point (2020,50), the offset (100,50) becomes (200,100),
    // giving pixel (2120,100).
    return origin + QPoint(int(std::lround(from.x() * screen.ratio)), int(std::lround(from.y() * screen.ratio)));
}

QPoint pointOf(QPoint pixel, const Screen &screen)
{
    const QPoint origin = screen.points.topLeft();
    const QPoint from = pixel - origin;
    return origin + QPoint(int(std::lround(from.x() / screen.ratio)), int(std::lround(from.y() / screen.ratio)));
}

} // namespace

QPoint wholePlace(QPoint place, QSize size, QMargins decorations, const QList<QRect> &monitors,
                  const QList<Screen> &screens)
{
    const Screen from = screenOfPoint(place, screens);
    const QRect frame = QRect(pixelOf(place, from), pixelsOfPoints(size, from.ratio)).marginsAdded(decorations);
    std::optional<QRect> placed = WholeOnMonitor::place(monitors, frame);
    // When nothing can be placed, or the frame already lies whole, the stored place is kept as it
    // was.
    if (!placed || *placed == frame)
        return place;
    // Moved onto a monitor of another ratio, the window takes as many pixels as its points are
    // there.
    const Screen to = screenOfPixel(placed->center(), screens);
    // The frame resized for the new ratio is placed again, because its new size may no longer fit
    // where the first frame went.
    if (to.ratio != from.ratio) {
        const QRect resized =
            QRect(placed->marginsRemoved(decorations).topLeft(), pixelsOfPoints(size, to.ratio)).marginsAdded(decorations);
        placed = WholeOnMonitor::place(monitors, resized);
        if (!placed)
            return place;
    }
    const QPoint inside = placed->marginsRemoved(decorations).topLeft();
    // The corner is converted with the screen that holds it, which may not be the screen `to`.
    return pointOf(inside, screenOfPixel(inside, screens));
}

} // namespace StoredWindowPlace
