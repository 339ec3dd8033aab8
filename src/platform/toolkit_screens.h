#pragma once
#include <QRect>
#include <QString>

#include <vector>

namespace platform {

// A monitor by the name that the toolkit gives its screen, and its pixels.
struct ScreenPixels {
    QString name;
    QRect pixels;
};

// Brings the toolkit's screens to the monitors' geometries as the X server has them now. The
// toolkit reads the monitors again when the server announces a change, but tells its screens of
// the new geometries only when a monitor comes or goes, or a CRTC changes: monitors laid out
// again within one grab of the server leave each screen with the geometry it had, in points, and
// every mapping between a window's points and the screen's pixels (a click on a control among
// them) goes by it. A screen whose geometry already agrees hears nothing; one that changes tells
// it through its own signals. Nothing off X11.
void updateToolkitScreens(const std::vector<ScreenPixels> &monitors);

} // namespace platform
