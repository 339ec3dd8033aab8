// Stored texts as the user reads them: keys named as this keyboard prints them, LF line breaks.
#include "shared/shown_text.h"

#include <gtest/gtest.h>

#include <QKeySequence>

namespace {

using namespace Qt::StringLiterals;

// One table row: a label printed on failure, the text as stored, and what ShownText::of must
// return for it.
struct ShownCase {
    const char *what;
    QString stored;
    QString shown;
};

class ShownTextOf : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextOf, NamesKeysAndBreaksLines)
{
    EXPECT_EQ(ShownText::of(GetParam().stored), GetParam().shown) << GetParam().what;
}

// Following the labels, the command, option and control symbols become Ctrl, Alt and Meta while
// the shift symbol stays. A lone CR and a CR LF pair each become one LF. Instances are named by
// their index.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTextOf,
    testing::Values(ShownCase{"command", u"Maintenir appuyée la touche \u2318 lors du clic"_s,
                              u"Maintenir appuyée la touche Ctrl lors du clic"_s},
                    ShownCase{"option after a line break", u"Centrer l’image\n\u2325 clic pour centrer CadreCrop"_s,
                              u"Centrer l’image\nAlt clic pour centrer CadreCrop"_s},
                    ShownCase{"control", u"\u2303 clic"_s, u"Meta clic"_s},
                    ShownCase{"shift stays, CR becomes LF", u"Sélectionne une image de fond\r\u21E7 - clic"_s,
                              u"Sélectionne une image de fond\n\u21E7 - clic"_s},
                    ShownCase{"several symbols and CR LF", u"\u2318\u2325\r\n\u2318"_s, u"CtrlAlt\nCtrl"_s},
                    ShownCase{"nothing to change", u"Dpi par défaut"_s, u"Dpi par défaut"_s}),
    [](const testing::TestParamInfo<ShownCase> &info) { return std::to_string(info.index); });

// lineBreaks changes only the line ending and leaves the key symbol in place.
TEST(ShownText, LineBreaksLeaveTheKeySymbols) { EXPECT_EQ(ShownText::lineBreaks(u"'\u2318'\r"_s), u"'\u2318'\n"_s); }

TEST(ShownText, KeyNamesAreThoseOfTheMenuShortcuts)
{
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        // Qt's native text for the modifier with A; keyName plus "+A" must equal it, so stored
        // texts name keys as the menus do.
        const QString shortcut = QKeySequence(QKeyCombination(modifier, Qt::Key_A)).toString(QKeySequence::NativeText);
        EXPECT_EQ(ShownText::keyName(modifier) + u"+A"_s, shortcut);
    }
}

} // namespace
