#pragma once
#include <QString>
#include <cstdint>

namespace Fncts {

// The marker that separates the pieces of a text that takes values.
inline constexpr QStringView PieceMarker = u"¿%";

// Piece number `piece` (from 1) of a text cut at each "¿%": a marker at either end, or two side
// by side, make empty pieces. Out of range: the internal-error message, then an empty text.
QString FracTexte(const QString &text, std::int16_t piece);

} // namespace Fncts
