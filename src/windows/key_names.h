#pragma once
#include <QString>
#include <QStringView>
#include <Qt>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// Naming of the key struck, kept apart from the key-code window so that it runs without a display.
// Keys are physical keys, numbered by their macOS virtual key code whatever the layout.
namespace KeyNames {

struct KeyRow {
    int macCode;
    QStringView name; // its name on a US keyboard
};

// The named keys, in the order in which they are looked for.
std::span<const KeyRow> keyTable();

// The code of the key's text as the window shows it: the first character's code point, cut to
// its low 16 bits read as signed; 0 for an empty text.
std::int16_t characterCode(const QString &keyText);

// The name of the key held down after the names of the modifiers held ("Meta ⇧ Alt Ctrl a" with
// all four), "##" when more than one key is held (a code of 13 counts as the key "Enter" already).
QString heldKeyName(std::int16_t code, const std::function<bool(int macCode)> &isKeyDown,
                    Qt::KeyboardModifiers modifiers);

// The key's text between two quotes.
QString quotedText(const QString &keyText);

// The text that a key types, as the key-code window expects it: keys that type no printable
// character here (arrows, function keys, the keypad without Num Lock...) get the character that a
// Mac gives them, from the physical key when it is known, else from the Qt key. Empty for keys
// that type nothing there either (the modifiers alone).
QString typedText(std::optional<int> macCode, int qtKey, const QString &eventText);

} // namespace KeyNames
