#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The three numbers of the capture view and how the arrows, the typed scale and the default
// buttons step them. Pure: no widget, no message; a step code other than -1, 0 or 1 leaves the
// number as it was and is reported to the caller.
namespace ScaleLadder {

// The display scales that the coarse steps move between, 5 % to 3000 %, in increasing order.
std::vector<double> displayScales();

// The result of one step: the new value, and whether the step code was one of -1, 0 and 1.
template <typename T>
struct Step {
    T value;
    bool validCode = true;
};

// Display scale (1 = 100 %). Coarse steps move to the neighbouring value of the ladder; fine
// steps move by one percent and land on whole percents, between 1 % and the ladder's last value.
Step<double> stepDisplayScale(double scale, int code, bool fine, std::span<const double> ladder);

// Dpi factor: steps of 1 within 1 to 10; a larger derived factor can only go down.
Step<std::int16_t> stepDpiFactor(std::int16_t factor, int code);

// Dimension coefficient: coarse along /10 ... /2, x1 ... x10; fine by tenths from 0.1 to 10,
// positive values only.
Step<double> stepDimCoefficient(double coefficient, int code, bool fine);

// The number at the start of a typed scale, spaces removed first: an optional sign, digits and
// an optional fraction after "."; whatever follows ("%" or anything else) is ignored. 0 when
// the text does not begin with a number.
double typedScaleNumber(const QString &text);

// The typed percentage as a display scale when it lies within the ladder's bounds.
std::optional<double> acceptedTypedScale(const QString &text, std::span<const double> ladder);

} // namespace ScaleLadder
