#pragma once
#include <QList>
#include <QRect>

#include <optional>

namespace platform {

// The monitor, among the X server's monitors in root-window pixels, that a screen of the toolkit
// stands for. The toolkit gives a screen's geometry in points, whose size is the monitor's divided
// by the screen's ratio and rounded, but whose top-left corner is the monitor's own pixel: the
// monitor starts there. Of monitors that start at the same pixel (a copy of one output on
// another), the one whose size the screen's size, scaled back by the ratio, comes closest to.
// Nothing when no monitor starts there.
std::optional<QRect> monitorOfScreen(const QList<QRect> &monitors, const QRect &screenPoints, qreal ratio);

} // namespace platform
