#pragma once
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

// The device pixel ratio that a capture is stamped with: the ratio of the monitor that holds
// the captured area, as Qt gives it to that monitor, so that the program shows the capture at
// the size it had on that monitor. Worked out from the X server's monitors and the settings Qt
// reads, without a Qt application, so that any path of the command can stamp its capture.
namespace screencapture {

struct Monitor {
    QString name;
    QRect pixels;         // in root-window pixels
    bool primary = false; // as read: flagged primary; after inScreenOrder: Qt's main screen
    bool holdsPrimaryOutput = false;
};

// What Qt reads to scale the screens of an X desktop.
struct ScaleSettings {
    double scaleFactor = 1;      // QT_SCALE_FACTOR, for every screen
    bool platformScaling = true; // QT_ENABLE_HIGHDPI_SCALING: the dpi-derived factor is used
    QString screenScaleFactors;  // QT_SCREEN_SCALE_FACTORS: "NAME=2;NAME=1" or "2;1" (screen order)
    QString roundingPolicy;      // QT_SCALE_FACTOR_ROUNDING_POLICY; empty: no rounding
    int fontDpi = 0;             // QT_FONT_DPI, which takes the place of Xft.dpi
    int xftDpi = 0;              // the Xft.dpi resource of the X server; 0 when unset

    static ScaleSettings fromEnvironment(int xftDpi);
};

// The monitors in the order Qt numbers its screens: Qt's main monitor first (the rule of
// platform::mainMonitor), then the others in the server's order; only the first is marked primary.
std::vector<Monitor> inScreenOrder(std::vector<Monitor> monitors);

// The ratio Qt gives each monitor of a list in screen order.
std::vector<double> monitorRatios(const std::vector<Monitor> &monitors, const ScaleSettings &settings);

// The ratio of the monitor that shows the larger part of the area, or, for the whole desktop
// (no area) or an area on no monitor, the primary monitor's. 1 without monitors.
double ratioForArea(const std::vector<Monitor> &monitors, const std::vector<double> &ratios,
                    const std::optional<QRect> &area);

// The monitors of the X server named by DISPLAY and its Xft.dpi, through a connection of its
// own; one monitor of the whole root window when the server has no monitor list. Nothing when
// the server cannot be reached.
struct X11Desktop {
    std::vector<Monitor> monitors;
    int xftDpi = 0;
};
std::optional<X11Desktop> readX11Desktop();

// The ratio to stamp a capture of the area (root-window pixels; nothing for the whole desktop)
// with, from the X server and the environment; 1 when the server cannot be reached.
double stampRatio(const std::optional<QRect> &area);

} // namespace screencapture
