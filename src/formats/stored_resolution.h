#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Whether a file that Qt reads stores its own resolution. Qt gives a picture without one the X
// server's resolution, which would make its dpi factor and its saved resolution change with the
// desktop; such a picture takes the default resolution instead.
namespace StoredResolution {

// For "png" (a pHYs chunk in metres), "jpeg" (a JFIF density in inches or centimetres), "bmp"
// (pixels per metre in its header) and "tiff" (a resolution tag, in inches or centimetres).
// Every other format stores none that Qt reads.
bool present(QByteArrayView file, const QByteArray &format);

struct DotsPerMeter {
    int x = 0;
    int y = 0;
};

// The resolution that a JPEG's EXIF block stores (XResolution, YResolution and ResolutionUnit of
// its first IFD), which Qt does not read; as cameras and phones write it, often with no JFIF
// density or one without units. When there, it takes the place of the JFIF density, as
// ImageMagick reads such files, from RATIONAL or SRATIONAL values. An axis the block leaves out,
// or gives as no positive number, takes the default 72 dpi; a block with neither axis, a unit
// other than inches (the default) or centimetres, or values past what JFIF can hold (65535 a
// unit) gives nothing. A damaged block gives what was read whole before the damage.
std::optional<DotsPerMeter> jpegExif(QByteArrayView file);

} // namespace StoredResolution
