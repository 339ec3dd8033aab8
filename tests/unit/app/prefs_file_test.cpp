/*
 * Tests of the settings file, from disk to typed values: readFile fetches the bytes, parse splits
 * them into key and value entries, read turns the entries into StoredValues with defaults for what
 * is absent, and the check functions replace stored window places that no longer fit the screen.
 * format writes entries back as text that parse reads again unchanged. The small value readers and
 * writers (readInt16, readBool, positionText and the like) are tested apart as well as through
 * read.
 */
#include "app/prefs_file.h"
#include "shared/fncts_paths.h"

#include "fake_platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace PrefsFile;

namespace {

// A file as the writer writes it, every key once, in order.
const char *const WrittenFile = "Date Launch :@: 2026-03-04 05:06:07\n"
                                "Deja Envoye Don 01 :@: True\n"
                                "Afficher HelpTag :@: False\n"
                                "Auto Check Update :@: True\n"
                                "Chemin DossImgCapt :@: /:home:me:Captures:\n"
                                "Aff FichImg ap Enreg :@: False\n"
                                "Jouer Son Capt :@: False\n"
                                "Pas Capt Ombre :@: True\n"
                                "Capt Curseur :@: True\n"
                                "Fenetre WinMain :@: 300,200\n"
                                "BevButt Front :@: False\n"
                                "Disclos Triangle :@: False\n"
                                "Slider Transp :@: 42\n"
                                "WinTransp PleinEcran :@: True\n"
                                "Fenetre WinTransp :@: 10,60,400,300\n"
                                "Lancer Loupe :@: True\n"
                                "Quitter Loupe :@: True\n"
                                "Chemin Loupe :@: /:usr:bin:xmag\n"
                                "Chemin Image Fond :@: /:home:me:Pictures:fond.png\n"
                                "Couleur WT_Rect :@: &c7F007F00\n"
                                "Fenetre WinKey :@: -1,-1\n"
                                "Fenetr Key Aff :@: True\n"
                                "Fenetre WinCapt :@: 20,50,800,600\n"
                                "Ind Ext ImgCapt :@: 3\n"
                                "Couleur WC_Rect :@: &cFFFF3300\n";

} // namespace

// A key's text maps back to that key whatever its letter case, but only as a whole exact match: a
// near spelling, the text without its number, or empty text gives no key.
TEST(PrefsFileKeys, EveryKeyReadsBackFromItsTextWhateverTheCase)
{
    for (Key key : allKeys()) {
        EXPECT_EQ(keyFromText(keyText(key)), key);
        EXPECT_EQ(keyFromText(keyText(key).toUpper()), key);
    }
    // The stored text of this key is spelled without the final e, and the spelling with it is
    // rejected just below.
    EXPECT_EQ(keyText(Key::FenetrKeyAff), QStringLiteral("Fenetr Key Aff"));
    EXPECT_FALSE(keyFromText(u"Fenetre Key Aff"));
    EXPECT_FALSE(keyFromText(u"Deja Envoye Don"));
    EXPECT_FALSE(keyFromText(u""));
}

