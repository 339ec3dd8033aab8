#pragma once
#include <QRect>
#include <QString>

#include "platform/main_monitor.h"

#include <optional>
#include <vector>

namespace platform {

// A monitor as the X server lists it: its name (the toolkit names its screens so), its place and
// size in root-window pixels, and what makes it the main one.
struct NamedMonitor {
    QString name;
    QRect pixels;
    MonitorMarks marks;
};

// The monitor of that name, or the main monitor once none is so named (taken away); nothing for
// an empty list.
std::optional<NamedMonitor> namedOrMain(const std::vector<NamedMonitor> &monitors, const QString &name);

// The X server's monitors now, in its order; empty off X11 or without RandR 1.5.
std::vector<NamedMonitor> namedMonitors();

} // namespace platform
