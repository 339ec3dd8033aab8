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

// The tool's reason is its code line, whatever else it writes for a person or the libraries it
// loads write; a line the program cannot read makes no sense, and no line at all is no reason.
TEST(CaptureCommand, TheReasonIsTheCommandsCodeLine)
{
    const Reason noSense = Reasons::make(ReasonCode::CaptureNoSense);
    const struct {
        const char *errorOutput;
        std::optional<Reason> reason;
    } cases[] = {
        {"screencapture: cannot write /h/Capt 1.png: No space left on device\n"
         "screencapture: reason SysNoSpace\n",
         Reasons::make(ReasonCode::SysNoSpace)},
        {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-u'\n"
         "screencapture: cannot take the pointer: another program has held it for 3 s\n"
         "screencapture: reason CapturePointerHeld 3\n"
         "QXcbConnection: XCB error: 3 (BadWindow)\n",
         Reasons::make(ReasonCode::CapturePointerHeld, 3)},
        {"screencapture: reason CapturePickerNotStarted /opt/v%20t/screencapture-picker\n",
         Reasons::make(ReasonCode::CapturePickerNotStarted, QStringLiteral("/opt/v t/screencapture-picker"))},
        {"screencapture: reason SysOther EXDEV 18", Reasons::make(ReasonCode::SysOther, QStringLiteral("EXDEV"), 18)},
        // Only the last code line counts.
        {"screencapture: reason SysIo\nscreencapture: reason NoSuchFile\n", Reasons::make(ReasonCode::NoSuchFile)},
        // A code of another version, or the wrong count of values.
        {"screencapture: reason CaptureMoonInTheWay\n", noSense},
        {"screencapture: reason CapturePointerHeld\n", noSense},
        {"screencapture: reason CapturePointerHeld 3 4\n", noSense},
        {"screencapture: reason SysNoSpace 1\n", noSense},
        {"screencapture: reason \n", noSense},
        // A tool without codes, a crash, bad options told to a person, or nothing at all.
        {"screencapture: cannot write /h/Capt 1.png: No space left on device\n", std::nullopt},
        {"Segmentation fault\n", std::nullopt},
        {"screencapture: unknown option -q\nusage: screencapture [-letters] FILE\n", std::nullopt},
        {"  screencapture: reason SysIo\n", std::nullopt},
        {"", std::nullopt},
        {"\n  \n", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<Reason> got = CaptureCommand::failureReason(QString::fromUtf8(c.errorOutput));
        EXPECT_EQ(got, c.reason) << c.errorOutput << " gave " << (got ? got->toStdString() : std::string("nothing"));
    }
}

// Every reason crosses whole, values with spaces, line ends and letters of any script included.
TEST(CaptureCommand, EveryReasonCrossesFromTheToolWhole)
{
    const QStringList samples = {QStringLiteral("/home/u/Capt 1.png"), QStringLiteral("a\nb"), QStringLiteral("é “x”"),
                                 QStringLiteral("100%"), QString()};
    for (const Reasons::CodeInfo &info : Reasons::all) {
        Reason why{info.code, {}};
        for (int i = 0; i < info.valueCount; ++i)
            why.values.append(samples.at(i % samples.size()));
        const QByteArray line = Reasons::errorLine("screencapture", why);
        EXPECT_EQ(line.count('\n'), 1) << line.toStdString();
        const QString output = QStringLiteral("screencapture: in words\n") + QString::fromLatin1(line);
        EXPECT_EQ(CaptureCommand::failureReason(output), std::optional<Reason>(why)) << line.toStdString();
    }
}