// WrittenFile lists the keys in the enum's order, so entry i must carry key i; formatting the
// parsed entries gives back the exact bytes, which pins the order, the separator and one line end
// after each entry.
TEST(PrefsFileRoundTrip, AWrittenFileReadsBackWithEveryKeyInOrder)
{
    const QList<Entry> entries = parse(QByteArray(WrittenFile));
    ASSERT_EQ(entries.size(), KeyCount);
    for (int i = 0; i < KeyCount; ++i)
        EXPECT_EQ(entries[i].key, static_cast<Key>(i));
    EXPECT_EQ(format(entries), QString::fromUtf8(WrittenFile));

    const StoredValues v = read(entries);
    EXPECT_EQ(v.dateLaunch, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_TRUE(v.dejaDonne);
    EXPECT_FALSE(v.affHelpTag);
    // helpTagLines counts the lines for Afficher HelpTag; here it is 1, and with no such line it
    // is 0.
    EXPECT_EQ(v.helpTagLines, 1);
    EXPECT_EQ(v.autoCheckUpdate, true);
    EXPECT_EQ(v.cheminDossImg, QStringLiteral("/:home:me:Captures:"));
    EXPECT_EQ(v.affApEnreg, false);
    EXPECT_EQ(v.jouerSon, false);
    EXPECT_EQ(v.pasOmbre, true);
    EXPECT_EQ(v.captCurseur, true);
    EXPECT_EQ(v.winMain, (Position{300, 200}));
    EXPECT_EQ(v.bevButtFront, false);
    EXPECT_TRUE(v.closeTriangle);
    EXPECT_EQ(v.sliderTransp, 42);
    EXPECT_TRUE(v.pleinEcran);
    EXPECT_EQ(v.winTransp, (Frame{10, 60, 400, 300}));
    EXPECT_EQ(v.lancerLoupe, true);
    EXPECT_EQ(v.quitterLoupe, true);
    EXPECT_EQ(v.cheminLoupe, QStringLiteral("/:usr:bin:xmag"));
    EXPECT_EQ(v.cheminImageFond, QStringLiteral("/:home:me:Pictures:fond.png"));
    EXPECT_EQ(v.couleurWT, QStringLiteral("&c7F007F00"));
    EXPECT_EQ(v.winKey, (Position{-1, -1}));
    EXPECT_TRUE(v.keyAff);
    EXPECT_EQ(v.winCapt, (Frame{20, 50, 800, 600}));
    EXPECT_EQ(v.indExt, 3);
    EXPECT_EQ(v.couleurWC, QStringLiteral("&cFFFF3300"));

    // The writer's value forms give the same text back.
    EXPECT_EQ(dateText(*v.dateLaunch), QStringLiteral("2026-03-04 05:06:07"));
    EXPECT_EQ(positionText(v.winMain), QStringLiteral("300,200"));
    EXPECT_EQ(positionText({-1, 300}), QStringLiteral("-1,300"));
    EXPECT_EQ(frameText(v.winTransp), QStringLiteral("10,60,400,300"));
    EXPECT_EQ(boolText(true), QStringLiteral("True"));
    EXPECT_EQ(boolText(false), QStringLiteral("False"));
}

// Empty bytes, blank lines with mixed line ends, and lines whose key is unknown all parse to no
// entries, so every field keeps read's default: -1 for a position, a frame or the index, 60 for
// the slider, help tags shown.
TEST(PrefsFileRead, NoLinesGiveTheReadersDefaults)
{
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\n\n\r\n"), QByteArray("nothing to see\nFoo :@: bar\n")}) {
        const StoredValues v = read(parse(bytes));
        EXPECT_FALSE(v.dateLaunch);
        EXPECT_FALSE(v.dejaDonne);
        EXPECT_TRUE(v.affHelpTag);
        EXPECT_EQ(v.helpTagLines, 0);
        EXPECT_FALSE(v.autoCheckUpdate);
        EXPECT_FALSE(v.jouerSon);
        EXPECT_TRUE(v.cheminDossImg.isEmpty());
        EXPECT_EQ(v.winMain, (Position{-1, -1}));
        EXPECT_FALSE(v.bevButtFront);
        EXPECT_FALSE(v.closeTriangle);
        EXPECT_EQ(v.sliderTransp, 60);
        EXPECT_FALSE(v.pleinEcran);
        EXPECT_EQ(v.winTransp, (Frame{-1, -1, -1, -1}));
        EXPECT_FALSE(v.couleurWT);
        EXPECT_EQ(v.winKey, (Position{-1, -1}));
        EXPECT_FALSE(v.keyAff);
        EXPECT_EQ(v.winCapt, (Frame{-1, -1, -1, -1}));
        EXPECT_EQ(v.indExt, -1);
        EXPECT_TRUE(v.couleurWC.isEmpty());
    }
}

