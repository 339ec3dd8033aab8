#include "capture/capture_canvas.h"

#include "shared/device_pixels.h"

#include <QMouseEvent>

QPoint CaptureCanvas::pointOf(const QMouseEvent &event) const
{
    // The canvas is painted through its window, at its place there in whole points. The position
    // in the window is the pointer's pixel divided by the ratio; the one handed to the canvas may
    // have been rounded on its way (a window scaled through Xft.dpi), the window's is not.
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    return DevicePixels::pointUnder(event.scenePosition() - QPointF(offset), offset, devicePixelRatioF());
}
