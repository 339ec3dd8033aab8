#pragma once
#include <QSize>

// A size in points in the pixels of a monitor at that ratio: the one rounding for a window's size
// and for the limits that hold it there, so that a window that cannot be resized is exactly as
// large as its limits let it be.
QSize pixelsOfPoints(const QSize &points, double ratio);
