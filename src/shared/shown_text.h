#pragma once
#include <QString>
#include <Qt>

// Stored texts as the user reads them. The texts keep the key symbols of the keyboard they were
// written for (⌘ Command, ⌥ Option, ⌃ Control) and some break their lines with CR; here a key is
// named as it is printed on this keyboard, in the language in use, and lines break with LF.
namespace ShownText {

// The name of a modifier key as the menus show it in their shortcuts ("Ctrl", "Alt", "Meta"),
// in the language of the installed Qt translations.
QString keyName(Qt::KeyboardModifier modifier);

// CR and CR LF line breaks become LF; nothing else changes.
QString lineBreaks(QString text);

// A stored text as it is shown: its line breaks as lineBreaks() makes them, and each of the
// symbols ⌘, ⌥ and ⌃ replaced by the name of the key that stands for it here (Ctrl, Alt, Meta).
// ⇧ stays: the Shift key carries it.
QString of(QString text);

} // namespace ShownText
