/*
 * Runs a colour button's click: the modifiers are checked before the picker opens, Option first,
 * so Option with Shift only shows the code.
 */
#include "shared/colour_choice.h"

#include "platform/services.h"
#include "shared/colour_text.h"
#include "shared/fncts_dialogs.h"
#include "shared/localisation.h"

namespace Fncts {

bool ChoisirCouleur(QColor &colour, const QColor &defaultColour)
{
    const platform::Keyboard &keys = platform::keyboard();
    // Showing the code never changes the colour, so false keeps the swatch as it is.
    if (keys.optionKey()) {
        MyDialogBox(Localisation::Txt_CodeCoul() + ColConvEcrire(colour), QString(), Localisation::Btn_Ok(), QString(),
                    QString(), 0, nullptr);
        return false;
    }
    if (keys.shiftKey()) {
        colour = defaultColour;
        return true;
    }
    const std::optional<QColor> chosen = platform::dialogs().chooseColor(colour, Localisation::Txt_SelectCoul());
    if (!chosen)
        return false;
    colour = *chosen;
    // A picked colour with transparency is reported, then made opaque, and still counts as a
    // change.
    if (colour.alpha() != 255) {
        // Shapes and frames are drawn opaque: a colour's own transparency is dropped.
        PlainMessage(QStringLiteral("Error ! Please contact the authors, PushButtSelColText\n"
                                    "Can't select a color with transparency."));
        colour.setAlpha(255);
    }
    return true;
}

} // namespace Fncts
