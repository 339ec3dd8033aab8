/*
 * Moves three view settings by a code of -1, 0 or 1: the display scale along a ladder or by
 * hundredths, a dpi factor, and a dim coefficient by tenths or whole steps. It also reads a typed
 * percentage and accepts it only within the ladder's range.
 */
#include "capture/scale_ladder.h"

#include <cmath>

namespace ScaleLadder {

namespace {

double roundTo(double value, double steps) { return std::round(value * steps) / steps; }

} // namespace

std::vector<double> displayScales()
{
    // The coarse steps rely on this order: each entry is larger than the one before.
    return {0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 10, 15, 20, 30};
}

Step<double> stepDisplayScale(double scale, int code, bool fine, std::span<const double> ladder)
{
    const std::size_t last = ladder.size() - 1; // read from the table itself, never a constant
    switch (code) {
    case 0: return {scale};
    case -1:
        // Fine steps are rounded to hundredths so that drift does not build up, and none is taken
        // from below 0.02.
        if (fine)
            return {scale >= 0.02 ? roundTo(scale - 0.01, 100) : scale};
        else {
            // Finds the first entry, from the second on, that is not below the scale, and takes
            // the entry before it: 0.6 gives 0.5, and 0.5 gives 0.4.
            std::size_t i = 1;
            while (scale > ladder[i] && i != last)
                ++i;
            return {ladder[i - 1]};
        }
    case 1:
        if (fine)
            return {scale <= roundTo(ladder[last] - 0.01, 100) ? roundTo(scale + 0.01, 100) : scale};
        else {
            // The mirror search, starting from the second-to-last entry: 0.6 gives 0.75, and 0.75
            // gives 1.
            std::size_t j = last - 1;
            while (ladder[j] > scale && j != 0)
                --j;
            return {ladder[j + 1]};
        }
    // Any other code leaves the scale as it was, marked false.
    default: return {scale, false};
    }
}

Step<std::int16_t> stepDpiFactor(std::int16_t factor, int code)
{
    switch (code) {
    case 0: return {factor};
    // Never steps below 1 or above 10.
    case -1: return {factor > 1 ? static_cast<std::int16_t>(factor - 1) : factor};
    case 1: return {factor < 10 ? static_cast<std::int16_t>(factor + 1) : factor};
    default: return {factor, false};
    }
}

Step<double> stepDimCoefficient(double coefficient, int code, bool fine)
{
    switch (code) {
    case 0: return {coefficient};
    case -1:
        if (fine)
            return {coefficient >= 0.2 ? roundTo(coefficient - 0.1, 10) : coefficient};
        else {
            // x1 steps down to /2: the value -1 would be the same as x1.
            const double c = std::ceil(coefficient);
            if (c == 1)
                return {-2.0};
            return {c > -10 ? c - 1 : c};
        }
    case 1:
        if (fine)
            return {coefficient > 0 && coefficient <= 9.9 ? roundTo(coefficient + 0.1, 10) : coefficient};
        else {
            // Rounding down first makes -2.5 step up to -2; from -2 the next step up is 1.
            const double f = std::floor(coefficient);
            if (f == -2)
                return {1.0};
            return {f < 10 ? f + 1 : f};
        }
    default: return {coefficient, false};
    }
}

double typedScaleNumber(const QString &text)
{
    QString compact = text;
    // Spaces anywhere are dropped, so "1 50 %" reads as 150.
    compact.remove(QLatin1Char(' '));
    qsizetype end = 0;
    // An optional sign, ASCII digits and an optional fraction are read; anything after them, such
    // as the percent sign, is ignored.
    if (end < compact.size() && (compact[end] == QLatin1Char('+') || compact[end] == QLatin1Char('-')))
        ++end;
    qsizetype digits = 0;
    while (end < compact.size() && compact[end].isDigit() && compact[end].unicode() < 128) {
        ++end;
        ++digits;
    }
    if (end < compact.size() && compact[end] == QLatin1Char('.')) {
        ++end;
        while (end < compact.size() && compact[end].isDigit() && compact[end].unicode() < 128) {
            ++end;
            ++digits;
        }
    }
    // Text without a digit, such as "abc" or "-", reads as 0.
    if (digits == 0)
        return 0;
    bool ok = false;
    const double value = compact.left(end).toDouble(&ok);
    return ok ? value : 0;
}

std::optional<double> acceptedTypedScale(const QString &text, std::span<const double> ladder)
{
    // The number is a percentage, so "150%" gives 1.5. With the ladder above, the 0 from
    // unreadable text falls below its first entry and is refused.
    const double scale = typedScaleNumber(text) / 100;
    if (ladder.empty() || scale < ladder.front() || scale > ladder.back())
        return std::nullopt;
    return scale;
}

} // namespace ScaleLadder
