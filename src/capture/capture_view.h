#pragma once
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

// The capture window's view, kept apart from the widget: how the image, the dpi factor, the
// dimension coefficient and the display scale give the view picture, its read-outs and its
// place on the canvas. Round is half away from zero everywhere in the capture window.
namespace CaptureView {

long roundHalfAway(double value);

// Plain decimal text: no decimal point when whole, no trailing zeros (1, 1.5, 12.5).
QString numberText(double value);

// Resolution in dots per inch from Qt's dots per meter, and back.
std::int16_t dpiOfDotsPerMeter(int dotsPerMeter);
int dotsPerMeterOfDpi(int dpi);

// The dpi factor that an image's resolutions suggest: the whole part of the mean of
// Floor(dpi / 70) over both axes, at least 1, with no upper bound.
std::int16_t dpiFactorFor(std::int16_t dpiH, std::int16_t dpiV);

// The resolution that the factor was applied to: Round(dpi / factor).
std::int16_t baseDpi(std::int16_t dpi, std::int16_t factor);

// The view's scale, in view pixels per image pixel: the coefficient (or 1 / its divisor)
// times the display scale.
double viewScale(double coeffDim, double echAff);

struct ViewInput {
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    std::int16_t baseDpiH = 72;
    std::int16_t baseDpiV = 72;
    std::int16_t coeffDpi = 1;
    double coeffDim = 1;
    double echAff = 1;
};

struct ViewBuild {
    QString dimText; // "x1.5 - 300 x 150" or "/3 - 33 x 33": the size at the coefficient
    QString dpiText; // "@2x - 144 x 144"
    QString echText; // "100%"
    std::int16_t outDpiH = 0;
    std::int16_t outDpiV = 0;
    std::int32_t width = 0; // the view picture's size; under 1 on a side: no picture
    std::int32_t height = 0;
};

// The read-outs and the picture size, with or without the display scale.
ViewBuild build(const ViewInput &in, bool withScale);

// Canvas point of the view's centre for a canvas of this size.
QPoint canvasCentre(QSize canvas);

// The resolution written with the view and the saved picture: the base resolution times the
// dpi factor, a 16-bit product.
std::int16_t outputDpi(std::int16_t base, std::int16_t factor);

// The view's size on the canvas in points: each pixel takes 72 / resolution points, so that a
// picture of 144 dpi shows at half its pixel size and one of 108 dpi, a capture of a monitor at
// 150 %, at two thirds of it, one captured pixel on one pixel of that monitor. A resolution
// under 1 counts as 72.
QSizeF drawnSize(QSize picture, std::int16_t dpiH, std::int16_t dpiV);

// Top-left corner, in canvas points, of a view drawn `drawn` points large centred on `centre`.
QPoint viewTopLeft(QPoint centre, QSizeF drawn);

// A rectangle of a picture in a new 32-bit picture with the given resolutions, pixel for
// pixel; where the rectangle reaches past the source the new picture is transparent. A
// rectangle without area gives a null picture.
QImage cutPicture(const QImage &source, const QRect &cut, std::int16_t dpiH, std::int16_t dpiV);

// A screen as the window system lays it out: its geometry in points, where its top-left corner
// lies in the pixels of a whole-screen capture, and how many pixels make one point on it.
struct ScreenPlace {
    QRect logical;
    QPoint nativeOrigin;
    double ratio = 1;
};

// The part of a whole-screen capture (pixels) under the veil's frame (points), through the
// veil's own screen: each screen keeps its own origin, so only the offset from that origin is
// scaled, by that screen's ratio. Rounded as the window system places the veil.
QRect veilCut(const QRect &veilFrame, const ScreenPlace &screen);

// The part of a full-screen window's frame (pixels) that lies on the monitor holding most of
// it; the frame itself when it lies on no monitor.
QRect coveredMonitor(const QRect &frame, const QList<QRect> &monitors);

// The veil as the capture is cut to it: its frame in the server's pixels when known, else its
// frame in points through its screen (veilCut). The full-screen veil covers its screen; what it
// covers is cut to its monitor, in pixels, so that a frame in points scaled a pixel over (or a
// veil that a window manager sized otherwise) takes nothing beyond it.
struct VeilFrames {
    std::optional<QRect> pixels;
    QRect points;
    bool fullScreen = false;
};
QRect veilPixels(const VeilFrames &veil, const ScreenPlace &screen, const QList<QRect> &monitors);

// The resolution of a picture of a screen at this ratio: 72 dpi a point.
std::int16_t screenDpi(double ratio);

// The largest picture that a save makes at the dimension coefficient, in bytes (about 500
// megapixels): past it the save is refused with its reason instead of exhausting the memory.
// The view itself makes no picture and knows no such limit.
constexpr qint64 MaxSavedBytes = qint64(2) * 1024 * 1024 * 1024;
bool savedPictureTooLarge(std::int32_t width, std::int32_t height);

} // namespace CaptureView
