// Naming of the key held, its character code and the text that a key types.
#include "windows/key_names.h"

#include <gtest/gtest.h>

#include <QSet>
#include <set>

namespace {

using namespace Qt::StringLiterals;

// Names the held key for a character code; whether a key code is down is answered from the given
// set.
QString nameWith(std::int32_t code, QSet<int> down, Qt::KeyboardModifiers modifiers = {})
{
    return KeyNames::heldKeyName(
        code, [&](int key) { return down.contains(key); }, modifiers);
}

TEST(KeyNames, TableNamesEachCodeOnceAndLeavesOutReturnAndModifiers)
{
    // The table has 93 rows, each with a key code and a name that is not empty, and no code
    // appears twice.
    const auto table = KeyNames::keyTable();
    ASSERT_EQ(table.size(), 93u);
    std::set<int> codes;
    for (const auto &row : table) {
        EXPECT_TRUE(codes.insert(row.macCode).second) << "code " << row.macCode << " twice";
        EXPECT_FALSE(row.name.isEmpty());
    }
    // These codes have no row: the TypedText cases give 36 as Return, 55 and 56 as the command and
    // shift keys, and 81 as keypad equals.
    for (int absent : {36, 55, 56, 58, 59, 81})
        EXPECT_EQ(codes.count(absent), 0u) << absent;
}

struct NameCase {
    const char *what;
    std::int32_t code;
    QSet<int> down;
    Qt::KeyboardModifiers modifiers;
    QString expected;
};

class HeldKeyName : public testing::TestWithParam<NameCase> {};

TEST_P(HeldKeyName, Names)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(nameWith(c.code, c.down, c.modifiers), c.expected) << c.what;
}

// The name comes from the key held, not from the character: the emoji typed on key 12 is named
// "q", and shift with key 18 gives "⇧ 1", not the character typed. Modifiers come first, in the
// order Meta, shift, Alt, Ctrl, each followed by a space. More than one key down gives "##",
// whatever the modifiers, and Return with no key down is "Enter". A held key with no row gives an
// empty name, still after its modifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeldKeyName,
    testing::Values(
        NameCase{"a alone", 97, {0}, {}, u"a"_s}, NameCase{"shift a", 65, {0}, Qt::ShiftModifier, u"\u21E7 a"_s},
        NameCase{"shift 1", 33, {18}, Qt::ShiftModifier, u"\u21E7 1"_s}, NameCase{"comma", 44, {43}, {}, u","_s},
        NameCase{"grave key", 96, {50}, {}, u"`"_s}, NameCase{"apostrophe key", 39, {39}, {}, u"'"_s},
        NameCase{"minus uses an en dash", 45, {27}, {}, u"\u2013"_s},
        NameCase{"keypad minus", 45, {78}, {}, u"Keypad \u2013"_s}, NameCase{"backslash", 92, {42}, {}, u"\\"_s},
        NameCase{"return alone", 13, {}, {}, u"Enter"_s}, NameCase{"return with a key down", 13, {0}, {}, u"##"_s},
        NameCase{"two keys down", 98, {0, 11}, {}, u"##"_s},
        NameCase{"two keys down ignore the modifiers", 98, {0, 11}, Qt::ShiftModifier, u"##"_s},
        NameCase{"key not in the table", 61, {81}, {}, QString()},
        NameCase{"key not in the table with shift", 61, {81}, Qt::ShiftModifier, u"\u21E7 "_s},
        NameCase{"opened with ctrl (command) still down", 13, {}, Qt::ControlModifier, u"Ctrl Enter"_s},
        NameCase{"all four modifiers",
                 102,
                 {3},
                 Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier,
                 u"Meta \u21E7 Alt Ctrl f"_s},
        NameCase{"last row", 0, {71}, {}, u"Keypad Clear"_s},
        NameCase{"function key with alt (option)", -2300, {96}, Qt::AltModifier, u"Alt F5"_s},
        NameCase{"emoji on the q key", 0x1F600, {12}, {}, u"q"_s},
        // U+1000D ends in the bits of a carriage return: it is no Return key.
        NameCase{"character beyond 16 bits ending like return", 0x1000D, {}, {}, QString()}),
    [](const testing::TestParamInfo<NameCase> &info) { return std::to_string(info.index); });

