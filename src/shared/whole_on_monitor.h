#pragma once
#include <QList>
#include <QRect>

#include <optional>

// Where a window's frame must go so that it lies whole on a monitor. Frames and monitors are given
// in the same pixels (the X server's root-window pixels), a frame with the window manager's
// decorations around the window's inside, a monitor as the area it leaves to windows.
namespace WholeOnMonitor {

// The monitor that the frame belongs to: the one that holds the most of it, or, when none holds
// any of it, the one nearest to its middle. Nothing without monitors.
std::optional<qsizetype> monitorOf(const QList<QRect> &monitors, const QRect &frame);

// The frame moved onto its monitor as little as possible; larger than the monitor, it is made as
// large as the monitor. The frame as it is when it already lies whole on a monitor; nothing
// without monitors.
std::optional<QRect> place(const QList<QRect> &monitors, const QRect &frame);

} // namespace WholeOnMonitor
