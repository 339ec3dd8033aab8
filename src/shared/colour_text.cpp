/*
 * Converts between QColor and colour text, two hex digits per component; ColConvLire checks every
 * digit before reading, so ColConvHexDec's -1 never reaches a component.
 */
#include "shared/colour_text.h"

namespace Fncts {
namespace {

const QString digitTable = QStringLiteral("0123456789ABCDEF");
constexpr qsizetype colourTextLength = 10;

// -1 for a character outside the digit table; letters count in either case.
int digitValue(QChar c) { return static_cast<int>(digitTable.indexOf(c, 0, Qt::CaseInsensitive)); }

} // namespace

QString ColConvDecHex(std::int64_t value)
{
    if (value < 0 || value > 255)
        return QStringLiteral("--");
    // Example: 200 splits into 200 / 16 = 12 and 200 - 192 = 8, written "C8".
    const auto high = static_cast<qsizetype>(value / 16);
    const auto low = static_cast<qsizetype>(value - 16 * high);
    return QString(digitTable.at(high)) + digitTable.at(low);
}

std::int16_t ColConvHexDec(const QString &text)
{
    // Only the last two characters count: "1C8" reads as "C8", 200; a one-character "F" is padded
    // to "0F", 15.
    QString pair = text.right(2);
    while (pair.size() < 2)
        pair.prepend(QLatin1Char('0'));
    const int high = digitValue(pair.at(0));
    const int low = digitValue(pair.at(1));
    if (high < 0 || low < 0)
        return -1;
    return static_cast<std::int16_t>(16 * high + low);
}

QString ColConvEcrire(const QColor &colour)
{
    // An opaque red writes "&cFF000000": the last pair is 255 - 255 = 00.
    return QStringLiteral("&c") + ColConvDecHex(colour.red()) + ColConvDecHex(colour.green()) + ColConvDecHex(colour.blue())
           + ColConvDecHex(255 - colour.alpha());
}

bool ColConvLire(QColor &colour, const QString &text)
{
    // The prefix matches in either case, so "&C" text is read too; the length is fixed at 10.
    if (text.size() != colourTextLength || !text.startsWith(QStringLiteral("&c"), Qt::CaseInsensitive))
        return false;
    for (qsizetype i = 2; i < colourTextLength; ++i) {
        if (digitValue(text.at(i)) < 0)
            return false;
    }
    const auto component = [&text](qsizetype at) { return static_cast<int>(ColConvHexDec(text.mid(at, 2))); };
    colour = QColor(component(2), component(4), component(6), 255 - component(8));
    return true;
}

} // namespace Fncts