TEST(KeyNames, CharacterCodeIsTheFirstCharacterSigned16BitsOrBeyond)
{
    // The first UTF-16 unit is read as a signed 16-bit number: from U+8000 up it is the unit minus
    // 65536, so U+F702 gives -2302 and U+FFFF gives -1.
    EXPECT_EQ(KeyNames::characterCode(u"a"_s), 97);
    EXPECT_EQ(KeyNames::characterCode(u"\r"_s), 13);
    EXPECT_EQ(KeyNames::characterCode(u"ab"_s), 97);
    EXPECT_EQ(KeyNames::characterCode(u"\u7FFF"_s), 32767);
    EXPECT_EQ(KeyNames::characterCode(u"\u8000"_s), -32768);
    EXPECT_EQ(KeyNames::characterCode(u"\uF702"_s), 0xF702 - 65536);
    EXPECT_EQ(KeyNames::characterCode(u"\uFFFF"_s), -1);
    // Beyond 16 bits the whole code point: cut, U+1F600 would read as U+F600.
    EXPECT_EQ(KeyNames::characterCode(u"\U0001F600"_s), 0x1F600);
    // Only the first character counts, even when it is a surrogate pair.
    EXPECT_EQ(KeyNames::characterCode(u"\U0001F600x"_s), 0x1F600);
    EXPECT_EQ(KeyNames::characterCode(u"\U0010FFFF"_s), 0x10FFFF);
    // A lone surrogate is a 16-bit character like any other.
    EXPECT_EQ(KeyNames::characterCode(QString(QChar(0xD83D))), 0xD83D - 65536);
    EXPECT_EQ(KeyNames::characterCode(QString(QChar(0xDE00)) + u"a"_s), 0xDE00 - 65536);
    // Empty text gives 0.
    EXPECT_EQ(KeyNames::characterCode(QString()), 0);
}

TEST(KeyNames, QuotedTextCountsCharactersNotUtf16Units)
{
    // quotedText wraps the text in apostrophes; characterCount counts code points, so a surrogate
    // pair counts once.
    EXPECT_EQ(KeyNames::quotedText(u"A"_s), u"'A'"_s);
    EXPECT_EQ(KeyNames::characterCount(KeyNames::quotedText(u"A"_s)), 3);
    EXPECT_EQ(KeyNames::characterCount(KeyNames::quotedText(u"xy"_s)), 4);
    EXPECT_EQ(KeyNames::characterCount(KeyNames::quotedText(u"\U0001F600"_s)), 3);
    EXPECT_EQ(KeyNames::characterCount(KeyNames::quotedText(u"\U0001F600\U0001F44D"_s)), 4);
    // A lone high surrogate followed by an apostrophe forms no pair and counts as one character,
    // so the total is two.
    EXPECT_EQ(KeyNames::characterCount(QString(QChar(0xD83D)) + u"'"_s), 2);
    EXPECT_EQ(KeyNames::characterCount(QString()), 0);
}

struct TypedCase {
    const char *what;
    // The physical key code may be absent; then the Qt key alone decides.
    std::optional<int> macCode;
    int qtKey;
    QString eventText;
    QString expected;
};

class TypedText : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedText, Types)
{
    const TypedCase &c = GetParam();
    EXPECT_EQ(KeyNames::typedText(c.macCode, c.qtKey, c.eventText), c.expected) << c.what;
}

// Arrows, function keys and the menu key type a fixed private-use character, found from the Qt key
// even without a key code. Backspace types DEL (0x7F) and keypad Enter 0x03, while Return keeps
// its CR. Keypad 7 with Num Lock off arrives as Key_Home with no text, yet key code 89 still gives
// "7". Shift or command alone types nothing, and an unknown key keeps whatever text the event
// carries, both halves of a surrogate pair included.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedText,
    testing::Values(TypedCase{"printable key keeps its text", 0, Qt::Key_A, u"a"_s, u"a"_s},
                    TypedCase{"layout decides the text", 12, Qt::Key_A, u"a"_s, u"a"_s},
                    TypedCase{"left arrow by its key", 123, Qt::Key_Left, QString(), u"\uF702"_s},
                    TypedCase{"left arrow without a key code", std::nullopt, Qt::Key_Left, QString(), u"\uF702"_s},
                    TypedCase{"F12", 111, Qt::Key_F12, QString(), u"\uF70F"_s},
                    TypedCase{"menu key", 110, Qt::Key_Menu, QString(), u"\uF735"_s},
                    TypedCase{"menu key without a key code", std::nullopt, Qt::Key_Menu, QString(), u"\uF735"_s},
                    TypedCase{"emoji keeps both halves", 12, Qt::Key_unknown, u"\U0001F600"_s, u"\U0001F600"_s},
                    TypedCase{"backspace types delete", 51, Qt::Key_Backspace, u"\b"_s, u"\x7F"_s},
                    TypedCase{"keypad enter", 76, Qt::Key_Enter, u"\r"_s, u"\x03"_s},
                    TypedCase{"return", 36, Qt::Key_Return, u"\r"_s, u"\r"_s},
                    TypedCase{"keypad 7 with num lock off", 89, Qt::Key_Home, QString(), u"7"_s},
                    TypedCase{"keypad equals", 81, Qt::Key_Equal, u"="_s, u"="_s},
                    TypedCase{"shift alone types nothing", 56, Qt::Key_Shift, QString(), QString()},
                    TypedCase{"command alone types nothing", 55, Qt::Key_Control, QString(), QString()},
                    TypedCase{"unknown key without text", std::nullopt, Qt::Key_VolumeUp, QString(), QString()},
                    TypedCase{"unknown physical key keeps the event's text", std::nullopt, Qt::Key_unknown, u"\u00E9"_s,
                              u"\u00E9"_s}),
    [](const testing::TestParamInfo<TypedCase> &info) { return std::to_string(info.index); });

} // namespace
