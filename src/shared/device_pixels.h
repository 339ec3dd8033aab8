#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <vector>

// Windows are laid out in points and the screen is made of pixels, `ratio` pixels to the point,
// not always a whole number of them (1.25, 1.5, 2.5...). The painter puts a rectangle given in
// points on the pixels between its edges scaled and rounded to the nearest pixel, and the toolkit
// hands the mouse over as the pointer's pixel divided by the ratio, then rounds that to the
// nearest point for a widget. What is painted and what is hit is decided here, in pixels, the one
// measure both share.
namespace DevicePixels {

// The pixel that an edge lying so many points from the window's corner is rounded to: the first
// pixel on its far side.
int edge(qreal points, qreal ratio);

// The pixels that the painter fills for a rectangle whose corner and size are given in the
// painter's own pixels, fractions included: each edge rounded to the nearest pixel.
QRect covered(const QPointF &corner, const QSizeF &size);
// The same for a rectangle of whole points of a window: the pixels it is painted on.
QRect ofPoints(const QRect &points, qreal ratio);

// The pixel under a mouse position given in points, unrounded, as the toolkit hands it over, with
// the ratio that the widget tells (which may be a hair below the one the toolkit divided by).
int pixelAt(qreal position, qreal ratio);
QPoint pixelAt(const QPointF &position, qreal ratio);

// The point painted on the pixel: the one whose rounded edges enclose it (the last one whose near
// edge lies at or before it when the ratio is below 1 and points share pixels).
int pointOf(int pixel, qreal ratio);
// The point painted under a mouse position given in points, unrounded.
int pointUnder(qreal position, qreal ratio);
// The same for a widget lying `offset` whole points into its window, the position given in the
// widget's points: the widget is painted through its window, whose pixels decide.
QPoint pointUnder(const QPointF &position, const QPoint &offset, qreal ratio);

// The pixels of the toolkit's drawing buffer for a window of that many points: each side scaled
// and rounded.
QSize bufferOf(const QSize &points, qreal ratio);
// The window's pixels that a buffer sized in points does not reach, when the server gave the
// window more pixels than that: a strip of columns on the right (as high as the buffer), then a
// strip of rows along the bottom (as wide as the window). None when the buffer reaches every
// pixel.
std::vector<QRect> beyondBuffer(const QSize &points, const QSize &pixels, qreal ratio);
// The whole points that are painted on those pixels.
QRect pointsOver(const QRect &pixels, qreal ratio);

} // namespace DevicePixels
