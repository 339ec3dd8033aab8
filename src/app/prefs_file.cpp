/*
 * Reads and writes the settings as lines of key, Separator and value. parse decodes up to MaxBytes
 * as UTF-8, breaks the text at CR, LF or CRLF, and keeps each line whose text before the first
 * Separator names a known key. read folds those entries into StoredValues in file order, so a
 * later duplicate overrides an earlier one, while format writes entries back with the canonical
 * key text. The number, position and frame readers are lenient and never fail. The check functions
 * keep a stored window placement when it lies on the screen and otherwise return a default one.
 */
#include "app/prefs_file.h"

#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <limits>

namespace PrefsFile {
namespace {

// keyText and keyFromText index this array by the Key's value, so its order must follow the enum's
// numbering.
constexpr std::array<const char *, KeyCount> KeyTexts{
    "Date Launch",          "Deja Envoye Don 01", "Afficher HelpTag", "Auto Check Update",    "Chemin DossImgCapt",
    "Aff FichImg ap Enreg", "Jouer Son Capt",     "Pas Capt Ombre",   "Capt Curseur",         "Fenetre WinMain",
    "BevButt Front",        "Disclos Triangle",   "Slider Transp",    "WinTransp PleinEcran", "Fenetre WinTransp",
    "Lancer Loupe",         "Quitter Loupe",      "Chemin Loupe",     "Chemin Image Fond",    "Couleur WT_Rect",
    "Fenetre WinKey",       "Fenetr Key Aff",     "Fenetre WinCapt",  "Ind Ext ImgCapt",      "Couleur WC_Rect",
};

// 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t clamp16(long long value)
{
    return static_cast<std::int16_t>(std::clamp<long long>(value, std::numeric_limits<std::int16_t>::min(),
                                                           std::numeric_limits<std::int16_t>::max()));
}

// The fields of a comma-separated value; fields past the end read as 0.
std::array<std::int16_t, 4> readFields(QStringView value)
{
    // "10,20" gives {10,20,0,0}; anything past the fourth field is ignored; "10," reads its empty
    // second field as 0.
    std::array<std::int16_t, 4> fields{0, 0, 0, 0};
    qsizetype start = 0;
    for (std::size_t i = 0; i < fields.size() && start <= value.size(); ++i) {
        const qsizetype comma = value.indexOf(QLatin1Char(','), start);
        const qsizetype end = comma < 0 ? value.size() : comma;
        fields[i] = readInt16(value.mid(start, end - start));
        if (comma < 0)
            break;
        start = comma + 1;
    }
    return fields;
}

} // namespace

QString keyText(Key key) { return QString::fromLatin1(KeyTexts[static_cast<std::size_t>(key)]); }

// Matching ignores case but not spaces: "date launch" is found, " Date Launch" is not.
std::optional<Key> keyFromText(QStringView text)
{
    for (Key key : allKeys())
        if (text.compare(QLatin1StringView(KeyTexts[static_cast<std::size_t>(key)]), Qt::CaseInsensitive) == 0)
            return key;
    return std::nullopt;
}

std::array<Key, KeyCount> allKeys()
{
    std::array<Key, KeyCount> keys{};
    for (int i = 0; i < KeyCount; ++i)
        keys[static_cast<std::size_t>(i)] = static_cast<Key>(i);
    return keys;
}

QList<Entry> parse(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Bytes past MaxBytes are never decoded.
    const QString text = decoder(QByteArrayView(bytes).first(std::min(bytes.size(), MaxBytes)));
    QList<Entry> entries;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        // Only the first Separator splits the line, so the value may contain more of them; lines
        // without one, or with an unknown key, are dropped.
        const qsizetype separator = line.indexOf(Separator);
        if (separator >= 0) {
            if (const auto key = keyFromText(line.first(separator)))
                entries.append({*key, line.mid(separator + Separator.size()).toString()});
        }
        // "\r\n" counts as a single break; a lone "\r" or "\n" also ends a line, and "\n\r" leaves
        // an empty line that is then skipped.
        start = end;
        if (start < text.size() && text[start] == QLatin1Char('\r'))
            ++start;
        if (start < text.size() && text[start] == QLatin1Char('\n'))
            ++start;
    }
    return entries;
}

