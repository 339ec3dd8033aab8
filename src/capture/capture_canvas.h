#pragma once
#include "capture/crop_geometry.h"
#include "shared/event_canvas.h"

// The capture window's canvas. A press is read on the pixel it was on: the position handed to
// the handlers is the canvas's own pixel under the pointer (CropGeometry's canvas pixels), not a
// point, so that a crop frame drawn from it lies on the pixel pressed at every ratio of pixels to
// points. The handlers take points from it where they need them (CropGeometry::pointOf).
class CaptureCanvas final : public EventCanvas {
    Q_OBJECT
public:
    using EventCanvas::EventCanvas;

protected:
    QPoint pointOf(const QMouseEvent &event) const override;
};

// The screen's pixels a point where the canvas is shown and the canvas's place in its window.
// The ratio is the window's own: the one a widget tells is cut short to steps of 1/65536, a
// fraction of a pixel off at the far side of a large canvas.
CropGeometry::CanvasPixels canvasPixelsOf(const QWidget &canvas);
