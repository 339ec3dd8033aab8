/*
 * Finds the screen's monitor in one pass: it keeps only monitors that start at the screen's
 * top-left pixel, then takes the one with the least size difference.
 */
#include "platform/monitor_of_screen.h"

#include <QtMath>

#include <limits>

namespace platform {

std::optional<QRect> monitorOfScreen(const QList<QRect> &monitors, const QRect &screenPoints, qreal ratio)
{
    std::optional<QRect> best;
    qreal closest = std::numeric_limits<qreal>::max();
    for (const QRect &monitor : monitors) {
        if (monitor.topLeft() != screenPoints.topLeft())
            continue;
        // This is the summed size difference in pixels. A 1097×617-point screen at ratio 1.75
        // scales to 1919.75×1079.75, which is 0.5 off a 1920×1080 monitor.
        const qreal off = qAbs(monitor.width() - screenPoints.width() * ratio)
                          + qAbs(monitor.height() - screenPoints.height() * ratio);
        if (off < closest) {
            closest = off;
            best = monitor;
        }
    }
    return best;
}

} // namespace platform
