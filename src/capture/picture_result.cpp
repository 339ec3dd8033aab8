/*
 * Builds successful results as ARGB32 pictures that carry their resolution in dots per metre.
 */
#include "capture/picture_result.h"

#include <cmath>

namespace PictureResult {

void setDpi(QImage &picture, int dpiH, int dpiV)
{
    auto dotsPerMeter = [](int dpi) {
        // A dpi of zero or below takes DefaultDpi. 144 dpi gives 144 / 0.0254 = 5669.29, stored as
        // 5669.
        return static_cast<int>(std::lround((dpi > 0 ? dpi : DefaultDpi) / 0.0254));
    };
    picture.setDotsPerMeterX(dotsPerMeter(dpiH));
    picture.setDotsPerMeterY(dotsPerMeter(dpiV));
}

Result succeeded(QImage picture, int dpiH, int dpiV)
{
    Result result;
    // The size is read before the move below empties `picture`.
    result.size = picture.size();
    result.picture = picture.format() == QImage::Format_ARGB32 ? std::move(picture)
                                                                : picture.convertToFormat(QImage::Format_ARGB32);
    setDpi(result.picture, dpiH, dpiV);
    return result;
}

} // namespace PictureResult
