#pragma once
// A test picture for the picture writers and readers, and the comparisons their tests make.
#include <QImage>

#include <cmath>

namespace samples {

inline int dotsPerMeter(int dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }
inline int dpiOf(int dotsPerMeter) { return static_cast<int>(std::lround(dotsPerMeter * 0.0254)); }

// A picture whose every pixel differs from its neighbours, with runs here and there to pack,
// at the resolution given.
inline QImage testPattern(int width, int height, int hDpi = 72, int vDpi = 72)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool run = (x / 7) % 2 == 0;
            image.setPixel(x, y, run ? qRgb(200, 10, y % 256) : qRgb((x * 37) % 256, (y * 91 + x) % 256, (x ^ y) % 256));
        }
    image.setDotsPerMeterX(dotsPerMeter(hDpi));
    image.setDotsPerMeterY(dotsPerMeter(vDpi));
    return image;
}

// The same size and the same colour in every pixel; alpha is not compared, since the formats
// keep none.
inline bool sameColours(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) | 0xFF000000u) != (b.pixel(x, y) | 0xFF000000u))
                return false;
    return true;
}

} // namespace samples
