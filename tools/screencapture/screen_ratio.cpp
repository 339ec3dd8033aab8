/*
 * Works out the device pixel ratio Qt would give each X monitor, from plain settings and without a
 * running Qt application. fromEnvironment gathers the environment values, inScreenOrder reorders
 * the monitors and moves the primary mark to the first, monitorRatios turns the settings into one
 * ratio per monitor of that ordered list, and ratioForArea picks one for a captured rectangle. The
 * ratios must come from the same ordered list that is later passed to ratioForArea, since both are
 * indexed together; a size mismatch gives 1.
 */
#include "screen_ratio.h"

#include "platform/main_monitor.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace screencapture {
namespace {

// Qt's logical dpi of an X screen that says nothing: ratio 1.
constexpr double BaseDpi = 96;

double positiveNumber(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 ? value : fallback;
}

// With RoundPreferFloor, 1.7 has a fraction of 0.7, below 0.75, so it becomes 1, while 1.8 becomes
// 2.
double rounded(double raw, const QString &policy)
{
    double factor = raw;
    if (policy == QLatin1String("Round"))
        factor = std::round(raw);
    else if (policy == QLatin1String("Ceil"))
        factor = std::ceil(raw);
    else if (policy == QLatin1String("Floor"))
        factor = std::floor(raw);
    else if (policy == QLatin1String("RoundPreferFloor"))
        factor = raw - std::floor(raw) < 0.75 ? std::floor(raw) : std::ceil(raw);
    else
        return raw; // no rounding, Qt 6's default
    // A named policy never gives less than 1: Floor of 0.6 would be 0 and becomes 1.
    return std::max(factor, 1.0);
}

struct ScreenFactor {
    QString name; // empty: by position in the screen order
    double factor;
};

// "HDMI-1=2;1.5" gives {HDMI-1, 2} and {"", 1.5}; an empty entry, such as after a trailing ';',
// gets factor 0 like any wrong one.
std::vector<ScreenFactor> parseScreenFactors(const QString &list)
{
    std::vector<ScreenFactor> factors;
    for (const QString &entry : list.split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char('='));
        const double factor = positiveNumber(parts.last(), 0);
        // A wrong entry gives nothing but still takes its place in the screen order.
        const bool wrong = parts.size() > 2 || factor <= 0;
        // Only an entry with exactly one '=' is named; one without '=' is positional.
        factors.push_back({parts.size() == 2 ? parts.first().trimmed() : QString(), wrong ? 0 : factor});
    }
    return factors;
}

} // namespace

ScaleSettings ScaleSettings::fromEnvironment(int xftDpi)
{
    ScaleSettings settings;
    settings.scaleFactor = positiveNumber(qEnvironmentVariable("QT_SCALE_FACTOR"), 1);
    // Unset gives empty text, which counts as enabled; only "0" or "false" turn the dpi factor
    // off.
    const QString enable = qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING").trimmed();
    settings.platformScaling =
        !(enable == QLatin1String("0") || enable.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    settings.screenScaleFactors = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
    settings.roundingPolicy = qEnvironmentVariable("QT_SCALE_FACTOR_ROUNDING_POLICY").trimmed();
    // 0 when unset or not a number, which monitorRatios treats as absent.
    settings.fontDpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    settings.xftDpi = xftDpi;
    return settings;
}

std::vector<Monitor> inScreenOrder(std::vector<Monitor> monitors)
{
    std::vector<platform::MonitorMarks> marks;
    for (const Monitor &m : monitors)
        marks.push_back({m.primary, m.holdsPrimaryOutput});
    std::vector<Monitor> ordered;
    for (const std::size_t i : platform::qtScreenOrder(marks)) {
        ordered.push_back(monitors[i]);
        // The flag is rewritten so that only the first ordered monitor is primary, which
        // ratioForArea falls back on.
        ordered.back().primary = ordered.size() == 1;
    }
    return ordered;
}

std::vector<double> monitorRatios(const std::vector<Monitor> &monitors, const ScaleSettings &settings)
{
    double platformFactor = 1;
    if (settings.platformScaling) {
        // QT_FONT_DPI wins over Xft.dpi: Xft.dpi 144 alone gives 144/96 = 1.5, and 2 under Round;
        // with neither, the factor is 1.
        const int dpi = settings.fontDpi > 0 ? settings.fontDpi : settings.xftDpi > 0 ? settings.xftDpi : 0;
        platformFactor = rounded(dpi > 0 ? dpi / BaseDpi : 1.0, settings.roundingPolicy);
    }

    // Factors given by name or by position take the place of the dpi-derived one, but only once
    // one of them, given to a screen that exists, differs from 1.
    std::vector<std::optional<double>> given(monitors.size());
    bool anyGiven = false;
    if (!settings.screenScaleFactors.trimmed().isEmpty()) {
        const std::vector<ScreenFactor> factors = parseScreenFactors(settings.screenScaleFactors);
        for (std::size_t i = 0; i < factors.size(); ++i) {
            const ScreenFactor &f = factors[i];
            // The position i still counts skipped entries, so "x;2" gives 2 to the second monitor.
            if (f.factor <= 0)
                continue;
            for (std::size_t m = 0; m < monitors.size(); ++m) {
                // The first matching monitor takes the factor; a later entry for the same monitor
                // overwrites it.
                if (f.name.isEmpty() ? m == i : monitors[m].name == f.name) {
                    given[m] = f.factor;
                    // "1;1" fills given but leaves anyGiven false, so the dpi factor still applies
                    // to every monitor.
                    anyGiven = anyGiven || std::abs(f.factor - 1) > 1e-9;
                    break;
                }
            }
        }
    }

    std::vector<double> ratios;
    for (std::size_t m = 0; m < monitors.size(); ++m)
        ratios.push_back(settings.scaleFactor * (anyGiven && given[m] ? *given[m] : platformFactor));
    return ratios;
}

double ratioForArea(const std::vector<Monitor> &monitors, const std::vector<double> &ratios,
                    const std::optional<QRect> &area)
{
    if (monitors.empty() || ratios.size() != monitors.size())
        return 1;
    // Index 0 when no monitor is flagged primary.
    std::size_t chosen = 0;
    for (std::size_t m = 0; m < monitors.size(); ++m)
        if (monitors[m].primary) {
            chosen = m;
            break;
        }
    if (area) {
        qint64 largest = 0;
        for (std::size_t m = 0; m < monitors.size(); ++m) {
            const QRect shared = monitors[m].pixels.intersected(*area);
            const qint64 size = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
            // Strictly larger, so on a tie the earlier monitor in screen order keeps it, and an
            // area touching no monitor keeps the primary.
            if (size > largest) {
                largest = size;
                chosen = m;
            }
        }
    }
    return ratios[chosen];
}

} // namespace screencapture
