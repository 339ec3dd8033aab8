#include "capture/capture_canvas.h"

#include <QMouseEvent>
#include <QWindow>

CropGeometry::CanvasPixels canvasPixelsOf(const QWidget &canvas)
{
    const QWidget *window = canvas.window();
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    const double ratio = handle ? handle->devicePixelRatio() : canvas.devicePixelRatioF();
    return {ratio, window ? canvas.mapTo(window, QPoint(0, 0)) : QPoint()};
}

QPoint CaptureCanvas::pointOf(const QMouseEvent &event) const
{
    // The canvas is painted through its window. The position in the window is the pointer's pixel
    // divided by the ratio; the one handed to the canvas may have been rounded on its way (a
    // window scaled through Xft.dpi), the window's is not.
    return CropGeometry::pixelUnder(event.scenePosition(), canvasPixelsOf(*this));
}