// The separator needs a space on each side, so both spacings of the fifth case give nothing; a
// leading space spoils the key; only the first separator splits, so a later one stays in the
// value; a lone carriage return ends a line; repeated keys are all kept, in order, and unknown
// lines between them are skipped.
TEST(PrefsFileParse, LinesAreTakenApartAtTheFirstSeparator)
{
    struct Case {
        const char *text;
        QList<Entry> expected;
    };
    const QList<Case> cases{
        {"Slider Transp :@: 42", {{Key::SliderTransp, QStringLiteral("42")}}},
        {"slider transp :@: 42\r\n", {{Key::SliderTransp, QStringLiteral("42")}}},
        {"Slider Transp :@: ", {{Key::SliderTransp, QString()}}},
        {"Couleur WT_Rect :@: a :@: b", {{Key::CouleurWT_Rect, QStringLiteral("a :@: b")}}},
        {"Slider Transp:@:42\nSlider Transp :@:42\n", {}},
        {" Slider Transp :@: 42", {}},
        {"Slider Transp :@: 1\rJouer Son Capt :@: True\r",
         {{Key::SliderTransp, QStringLiteral("1")}, {Key::JouerSonCapt, QStringLiteral("True")}}},
        {"Date Launch :@: x\n\nUnknown :@: 1\nDate Launch :@: y",
         {{Key::DateLaunch, QStringLiteral("x")}, {Key::DateLaunch, QStringLiteral("y")}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parse(QByteArray(c.text)), c.expected) << c.text;
}

// Junk with a NUL in it does not stop the parse, bytes that are not UTF-8 become U+FFFD inside a
// value that still counts, and a last line without a line end is still read.
TEST(PrefsFileParse, AFileThatIsNotTextReadsAsFarAsItMakesSense)
{
    // Binary junk around good lines, and bytes that are not UTF-8 inside a value.
    QByteArray bytes("\x00\xff\xfe\x01junk\n", 9);
    bytes += "Slider Transp :@: 33\n";
    bytes += QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10);
    bytes += "\nChemin Loupe :@: /:bin:\xc3\x28x\n";
    bytes += "Jouer Son Capt :@: True";
    const QList<Entry> entries = parse(bytes);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], (Entry{Key::SliderTransp, QStringLiteral("33")}));
    EXPECT_EQ(entries[1].key, Key::CheminLoupe);
    EXPECT_TRUE(entries[1].value.startsWith(QStringLiteral("/:bin:")));
    EXPECT_TRUE(entries[1].value.contains(QChar(0xFFFD)));
    EXPECT_EQ(entries[2], (Entry{Key::JouerSonCapt, QStringLiteral("True")}));
}

// parse looks at no more than MaxBytes of input, so the entry after the huge line, which starts
// beyond that limit, is never seen.
TEST(PrefsFileParse, OnlyTheFirstMegabytesAreRead)
{
    QByteArray bytes("Slider Transp :@: 7\n");
    bytes += QByteArray(MaxBytes, 'x'); // one huge line without a separator
    bytes += "\nJouer Son Capt :@: True\n";
    const QList<Entry> entries = parse(bytes);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].key, Key::SliderTransp);
}

