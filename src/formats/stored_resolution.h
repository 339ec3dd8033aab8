#pragma once
#include <QByteArray>
#include <QByteArrayView>

// Whether a file that Qt reads stores its own resolution. Qt gives a picture without one the X
// server's resolution, which would make its dpi factor and its saved resolution change with the
// desktop; such a picture takes the default resolution instead.
namespace StoredResolution {

// For "png" (a pHYs chunk in metres), "jpeg" (a JFIF density in inches or centimetres), "bmp"
// (pixels per metre in its header) and "tiff" (a resolution tag, in inches or centimetres).
// Every other format stores none that Qt reads.
bool present(QByteArrayView file, const QByteArray &format);

} // namespace StoredResolution
