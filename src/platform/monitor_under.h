#pragma once
#include <QPoint>
#include <QString>

#include <optional>

namespace platform {

// The name of the X server's monitor that holds this pixel of the root window, as the server has
// its monitors now; the toolkit names its screens so. Nothing when no monitor holds it, or off X11.
std::optional<QString> monitorNameAt(QPoint pixel);

} // namespace platform
