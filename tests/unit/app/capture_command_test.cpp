#include "app/capture_command.h"

#include <QSet>
#include <string>
#include <gtest/gtest.h>

TEST(CaptureCommand, BaseNameUsesSqlDateWithDots)
{
    const QDateTime when(QDate(2018, 6, 30), QTime(14, 5, 9));
    EXPECT_EQ(CaptureCommand::baseName(when), "Capt 2018-06-30 14.05.09");
}

TEST(CaptureCommand, FreeNameTakesTheFirstFreeLetter)
{
    const QString base = "Capt 2018-06-30 14.05.09";
    QSet<QString> taken;
    auto isTaken = [&taken](const QString &name) { return taken.contains(name); };

    EXPECT_EQ(CaptureCommand::freeName(base, isTaken), base);

    taken = {base, base + "a", base + "b", base + "c"};
    EXPECT_EQ(CaptureCommand::freeName(base, isTaken), base + "d");

    taken = {base};
    for (char c = 'a'; c <= 'z'; ++c)
        taken.insert(base + QChar(c));
    EXPECT_EQ(CaptureCommand::freeName(base, isTaken), std::nullopt);
}

TEST(CaptureCommand, BaseNameFreedDuringTheSearchIsUsed)
{
    const QString base = "Capt x";
    int baseLooks = 0;
    auto isTaken = [&](const QString &name) {
        if (name == base)
            return ++baseLooks == 1; // taken at first, free when looked at again
        return true;
    };
    EXPECT_EQ(CaptureCommand::freeName(base, isTaken), base);
}

TEST(CaptureCommand, ArgumentsForEveryCaptureKind)
{
    struct Case {
        QString letters;
        bool soundOn;
        QStringList expected;
    };
    const QString path = "/home/me/Desktop/Capt 2018-06-30 14.05.09.png";
    const Case cases[] = {
        {"s", true, {"-s", path}},
        {"s", false, {"-sx", path}},
        {"iw", true, {"-iw", path}},
        {"iw", false, {"-iwx", path}},
        {"iow", true, {"-iow", path}},
        {"iow", false, {"-iowx", path}},
        {"", true, {path}},
        {"", false, {"-x", path}},
        {"C", true, {"-C", path}},
        {"C", false, {"-Cx", path}},
        {"T3", true, {"-T3", path}},
        {"T3", false, {"-T3x", path}},
        {"CT3", true, {"-CT3", path}},
        {"CT3", false, {"-CT3x", path}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CaptureCommand::arguments(c.letters, c.soundOn, path), c.expected)
            << c.letters.toStdString() << (c.soundOn ? " sound" : " silent");
}

TEST(CaptureCommand, OnlyTheWholeScreenKindsHaveASizeKnownBeforehand)
{
    for (const char *letters : {"", "C", "T3", "CT3"})
        EXPECT_TRUE(CaptureCommand::takesWholeScreen(QString::fromLatin1(letters))) << letters;
    for (const char *letters : {"s", "iw", "iow"})
        EXPECT_FALSE(CaptureCommand::takesWholeScreen(QString::fromLatin1(letters))) << letters;
}

// The command's exit code and whether its file is there: only a cancel is the user's doing.
TEST(CaptureCommand, EndingsOfTheCommand)
{
    using CaptureCommand::Ending;
    const struct {
        int exitCode;
        bool fileThere;
        Ending expected;
    } cases[] =
        {
            {0, true, Ending::Written}, {0, false, Ending::Failed}, {1, false, Ending::Cancelled},
            {2, false, Ending::Failed}, {3, false, Ending::Failed}, {-1, false, Ending::Failed},
            {3, true, Ending::Failed}, // a file left by someone else is not this capture
        };
    for (const auto &c : cases)
        EXPECT_EQ(CaptureCommand::ending(c.exitCode, c.fileThere), c.expected) << c.exitCode << ' ' << c.fileThere;
}

// The reason is the command's own line; the warnings of the libraries it loads are not.
TEST(CaptureCommand, TheReasonIsTheCommandsOwnLine)
{
    const struct {
        const char *errorOutput;
        const char *reason;
    } cases[] = {
        {"screencapture: cannot write /h/Capt 1.png: No space left on device\n",
         "cannot write /h/Capt 1.png: No space left on device"},
        {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-u'\n"
         "screencapture: cannot reach the X server (is DISPLAY set?)\n",
         "cannot reach the X server (is DISPLAY set?)"},
        {"screencapture: unknown option -q\nusage: screencapture [-letters] FILE\n", "unknown option -q"},
        {"Segmentation fault\n", "Segmentation fault"},
        {"", ""},
        {"\n  \n", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CaptureCommand::failureReason(QString::fromUtf8(c.errorOutput)).toStdString(), std::string(c.reason))
            << c.errorOutput;
}
