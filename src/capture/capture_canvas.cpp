#include "capture/capture_canvas.h"

#include "palette/device_pixels.h"

#include <QMouseEvent>

QPoint CaptureCanvas::pointOf(const QMouseEvent &event) const
{
    // The canvas is painted through its window, at its place there in whole points.
    return DevicePixels::pointUnder(event.position(), mapTo(window(), QPoint(0, 0)), devicePixelRatioF());
}
