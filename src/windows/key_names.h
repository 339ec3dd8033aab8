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

// The code of the key's text as the window shows it: the first character's code point, its 16
// bits read as signed (U+F702 gives -2302); a character beyond 16 bits (an emoji) keeps its whole
// code point, since cut to 16 bits it would name another character. 0 for an empty text.
std::int32_t characterCode(const QString &keyText);

// The name of the key held down after the names of the modifiers held ("Meta ⇧ Alt Ctrl a" with
// all four), "##" when more than one key is held (a code of 13 counts as the key "Enter" already).
QString heldKeyName(std::int32_t code, const std::function<bool(int macCode)> &isKeyDown, Qt::KeyboardModifiers modifiers);

// The key's text between two quotes.
QString quotedText(const QString &keyText);

// The number of characters of a text as the user counts them: a character beyond 16 bits (an
// emoji) is one, not the two UTF-16 units that hold it.
qsizetype characterCount(const QString &text);

// The text that a key types, as the key-code window expects it: keys that type no printable
// character here (arrows, function keys, the keypad without Num Lock...) get the character that a
// Mac gives them, from the physical key when it is known, else from the Qt key. Empty for keys
// that type nothing there either (the modifiers alone).
QString typedText(std::optional<int> macCode, int qtKey, const QString &eventText);

} // namespace KeyNames
