#include "formats/picture_result.h"

#include <cmath>

namespace PictureResult {

void setDpi(QImage &picture, int dpiH, int dpiV)
{
    auto dotsPerMeter = [](int dpi) { return static_cast<int>(std::lround((dpi > 0 ? dpi : DefaultDpi) / 0.0254)); };
    picture.setDotsPerMeterX(dotsPerMeter(dpiH));
    picture.setDotsPerMeterY(dotsPerMeter(dpiV));
}

Result succeeded(QImage picture, int dpiH, int dpiV)
{
    Result result;
    result.size = picture.size();
    // Resolutions first: on a picture of its own that changes no pixel, on a shared one it would
    // copy them all.
    setDpi(picture, dpiH, dpiV);
    // In place: a capture read as RGB32 is relabelled, not copied.
    picture.convertTo(QImage::Format_ARGB32);
    result.picture = std::move(picture);
    return result;
}

} // namespace PictureResult
