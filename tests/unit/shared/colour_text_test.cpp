/*
 * Tests the text form of colours: ColConvEcrire writes "&c" and four upper-case hex pairs (red,
 * green, blue, then 255 minus QColor's alpha), and ColConvLire reads that form back in either
 * case. A read that fails returns false and leaves the colour as it was. ColConvDecHex and
 * ColConvHexDec turn a single component into a hex pair and back.
 */
#include "shared/colour_text.h"

#include <gtest/gtest.h>

namespace {

// The stored alpha pair counts transparency; QColor's alpha counts opacity.
QColor stored(int red, int green, int blue, int storedAlpha) { return QColor(red, green, blue, 255 - storedAlpha); }

} // namespace

TEST(ColourText, WritesTenUpperCaseCharacters)
{
    EXPECT_EQ(Fncts::ColConvEcrire(stored(127, 0, 127, 0)), "&c7F007F00");
    EXPECT_EQ(Fncts::ColConvEcrire(stored(255, 255, 51, 0)), "&cFFFF3300");
    // QColor alpha 127 is stored as 255 - 127 = 128, written 80; 10 and 171 give 0A and AB.
    EXPECT_EQ(Fncts::ColConvEcrire(stored(0, 10, 171, 128)), "&c000AAB80");
    EXPECT_EQ(Fncts::ColConvEcrire(QColor(Qt::black)), "&c00000000"); // opaque: alpha pair 00
}

TEST(ColourText, ReadsValidTextInEitherCaseAndRoundTrips)
{
    const struct {
        const char *text;
        QColor expected;
    } cases[] = {
        {"&c7F007F00", stored(127, 0, 127, 0)},
        {"&cff00ff00", stored(255, 0, 255, 0)},
        {"&CFF00FF00", stored(255, 0, 255, 0)},
        {"&c7F007F80", stored(127, 0, 127, 128)}, // transparent colours are the caller's business
        {"&c00000000", stored(0, 0, 0, 0)},
        {"&cFFFFFFFF", stored(255, 255, 255, 255)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Green matches none of the expected colours, so a read that returned true without setting
        // the colour would fail the rgba check.
        QColor colour(Qt::green);
        EXPECT_TRUE(Fncts::ColConvLire(colour, QString::fromUtf8(c.text)));
        EXPECT_EQ(colour.rgba(), c.expected.rgba());
        // Writing back always gives upper-case digits with a lower-case prefix, so "&CFF00FF00"
        // comes back as "&cFF00FF00".
        EXPECT_EQ(Fncts::ColConvEcrire(colour), QString::fromUtf8(c.text).toUpper().replace("&C", "&c"));
    }
}

TEST(ColourText, MalformedTextLeavesTheColourAlone)
{
    const char *cases[] = {
        "&c7F007F",     // 8 characters
        "&c7F007F0000", // 12 characters
        "",
        "#c7F007F00", // wrong prefix
        "&d7F007F00",
        "c&7F007F00",
        "&c7F007G00", // G is no digit
        "&c7F0 7F00", // a space for a digit
        "&c7F007F0-",
        "&c7F007F0x",
        "&c+7F007F0",
        "&c7F007F\u00e90", // an accented letter (in UTF-8, two bytes)
    };
    // Each failed read must leave this preset exactly as it was.
    const QColor preset(12, 34, 56);
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        QColor colour = preset;
        EXPECT_FALSE(Fncts::ColConvLire(colour, QString::fromUtf8(text)));
        EXPECT_EQ(colour, preset);
    }
}

TEST(ColourText, OneComponentBothWays)
{
    const struct {
        std::int64_t value;
        const char *text;
    } toText[] = {{0, "00"},  {15, "0F"},  {16, "10"},        {127, "7F"},      {255, "FF"},
                  {-1, "--"}, {256, "--"}, {INT64_MIN, "--"}, {INT64_MAX, "--"}};
    for (const auto &c : toText)
        EXPECT_EQ(Fncts::ColConvDecHex(c.value), c.text) << c.value;

    const struct {
        const char *text;
        std::int16_t value;
    } toValue[] = {{"", 0}, {"F", 15}, {"7f", 127}, {"&c7F", 127}, {"ff", 255}, {"G0", -1}, {"0G", -1}, {" 1", -1}};
    for (const auto &c : toValue)
        EXPECT_EQ(Fncts::ColConvHexDec(QString::fromUtf8(c.text)), c.value) << c.text;
}
