#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

// Colour text: "&c" and eight upper-case hex digits, red, green, blue and alpha, two each.
// The stored alpha counts transparency: 00 is an opaque colour. QColor counts opacity, so the
// stored pair is 255 - QColor::alpha() (an opaque QColor is written with 00, and 00 reads
// back as an opaque QColor).
namespace Fncts {

QString ColConvEcrire(const QColor &colour);
// Stores the colour that valid colour text names and returns true; on anything else returns
// false and leaves `colour` as it was, so callers preset it with their default.
bool ColConvLire(QColor &colour, const QString &text);
// Two upper-case hex digits for 0..255, "--" outside that range.
QString ColConvDecHex(std::int64_t value);
// The value of the last two characters read as hex digits (either case); an empty text counts
// as "00" and one character as "0" and that character; -1 when either digit is not hex.
std::int16_t ColConvHexDec(const QString &text);

} // namespace Fncts
