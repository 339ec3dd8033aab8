// The screenshot command's arguments: letters, delay, file, and the errors that stop it.
#include "options.h"

#include <gtest/gtest.h>

namespace {

using screencapture::Mode;
using screencapture::parseArguments;

// One accepted command line and every option the parser is expected to produce from it.
struct Good {
    QList<QByteArray> arguments;
    Mode mode;
    bool shadow;
    bool cursor;
    int delay;
    bool sound;
    QByteArray file;
};

class GoodArguments : public testing::TestWithParam<Good> {};

TEST_P(GoodArguments, Parse)
{
    const Good &g = GetParam();
    const auto parsed = parseArguments(g.arguments);
    // This is asserted rather than expected, because the lines below dereference options, and an
    // empty result would make them undefined.
    ASSERT_TRUE(parsed.options) << g.arguments.join(' ').toStdString() << ": " << parsed.error.toStdString();
    EXPECT_EQ(parsed.options->mode, g.mode);
    EXPECT_EQ(parsed.options->shadow, g.shadow);
    EXPECT_EQ(parsed.options->cursor, g.cursor);
    EXPECT_EQ(parsed.options->delaySeconds, g.delay);
    EXPECT_EQ(parsed.options->sound, g.sound);
    EXPECT_EQ(parsed.options->file, g.file);
}

// The first case gives the defaults: whole screen, shadow on, no cursor, no delay, sound on. After
// that, s selects an area, w a window, and i alone means selection. The letter o clears the
// shadow, x clears the sound and C adds the cursor. T takes the digits that follow it, and letters
// may continue after those digits, as in "-T12C". "--" ends the letters, so "-odd.png" is a file
// name, and a lone "-" is itself a file.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodArguments,
    testing::Values(Good{{"/tmp/a.png"}, Mode::Screen, true, false, 0, true, "/tmp/a.png"},
                    Good{{"-s", "/tmp/a b.png"}, Mode::Selection, true, false, 0, true, "/tmp/a b.png"},
                    Good{{"-sx", "f.png"}, Mode::Selection, true, false, 0, false, "f.png"},
                    Good{{"-i", "f.png"}, Mode::Selection, true, false, 0, true, "f.png"},
                    Good{{"-iw", "f.png"}, Mode::Window, true, false, 0, true, "f.png"},
                    Good{{"-iowx", "f.png"}, Mode::Window, false, false, 0, false, "f.png"},
                    Good{{"-C", "f.png"}, Mode::Screen, true, true, 0, true, "f.png"},
                    Good{{"-CT3", "f.png"}, Mode::Screen, true, true, 3, true, "f.png"},
                    Good{{"-T3x", "f.png"}, Mode::Screen, true, false, 3, false, "f.png"},
                    Good{{"-T12C", "f.png"}, Mode::Screen, true, true, 12, true, "f.png"},
                    Good{{"-T3600", "f.png"}, Mode::Screen, true, false, 3600, true, "f.png"},
                    Good{{"-s", "-x", "f.png"}, Mode::Selection, true, false, 0, false, "f.png"},
                    Good{{"--", "-odd.png"}, Mode::Screen, true, false, 0, true, "-odd.png"},
                    Good{{"-x", "--", "-"}, Mode::Screen, true, false, 0, false, "-"},
                    Good{{"-"}, Mode::Screen, true, false, 0, true, "-"}));

// One refused command line, with a reason that is printed when the parser accepts it.
struct Bad {
    QList<QByteArray> arguments;
    const char *why;
};

class BadArguments : public testing::TestWithParam<Bad> {};

TEST_P(BadArguments, AreRefusedWithAReason)
{
    const Bad &b = GetParam();
    const auto parsed = parseArguments(b.arguments);
    // A refusal must give both no options and a non-empty message.
    EXPECT_FALSE(parsed.options) << b.why;
    EXPECT_FALSE(parsed.error.isEmpty()) << b.why;
}

// The delay is limited to 3600, so "-T3601" fails. Digits must be ASCII and lowercase letters are
// not accepted. Exactly one file is required, even after "--".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArguments,
    testing::Values(Bad{{}, "nothing"}, Bad{{"-s"}, "no file"}, Bad{{"a.png", "b.png"}, "two files"},
                    Bad{{""}, "empty file name"}, Bad{{"-q", "f.png"}, "unknown letter"},
                    Bad{{"-c", "f.png"}, "letters are case-sensitive"}, Bad{{"-T", "f.png"}, "delay without digits"},
                    Bad{{"-Tx", "f.png"}, "delay without digits"}, Bad{{"-T3601", "f.png"}, "delay too long"},
                    Bad{{"-T99999999999999999999", "f.png"}, "delay that overflows"},
                    Bad{{"-T\u0663", "f.png"}, "non-ASCII digit"}, Bad{{"-sw", "f.png"}, "selection and window together"},
                    Bad{{"--", "a.png", "b.png"}, "two files after --"}));

TEST(ScreencaptureUsage, NamesTheForm)
{
    // Only the start of the usage text is fixed.
    EXPECT_TRUE(screencapture::usage().startsWith("usage: screencapture [-letters] FILE"));
}

} // namespace
