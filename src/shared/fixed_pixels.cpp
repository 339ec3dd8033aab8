#include "shared/fixed_pixels.h"

#include <QtGlobal>

QSize pixelsOfPoints(const QSize &points, double ratio)
{
    // The toolkit writes a window's limits so: to the nearest pixel, a half pixel up.
    return QSize(qRound(points.width() * ratio), qRound(points.height() * ratio));
}