TEST(PrefsFileValues, NumbersAreClampedToSixteenBitsNotWrapped)
{
    const QList<std::pair<const char16_t *, std::int16_t>> cases{
        {u"250", 250},     {u"-5", -5},       {u"abc", 0},
        {u"", 0},          {u"2.9", 2},       {u"-2.9", -2},
        {u"65536", 32767}, {u"40000", 32767}, {u"-99999999999999", -32768},
        {u" 12", 12},      {u"+7", 7},        {u"12abc", 12},
        {u"-", 0},         {u"32767", 32767},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(readInt16(text), expected) << QString::fromUtf16(text).toStdString();
}

TEST(PrefsFileValues, BooleansPositionsFramesAndDates)
{
    // Only "True" in any letter case counts, with nothing around it; any other text is false.
    EXPECT_TRUE(readBool(u"True"));
    EXPECT_TRUE(readBool(u"TRUE"));
    EXPECT_FALSE(readBool(u"yes"));
    EXPECT_FALSE(readBool(u""));
    EXPECT_FALSE(readBool(u"True "));

    // Positions and frames are comma-separated fields read like readInt16: a missing or unreadable
    // field is 0, fields past the last one needed are ignored, and each is clamped, so 70000 gives
    // 32767.
    EXPECT_EQ(readPosition(u"12"), (Position{12, 0}));
    EXPECT_EQ(readPosition(u"-3,70000"), (Position{-3, 32767}));
    EXPECT_EQ(readFrame(u"1,2"), (Frame{1, 2, 0, 0}));
    EXPECT_EQ(readFrame(u"1,2,3,4,5"), (Frame{1, 2, 3, 4}));
    EXPECT_EQ(readFrame(u",,x,9"), (Frame{0, 0, 0, 9}));

    // A date needs a real calendar date; the time is optional and gives the start of that day when
    // absent, and an impossible date or plain words give no value.
    EXPECT_EQ(readDate(u"2025-12-31 23:59:58"), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(readDate(u"2025-12-31"), QDate(2025, 12, 31).startOfDay());
    EXPECT_FALSE(readDate(u"2025-13-40 99:00:00"));
    EXPECT_FALSE(readDate(u"yesterday"));

    // A bad date line leaves the default; a later good one wins.
    EXPECT_FALSE(read(parse("Date Launch :@: soon\n")).dateLaunch);
    // A bad date line is skipped rather than clearing the value, so an earlier good line still
    // stands.
    EXPECT_TRUE(read(parse("Date Launch :@: 2025-01-01 00:00:00\nDate Launch :@: soon\n")).dateLaunch);
}

// For a repeated key the last line wins, so the slider is 20 and "no" leaves help tags off; both
// help tag lines are counted.
TEST(PrefsFileRead, RepeatedKeysAndTheTriangle)
{
    const StoredValues v = read(parse("Slider Transp :@: 10\nSlider Transp :@: 20\n"
                                      "Disclos Triangle :@: False\nDisclos Triangle :@: True\n"
                                      "Afficher HelpTag :@: True\nAfficher HelpTag :@: no\n"));
    EXPECT_EQ(v.sliderTransp, 20);
    EXPECT_TRUE(v.closeTriangle);
    EXPECT_FALSE(v.affHelpTag);
    EXPECT_EQ(v.helpTagLines, 2);
    EXPECT_FALSE(read(parse("Disclos Triangle :@: TRUE\n")).closeTriangle);
}

// With a 1920 by 1080 screen and a 170 by 112 palette, a place is kept only for left 0 to 1750
// (1750 + 170 = 1920) and top 38 to 968 (968 + 112 = 1080); anything else, the unset -1 or a place
// on a screen left of the main one, is replaced by 1920 - 190 = 1730 across and 50 down.
TEST(PrefsFileChecks, PalettePlace)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize palette(170, 112);
    const Position replaced{1920 - 190, 50};
    const QList<std::pair<Position, Position>> cases{
        {{100, 38}, {100, 38}},     {{100, 37}, replaced},   {{-1, 100}, replaced},
        {{1750, 100}, {1750, 100}}, {{1751, 100}, replaced}, {{100, 968}, {100, 968}},
        {{100, 969}, replaced},     {{-1, -1}, replaced},    {{12, 0}, replaced},
    };
    for (const auto &[stored, expected] : cases)
        EXPECT_EQ(checkPalette(stored, screen, palette), expected) << stored.left << "," << stored.top;
    // A second screen left of the main one does not count.
    EXPECT_EQ(checkPalette({-500, 100}, screen, palette), replaced);
}

// A frame is kept if it lies on the screen and meets the 72 by 64 minimum; otherwise the veil gets
// 240 by 160 at top 50, placed 30 left of the palette: 1000 - 30 - 240 = 730.
TEST(PrefsFileChecks, VeilFrame)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize minimum(72, 64);
    const QRect palette(1000, 50, 170, 112);
    EXPECT_EQ(checkVeil({10, 60, 400, 300}, screen, minimum, palette), (Frame{10, 60, 400, 300}));
    EXPECT_EQ(checkVeil({10, 60, 71, 300}, screen, minimum, palette), (Frame{730, 50, 240, 160}));
    EXPECT_EQ(checkVeil({10, 60, 400, 63}, screen, minimum, palette), (Frame{730, 50, 240, 160}));
    EXPECT_EQ(checkVeil({2000, 60, 400, 300}, screen, minimum, palette), (Frame{730, 50, 240, 160}));
    // Too close to the left edge: the replacement goes right of the palette.
    EXPECT_EQ(checkVeil({-1, -1, -1, -1}, screen, minimum, QRect(269, 50, 170, 112)), (Frame{469, 50, 240, 160}));
    EXPECT_EQ(checkVeil({-1, -1, -1, -1}, screen, minimum, QRect(270, 50, 170, 112)), (Frame{0, 50, 240, 160}));
}

// A replaced key window stands 90 left of the palette (1000 - 90 = 910), at least 20 from the
// screen's left edge, and 30 below the palette (50 + 112 + 30 = 192) unless the palette's top is
// in the lower half (540 of 1080 or more), where it goes to top 50.
TEST(PrefsFileChecks, KeyWindowPlace)
{
    const QRect screen(0, 0, 1920, 1080);
    EXPECT_EQ(checkKeyWindow({100, 100}, screen, QRect(1000, 50, 170, 112), 112), (Position{100, 100}));
    EXPECT_EQ(checkKeyWindow({1661, 100}, screen, QRect(1000, 50, 170, 112), 112), (Position{910, 192}));
    // Palette in the lower half of the screen: top 50.
    EXPECT_EQ(checkKeyWindow({-1, -1}, screen, QRect(1000, 540, 170, 112), 112), (Position{910, 50}));
    EXPECT_EQ(checkKeyWindow({-1, -1}, screen, QRect(1000, 539, 170, 112), 112), (Position{910, 681}));
    // Near the left edge the left is at least 20.
    EXPECT_EQ(checkKeyWindow({-1, -1}, screen, QRect(10, 50, 170, 112), 112), (Position{20, 192}));
}

