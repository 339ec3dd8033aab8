#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// The preferences file "Vantrel Prefs.txt": UTF-8 text, one setting a line, the key, " :@: "
// and the value. This is the pure half: taking a file's bytes apart into settings, the value
// forms, the checks of stored window places against the screen, and the text the writer writes.
namespace PrefsFile {

inline const QString FileName = QStringLiteral("Vantrel Prefs.txt");
inline const QString Separator = QStringLiteral(" :@: ");
// More than any file the program writes; what lies beyond is not read, so that a file that is
// not a preferences file cannot hold the program up or exhaust memory.
inline constexpr qsizetype MaxBytes = 4 * 1024 * 1024;

// The 25 keys, in the order in which the writer writes them.
enum class Key {
    DateLaunch,
    DejaEnvoyeDon01,
    AfficherHelpTag,
    AutoCheckUpdate,
    CheminDossImgCapt,
    AffFichImgApEnreg,
    JouerSonCapt,
    PasCaptOmbre,
    CaptCurseur,
    FenetreWinMain,
    BevButtFront,
    DisclosTriangle,
    SliderTransp,
    WinTranspPleinEcran,
    FenetreWinTransp,
    LancerLoupe,
    QuitterLoupe,
    CheminLoupe,
    CheminImageFond,
    CouleurWT_Rect,
    FenetreWinKey,
    FenetrKeyAff,
    FenetreWinCapt,
    IndExtImgCapt,
    CouleurWC_Rect,
};
inline constexpr int KeyCount = 25;

// The key as the file spells it.
QString keyText(Key key);
// The key that the text names, letter case ignored; nothing for any other text.
std::optional<Key> keyFromText(QStringView text);
// Every key in writing order.
std::array<Key, KeyCount> allKeys();

struct Entry {
    Key key;
    QString value;
    friend bool operator==(const Entry &, const Entry &) = default;
};

// What the settings file's path holds. Only a regular file (or a link to one) is read or
// replaced: a named pipe would hold the start up until something writes into it, a device
// would never end, and a rename over either would destroy what the user put there.
enum class FileState {
    Missing,    // nothing there: the defaults apply, nothing to report
    Read,       // a regular file, read
    NotRegular, // a folder, a named pipe, a device, a socket, or a link to one
    Failed,     // a regular file that cannot be read, or a link that leads nowhere
};
struct FileContent {
    FileState state = FileState::Missing;
    QByteArray bytes; // the first MaxBytes of a file that was read
};
// Reads the file at path without ever waiting on it.
FileContent readFile(const QString &path);
// True when writing the settings to path would replace nothing but a regular file.
bool replaceable(const QString &path);

// The recognised lines of a file, in file order. The bytes are read as UTF-8 (a byte sequence
// that is not UTF-8 becomes U+FFFD and the rest of its line still reads), only the first
// MaxBytes count, lines end at LF, CR LF or CR; a line without the separator or with an unknown
// key is skipped. The value is everything after the first separator.
QList<Entry> parse(const QByteArray &bytes);
// The file's text: each entry as a line ending in LF.
QString format(const QList<Entry> &entries);

// Value forms.
QString boolText(bool value);
// True exactly for "True", letter case ignored.
bool readBool(QStringView value);
// The decimal number at the start of the text (after blanks; a sign and a fraction allowed),
// truncated toward zero and clamped to the 16-bit range; 0 when there is none.
std::int16_t readInt16(QStringView value);
QString intText(int value);

struct Position {
    std::int16_t left = -1;
    std::int16_t top = -1;
    friend bool operator==(const Position &, const Position &) = default;
};
struct Frame {
    std::int16_t left = -1;
    std::int16_t top = -1;
    std::int16_t width = -1;
    std::int16_t height = -1;
    friend bool operator==(const Frame &, const Frame &) = default;
};
// Fields split at ","; a missing field reads as 0.
Position readPosition(QStringView value);
Frame readFrame(QStringView value);
QString positionText(Position position);
QString frameText(Frame frame);

// "yyyy-MM-dd HH:mm:ss"; read back also with a "T" between date and time, or as a date alone.
QString dateText(const QDateTime &date);
std::optional<QDateTime> readDate(QStringView value);

// What a file sets, with the reader's values for what it leaves out. A key that occurs twice
// counts with its last line, except that a triangle closed by one line stays closed.
struct StoredValues {
    std::optional<QDateTime> dateLaunch; // nothing: today's date
    bool dejaDonne = false;
    bool affHelpTag = true;
    int helpTagLines = 0;                // how many "Afficher HelpTag" lines were read
    std::optional<bool> autoCheckUpdate; // nothing: the control keeps its design state
    QString cheminDossImg;               // colon path; empty: nil
    std::optional<bool> affApEnreg;
    std::optional<bool> jouerSon;
    std::optional<bool> pasOmbre;
    std::optional<bool> captCurseur;
    Position winMain;
    std::optional<bool> bevButtFront;
    bool closeTriangle = false;
    std::int16_t sliderTransp = 60;
    bool pleinEcran = false;
    Frame winTransp;
    std::optional<bool> lancerLoupe;
    std::optional<bool> quitterLoupe;
    QString cheminLoupe;
    QString cheminImageFond;
    std::optional<QString> couleurWT; // nothing: the label keeps its text
    Position winKey;
    bool keyAff = false;
    Frame winCapt;
    std::int16_t indExt = -1;
    QString couleurWC;
};
StoredValues read(const QList<Entry> &entries);
// One line's share of read(): what the reader does with each line, in file order.
void readEntry(StoredValues &values, const Entry &entry);

// Window places against the main screen (its rectangle in screen points).
// The palette's stored place, or the place beside the screen's right edge.
Position checkPalette(Position stored, const QRect &screen, QSize palette);
// The veil's stored frame, or 240 x 160 beside the palette.
Frame checkVeil(Frame stored, const QRect &screen, QSize veilMinimum, const QRect &palette);
// The key-code window's stored place, or one below or beside the palette.
Position checkKeyWindow(Position stored, const QRect &screen, const QRect &palette, int paletteMaxHeight);
inline constexpr QSize KeyWindowSize{260, 88};
// The capture window's stored frame when it fits (accepted), else the place 20, 50 (the window
// keeps its size).
struct CaptureFrame {
    Frame frame;
    bool accepted = false;
};
CaptureFrame checkCapture(Frame stored, const QRect &screen, QSize captureMinimum);

} // namespace PrefsFile
