#pragma once
#include "shared/event_canvas.h"

// The capture window's canvas. A press is read on the pixel it was on: the point handed to the
// handlers is the one painted on that pixel, so that a crop frame drawn from it lies on the pixel
// pressed at every ratio of pixels to points. The toolkit's rounding to the nearest point would
// read a pixel in the last part of a point as the next point.
class CaptureCanvas final : public EventCanvas {
    Q_OBJECT
public:
    using EventCanvas::EventCanvas;

protected:
    QPoint pointOf(const QMouseEvent &event) const override;
};
