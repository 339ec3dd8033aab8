#pragma once
#include <QColor>

namespace Fncts {

// The colour buttons' shared behaviour, by the modifiers held at the click: Option (Alt) shows
// the colour's code, Shift puts the default colour back, otherwise the colour picker chooses a
// colour, kept opaque. True when the colour changed and its swatch needs repainting.
bool ChoisirCouleur(QColor &colour, const QColor &defaultColour);

} // namespace Fncts