QString format(const QList<Entry> &entries)
{
    QString text;
    for (const Entry &entry : entries)
        text += keyText(entry.key) + Separator + entry.value + QLatin1Char('\n');
    return text;
}

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Anything other than "True" in any case, "1" and empty text included, reads as false.
bool readBool(QStringView value) { return value.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0; }

std::int16_t readInt16(QStringView value)
{
    qsizetype i = 0;
    // Only spaces and tabs are skipped, and only before the sign: "- 5" reads as 0.
    while (i < value.size() && (value[i] == QLatin1Char(' ') || value[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == QLatin1Char('-') || value[i] == QLatin1Char('+'))) {
        negative = value[i] == QLatin1Char('-');
        ++i;
    }
    // Only the whole part counts (truncation toward zero); digits beyond the 16-bit range clamp.
    long long magnitude = 0;
    for (; i < value.size() && value[i] >= QLatin1Char('0') && value[i] <= QLatin1Char('9'); ++i)
        magnitude = std::min<long long>(magnitude * 10 + (value[i].unicode() - '0'), 1'000'000);
    return clamp16(negative ? -magnitude : magnitude);
}

QString intText(int value) { return QString::number(value); }

Position readPosition(QStringView value)
{
    const auto f = readFields(value);
    return {f[0], f[1]};
}

Frame readFrame(QStringView value)
{
    const auto f = readFields(value);
    return {f[0], f[1], f[2], f[3]};
}

// Writes "left,top", which readPosition reads back.
QString positionText(Position position) { return QStringLiteral("%1,%2").arg(position.left).arg(position.top); }

QString frameText(Frame frame)
{
    return QStringLiteral("%1,%2,%3,%4").arg(frame.left).arg(frame.top).arg(frame.width).arg(frame.height);
}

QString dateText(const QDateTime &date) { return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

std::optional<QDateTime> readDate(QStringView value)
{
    const QString text = value.trimmed().toString();
    // The two date-and-time forms are tried first; a date alone then reads as the start of that
    // day.
    for (const QString &form : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
        const QDateTime date = QDateTime::fromString(text, form);
        if (date.isValid())
            return date;
    }
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (day.isValid())
        return day.startOfDay();
    return std::nullopt;
}

// A key's text is stored unchanged, with no trimming; an unreadable date leaves dateLaunch as it
// was.
void readEntry(StoredValues &v, const Entry &e)
{
    const QStringView value = e.value;
    switch (e.key) {
    case Key::DateLaunch:
        if (const auto date = readDate(value))
            v.dateLaunch = date;
        break;
    case Key::DejaEnvoyeDon01: v.dejaDonne = readBool(value); break;
    case Key::AfficherHelpTag:
        v.affHelpTag = readBool(value);
        // This counts Afficher HelpTag lines whatever their value.
        ++v.helpTagLines;
        break;
    case Key::AutoCheckUpdate: v.autoCheckUpdate = readBool(value); break;
    case Key::CheminDossImgCapt: v.cheminDossImg = e.value; break;
    case Key::AffFichImgApEnreg: v.affApEnreg = readBool(value); break;
    case Key::JouerSonCapt: v.jouerSon = readBool(value); break;
    case Key::PasCaptOmbre: v.pasOmbre = readBool(value); break;
    case Key::CaptCurseur: v.captCurseur = readBool(value); break;
    case Key::FenetreWinMain: v.winMain = readPosition(value); break;
    case Key::BevButtFront: v.bevButtFront = readBool(value); break;
    // Once any Disclos Triangle line reads false, closeTriangle stays true for the rest of the
    // file.
    case Key::DisclosTriangle: v.closeTriangle = v.closeTriangle || !readBool(value); break;
    case Key::SliderTransp: v.sliderTransp = readInt16(value); break;
    case Key::WinTranspPleinEcran: v.pleinEcran = readBool(value); break;
    case Key::FenetreWinTransp: v.winTransp = readFrame(value); break;
    case Key::LancerLoupe: v.lancerLoupe = readBool(value); break;
    case Key::QuitterLoupe: v.quitterLoupe = readBool(value); break;
    case Key::CheminLoupe: v.cheminLoupe = e.value; break;
    case Key::CheminImageFond: v.cheminImageFond = e.value; break;
    case Key::CouleurWT_Rect: v.couleurWT = e.value; break;
    case Key::FenetreWinKey: v.winKey = readPosition(value); break;
    case Key::FenetrKeyAff: v.keyAff = readBool(value); break;
    case Key::FenetreWinCapt: v.winCapt = readFrame(value); break;
    case Key::IndExtImgCapt: v.indExt = readInt16(value); break;
    case Key::CouleurWC_Rect: v.couleurWC = e.value; break;
    }
}

StoredValues read(const QList<Entry> &entries)
{
    // Keys that are absent keep StoredValues' defaults.
    StoredValues v;
    for (const Entry &e : entries)
        readEntry(v, e);
    return v;
}

namespace {

// A rectangle lies on the screen when its left and top are on it, its top clears the menu
// strip (38 points), and its right and bottom edges do not pass the screen's.
bool fits(int left, int top, int width, int height, const QRect &screen)
{
    // left + width may reach exactly screen.left() + screen.width(), one past the last column, so
    // a window as wide as the screen fits.
    return left >= screen.left() && top >= screen.top() + 38 && left + width <= screen.left() + screen.width()
           && top + height <= screen.top() + screen.height();
}

} // namespace

Position checkPalette(Position stored, const QRect &screen, QSize palette)
{
    if (fits(stored.left, stored.top, palette.width(), palette.height(), screen))
        return stored;
    // On a screen at left 0 and 1440 wide, a 300-wide palette goes to left 1120, top 50.
    return {clamp16(screen.left() + screen.width() - (palette.width() + 20)), clamp16(screen.top() + 50)};
}

Frame checkVeil(Frame stored, const QRect &screen, QSize veilMinimum, const QRect &palette)
{
    if (stored.width >= veilMinimum.width() && stored.height >= veilMinimum.height()
        && fits(stored.left, stored.top, stored.width, stored.height, screen))
        return stored;
    // The default veil is 240 by 160, 30 to the left of the palette; with the palette at left 200,
    // that is -70, past a screen at 0, so it goes 30 to the right instead.
    int left = palette.left() - (240 + 30);
    if (left < screen.left())
        left = palette.left() + palette.width() + 30;
    return {clamp16(left), clamp16(screen.top() + 50), 240, 160};
}

Position checkKeyWindow(Position stored, const QRect &screen, const QRect &palette, int paletteMaxHeight)
{
    if (fits(stored.left, stored.top, KeyWindowSize.width(), KeyWindowSize.height(), screen))
        return stored;
    // The key window's right edge lines up with the palette's, but its left edge is kept at least
    // 20 from the screen's left.
    const int left = std::max(screen.left() + 20, palette.left() + palette.width() - KeyWindowSize.width());
    // On a screen at top 0 and 900 high, a palette at top 100 is in the upper half, so the key
    // window goes below the palette's tallest extent.
    const bool upperHalf = palette.top() - screen.top() < screen.height() / 2.0;
    const int top = upperHalf ? palette.top() + paletteMaxHeight + 30 : screen.top() + 50;
    return {clamp16(left), clamp16(top)};
}

CaptureFrame checkCapture(Frame stored, const QRect &screen, QSize captureMinimum)
{
    if (stored.width >= captureMinimum.width() && stored.height >= captureMinimum.height()
        && fits(stored.left, stored.top, stored.width, stored.height, screen))
        return {stored, true};
    // The flag tells whether the stored frame was kept; on reset only the position moves, and the
    // stored size stays as it was.
    return {{clamp16(screen.left() + 20), clamp16(screen.top() + 50), stored.width, stored.height}, false};
}

} // namespace PrefsFile
