#pragma once
#include <QImage>

namespace screencapture {

// How far the shadow reaches beyond the window on each side; it falls further below.
inline constexpr int ShadowMargin = 24;
inline constexpr int ShadowDrop = 8;

// The window's picture on a transparent margin holding a soft shadow, a little lower than the
// window as if lit from above.
QImage withShadow(const QImage &window);

} // namespace screencapture