// The capture frame must meet the 710 by 300 minimum and fit the screen; its right and bottom
// edges may touch the screen's (1210 + 710 = 1920, 780 + 300 = 1080), but one past (1300 + 710) is
// rejected, and a rejected frame is moved to left 20, top 50.
TEST(PrefsFileChecks, CaptureFrameKeepsItsSizeWhenRejected)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize minimum(710, 300);
    const CaptureFrame good = checkCapture({20, 50, 800, 600}, screen, minimum);
    EXPECT_TRUE(good.accepted);
    EXPECT_EQ(good.frame, (Frame{20, 50, 800, 600}));
    const CaptureFrame narrow = checkCapture({100, 100, 709, 600}, screen, minimum);
    EXPECT_FALSE(narrow.accepted);
    EXPECT_EQ(narrow.frame.left, 20);
    EXPECT_EQ(narrow.frame.top, 50);
    EXPECT_FALSE(checkCapture({1300, 100, 710, 300}, screen, minimum).accepted);
    EXPECT_TRUE(checkCapture({1210, 780, 710, 300}, screen, minimum).accepted);
}

// A capture folder whose name holds ":" and a line break (here one that looks like a setting)
// is stored on one line and found again at the next read.
TEST(PrefsFileRoundTrip, AFolderNameWithAColonOrALineBreakStaysOneSetting)
{
    // The folder's name holds a colon and a line break followed by what looks like a setting;
    // format must keep it on one line, so parsing gives back exactly the two entries written, the
    // stored path resolves to the same folder, and the window place comes from its real line.
    FakePlatform fakes; // the root volume alone
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString folder = base.filePath(QStringLiteral("Captures 12:30\nFenetre WinMain :@: 1,1"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const QList<Entry> written{{Key::CheminDossImgCapt, Fncts::AbsPath_f(FileRef(folder), true)},
                               {Key::FenetreWinMain, QStringLiteral("300,200")}};
    const QList<Entry> parsed = parse(format(written).toUtf8());
    EXPECT_EQ(parsed, written);
    ASSERT_FALSE(parsed.isEmpty());
    EXPECT_EQ(Fncts::GetFitemAbsPath(parsed.first().value, false), FileRef(folder));
    EXPECT_EQ(read(parsed).winMain, (Position{300, 200}));
}

namespace {

// What stands at the settings file's path, and what reading it gives: only a regular file is
// read, and nothing there waits (a named pipe with no writer would hold the start for ever).
TEST(PrefsFileAccess, OnlyARegularFileIsRead)
{
    // A named pipe with no writer would block an ordinary read, so readFile has to class it as
    // NotRegular without waiting on it.
    QTemporaryDir folder;
    auto at = [&folder](const char *name) { return folder.filePath(QString::fromLatin1(name)); };
    {
        QFile file(at("file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Slider Transp :@: 42\n");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(at("folder")));
    ASSERT_TRUE(QFile::link(at("fifo"), at("link to fifo")));
    ASSERT_TRUE(QFile::link(at("file"), at("link to file")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), at("link to device")));
    ASSERT_TRUE(QFile::link(at("nowhere"), at("link to nothing")));

    const struct {
        const char *name;
        FileState state;
        bool replaceable;
    } cases[] = {
        {"missing", FileState::Missing, true},
        {"file", FileState::Read, true},
        {"link to file", FileState::Read, true},
        {"fifo", FileState::NotRegular, false},
        {"link to fifo", FileState::NotRegular, false},
        {"folder", FileState::NotRegular, false},
        {"link to device", FileState::NotRegular, false},
        {"link to nothing", FileState::Failed, true},
    };
    // Links are followed to what they name: a regular file is Read with its bytes, a pipe, folder
    // or device is NotRegular, a link to nothing is Failed and a missing path is Missing, each of
    // these with no bytes; replaceable is true only for the missing path, the regular file and the
    // dangling link.
    for (const auto &c : cases) {
        const FileContent content = readFile(at(c.name));
        EXPECT_EQ(content.state, c.state) << c.name;
        EXPECT_EQ(content.bytes, c.state == FileState::Read ? QByteArray("Slider Transp :@: 42\n") : QByteArray())
            << c.name;
        EXPECT_EQ(replaceable(at(c.name)), c.replaceable) << c.name;
    }
    // The device itself, reached directly and not through a link, is rejected the same way.
    EXPECT_EQ(readFile(QStringLiteral("/dev/zero")).state, FileState::NotRegular);
}

} // namespace
