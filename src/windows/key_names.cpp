#include "windows/key_names.h"

#include "shared/shown_text.h"

#include <algorithm>
#include <array>

namespace KeyNames {
namespace {

using namespace Qt::StringLiterals;

// Laid out by hand as a table.
// clang-format off
constexpr std::array kKeys = std::to_array<KeyRow>({
    {0, u"a"}, {11, u"b"}, {8, u"c"}, {2, u"d"}, {14, u"e"}, {3, u"f"}, {5, u"g"}, {4, u"h"},
    {34, u"i"}, {38, u"j"}, {40, u"k"}, {37, u"l"}, {46, u"m"}, {45, u"n"}, {31, u"o"}, {35, u"p"},
    {12, u"q"}, {15, u"r"}, {1, u"s"}, {17, u"t"}, {32, u"u"}, {9, u"v"}, {13, u"w"}, {7, u"x"},
    {16, u"y"}, {6, u"z"},
    {29, u"0"}, {18, u"1"}, {19, u"2"}, {20, u"3"}, {21, u"4"}, {23, u"5"}, {22, u"6"}, {26, u"7"},
    {28, u"8"}, {25, u"9"},
    {122, u"F1"}, {120, u"F2"}, {99, u"F3"}, {118, u"F4"}, {96, u"F5"}, {97, u"F6"}, {98, u"F7"},
    {100, u"F8"}, {101, u"F9"}, {109, u"F10"}, {103, u"F11"}, {111, u"F12"}, {105, u"F13"},
    {107, u"F14"}, {113, u"F15"},
    {53, u"ESC"}, {49, u"Space"}, {48, u"Tab"}, {115, u"Home"}, {51, u"Backspace"}, {119, u"End"},
    {116, u"Page Up"}, {121, u"Page Down"}, {117, u"Delete"}, {114, u"Help"},
    {123, u"Left"}, {124, u"Right"}, {126, u"Up"}, {125, u"Down"},
    {24, u"="}, {27, u"\u2013"}, {33, u"["}, {30, u"]"}, {42, u"\\"},
    // The key left of "1" types the grave accent; it must not share the apostrophe's name.
    {50, u"`"}, {39, u"'"}, {41, u";"}, {44, u"/"}, {43, u","}, {47, u"."},
    {83, u"Keypad 1"}, {84, u"Keypad 2"}, {85, u"Keypad 3"}, {86, u"Keypad 4"}, {87, u"Keypad 5"},
    {88, u"Keypad 6"}, {89, u"Keypad 7"}, {91, u"Keypad 8"}, {92, u"Keypad 9"}, {82, u"Keypad 0"},
    {69, u"Keypad +"}, {78, u"Keypad \u2013"}, {75, u"Keypad /"}, {67, u"Keypad *"},
    {76, u"Keypad Enter"}, {65, u"Keypad ."}, {71, u"Keypad Clear"},
});
// clang-format on
static_assert(kKeys.size() == 93);

// What a Mac types for a key that types no printable character here, or that types something
// else here (Backspace, the keypad's Enter, the keypad with Num Lock off).
struct TypedKey {
    int macCode;
    int qtKey; // for events without a physical key code
    char16_t character;
};

constexpr std::array kTyped = std::to_array<TypedKey>({
    {126, Qt::Key_Up, 0xF700},
    {125, Qt::Key_Down, 0xF701},
    {123, Qt::Key_Left, 0xF702},
    {124, Qt::Key_Right, 0xF703},
    {122, Qt::Key_F1, 0xF704},
    {120, Qt::Key_F2, 0xF705},
    {99, Qt::Key_F3, 0xF706},
    {118, Qt::Key_F4, 0xF707},
    {96, Qt::Key_F5, 0xF708},
    {97, Qt::Key_F6, 0xF709},
    {98, Qt::Key_F7, 0xF70A},
    {100, Qt::Key_F8, 0xF70B},
    {101, Qt::Key_F9, 0xF70C},
    {109, Qt::Key_F10, 0xF70D},
    {103, Qt::Key_F11, 0xF70E},
    {111, Qt::Key_F12, 0xF70F},
    {105, Qt::Key_F13, 0xF710},
    {107, Qt::Key_F14, 0xF711},
    {113, Qt::Key_F15, 0xF712},
    {114, Qt::Key_Insert, 0xF746},
    {115, Qt::Key_Home, 0xF729},
    {119, Qt::Key_End, 0xF72B},
    {116, Qt::Key_PageUp, 0xF72C},
    {121, Qt::Key_PageDown, 0xF72D},
    {117, Qt::Key_Delete, 0xF728},
    {71, Qt::Key_Clear, 0xF739},
    {110, Qt::Key_Menu, 0xF735},
    {51, Qt::Key_Backspace, 0x7F},
    {53, Qt::Key_Escape, 0x1B},
    {48, Qt::Key_Tab, 0x09},
    {36, Qt::Key_Return, 0x0D},
    {76, Qt::Key_Enter, 0x03},
    // The keypad types its digits and signs whatever the state of Num Lock.
    {82, Qt::Key_unknown, u'0'},
    {83, Qt::Key_unknown, u'1'},
    {84, Qt::Key_unknown, u'2'},
    {85, Qt::Key_unknown, u'3'},
    {86, Qt::Key_unknown, u'4'},
    {87, Qt::Key_unknown, u'5'},
    {88, Qt::Key_unknown, u'6'},
    {89, Qt::Key_unknown, u'7'},
    {91, Qt::Key_unknown, u'8'},
    {92, Qt::Key_unknown, u'9'},
    {65, Qt::Key_unknown, u'.'},
    {67, Qt::Key_unknown, u'*'},
    {69, Qt::Key_unknown, u'+'},
    {75, Qt::Key_unknown, u'/'},
    {78, Qt::Key_unknown, u'-'},
    {81, Qt::Key_unknown, u'='},
});

// Physical modifier keys: a Mac hands them to no key-down event.
constexpr std::array kModifierCodes{54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

} // namespace

std::span<const KeyRow> keyTable() { return kKeys; }

std::int32_t characterCode(const QString &keyText)
{
    if (keyText.isEmpty())
        return 0;
    if (keyText.size() > 1 && keyText.at(0).isHighSurrogate() && keyText.at(1).isLowSurrogate())
        return static_cast<std::int32_t>(QChar::surrogateToUcs4(keyText.at(0), keyText.at(1)));
    return static_cast<std::int16_t>(keyText.at(0).unicode());
}

QString heldKeyName(std::int32_t code, const std::function<bool(int)> &isKeyDown, Qt::KeyboardModifiers modifiers)
{
    static const QString several = u"##"_s;
    QString name = code == 13 ? u"Enter"_s : QString();
    for (const KeyRow &row : kKeys) {
        if (!isKeyDown(row.macCode))
            continue;
        if (!name.isEmpty())
            return several;
        name = row.name.toString();
    }
    // Each modifier goes in front of what is already there, so Ctrl (the Command key's stand-in)
    // ends up nearest the name. The keys are named as this keyboard prints them, as the menus
    // name them in their shortcuts; Shift keeps its arrow, which the key carries.
    if (modifiers.testFlag(Qt::ControlModifier))
        name.prepend(ShownText::keyName(Qt::ControlModifier) + u' ');
    if (modifiers.testFlag(Qt::AltModifier))
        name.prepend(ShownText::keyName(Qt::AltModifier) + u' ');
    if (modifiers.testFlag(Qt::ShiftModifier))
        name.prepend(u"\u21E7 "_s);
    if (modifiers.testFlag(Qt::MetaModifier))
        name.prepend(ShownText::keyName(Qt::MetaModifier) + u' ');
    return name;
}

QString quotedText(const QString &keyText) { return u"'"_s + keyText + u"'"_s; }

qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return count;
}

QString typedText(std::optional<int> macCode, int qtKey, const QString &eventText)
{
    if (macCode) {
        if (std::ranges::find(kModifierCodes, *macCode) != kModifierCodes.end())
            return {};
        const auto byCode = std::ranges::find(kTyped, *macCode, &TypedKey::macCode);
        if (byCode != kTyped.end())
            return QString(QChar(byCode->character));
        return eventText;
    }
    if (qtKey != Qt::Key_unknown) {
        const auto byKey = std::ranges::find(kTyped, qtKey, &TypedKey::qtKey);
        if (byKey != kTyped.end())
            return QString(QChar(byKey->character));
    }
    return eventText;
}

} // namespace KeyNames
