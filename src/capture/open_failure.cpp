/*
 * Turns a picture reader's English reason and a failure kind into a message in the user's
 * language. reason tries each table entry's English form as an anchored pattern and, on the first
 * match, fills that entry's localised text with the captured values. message wraps that reason
 * according to the failure kind, then fills the outer not-opened text with the file name and the
 * explanation. Localised texts mark their values with "¿%" rather than %N, and filled is what
 * reads those markers.
 */
#include "capture/open_failure.h"

#include "shared/localisation.h"

#include <QRegularExpression>
#include <QStringList>

namespace OpenFailure {
namespace {

// Values go by position: the Nth value captured from the English fills the Nth marker of the
// localised text, whatever digit follows the percent sign.
struct KnownReason {
    QStringView english; // as the readers write it, a value at each %N
    QString (*text)();   // the localised text, a value at each marker
};

// Every reason the picture readers give.
constexpr KnownReason Reasons[] = {
    {u"there is no such file", &Localisation::Why_NoSuchFile},
    {u"the file is empty", &Localisation::Why_FileEmpty},
    {u"its data stops before the end of the picture", &Localisation::Why_DataStopsShort},
    {u"the file stops before the end of its picture", &Localisation::Why_FileStopsShort},
    {u"its header stops short", &Localisation::Why_HeaderStopsShort},
    {u"a BMP without colour channels", &Localisation::Why_BmpNoChannels},
    {u"a picture with no area", &Localisation::Why_NoArea},
    {u"a bitmap with no area", &Localisation::Why_BitmapNoArea},
    {u"a picture frame with no area", &Localisation::Why_FrameNoArea},
    {u"a packed row shorter than its picture", &Localisation::Why_PackedRowShort},
    {u"a scan line shorter than its picture", &Localisation::Why_ScanLineShort},
    {u"a colour table of %1 entries", &Localisation::Why_ColourTable},
    {u"a region of %1 bytes", &Localisation::Why_Region},
    {u"rows of %1 bytes for %2 pixels", &Localisation::Why_RowBytes},
    {u"it holds only vector drawing (lines, shapes, text), no pixels", &Localisation::Why_PictVectorOnly},
    {u"its indexed pixels have %1 bits", &Localisation::Why_PictIndexedBits},
    {u"its direct pixels have %1 bits", &Localisation::Why_PictDirectBits},
    {u"16-bit pixels packed by method %1", &Localisation::Why_Pict16Packing},
    {u"32-bit pixels packed by method %1", &Localisation::Why_Pict32Packing},
    {u"it uses the PICT opcode %1, which is not read", &Localisation::Why_PictOpcode},
    {u"no PICT version opcode", &Localisation::Why_PictNoVersion},
    {u"no Photoshop signature", &Localisation::Why_PsdNoSignature},
    {u"it is a large-document (PSB) file", &Localisation::Why_PsdLargeDocument},
    {u"Photoshop version %1", &Localisation::Why_PsdVersion},
    {u"its colour mode (%1) is neither RGB nor greyscale", &Localisation::Why_PsdColourMode},
    {u"it has %1 bits a channel", &Localisation::Why_PsdChannelBits},
    {u"%1 channels for its colour mode", &Localisation::Why_PsdChannels},
    {u"its merged picture is compressed by method %1", &Localisation::Why_PsdCompression},
    {u"a TGA header of type %1", &Localisation::Why_TgaHeaderType},
    {u"it has %1 bits a pixel", &Localisation::Why_TgaPixelBits},
    {u"a colour map of %1 bits", &Localisation::Why_TgaColourMap},
    {u"PDF files are read by %1, which is not installed", &Localisation::Why_PdfNoHelper},
    {u"PDF files are rendered only by the PDF helper, from a file", &Localisation::Why_PdfOnlyHelper},
    {u"%1 cannot be started", &Localisation::Why_PdfNotStarted},
    {u"the PDF reader did not finish with it in %1 s", &Localisation::Why_PdfDeadline},
    {u"the PDF reader failed on it", &Localisation::Why_PdfFailed},
    {u"the PDF reader gave no answer that makes sense", &Localisation::Why_PdfNoSense},
    {u"%1 channels of %2 x %3 pixels", &Localisation::Why_PsdChannelSize},
};

// The text's pieces between its markers, joined by the values in order.
QString filled(const QString &text, const QStringList &values)
{
    // N markers give N+1 pieces, and value i-1 goes between piece i-1 and piece i. A marker with
    // no value left gets nothing, and values beyond the markers are dropped: "a¿%b" with {"7"}
    // gives "a7b".
    const QStringList pieces = text.split(QStringLiteral("¿%"));
    QString out = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        out += (i - 1 < values.size() ? values.at(i - 1) : QString()) + pieces.at(i);
    return out;
}

// The English form as a pattern whose groups take the values.
QRegularExpression patternOf(QStringView english)
{
    // Only one digit is taken after the percent sign.
    static const QRegularExpression argument(QStringLiteral("%\\d"));
    QStringList pieces = english.toString().split(argument);
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    // Each placeholder becomes a lazy group, and the anchors demand that the whole reason match:
    // "rows of %1 bytes for %2 pixels" matches "rows of 12 bytes for 5 pixels" with the values
    // "12" and "5".
    return QRegularExpression(QLatin1Char('^') + pieces.join(QStringLiteral("(.+?)")) + QLatin1Char('$'));
}

} // namespace

QString reason(const QString &readerReason)
{
    // Entries are tried in table order and the first match wins, so a general form placed early
    // would take reasons meant for a later entry.
    for (const KnownReason &known : Reasons) {
        const QRegularExpressionMatch match = patternOf(known.english).match(readerReason);
        if (match.hasMatch()) {
            // The first captured text is the whole match, not a value.
            QStringList values = match.capturedTexts();
            values.removeFirst();
            return filled(known.text(), values);
        }
    }
    // A reason that no entry matches, such as the system's or Qt's own words, comes back
    // unchanged.
    return readerReason;
}

QString message(const QString &fileName, const PictureResult::Result &result)
{
    using PictureResult::Failure;
    // The detail is set in parentheses only when there is one, so a failure without a detail gets
    // no empty brackets.
    const QString detail = result.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason(result.detail));
    QString why;
    switch (result.failure) {
    case Failure::None: return QString();
    case Failure::Unreadable: why = Localisation::Msg_PictureUnreadable() + detail; break;
    case Failure::UnknownFormat: why = Localisation::Msg_PictureUnknownFormat(); break;
    case Failure::Damaged: why = Localisation::Msg_PictureDamaged() + detail; break;
    // An unsupported picture is explained by its reason alone.
    case Failure::Unsupported: why = reason(result.detail); break;
    case Failure::TooLarge: {
        // Counted in 64 bits and rounded up to whole MiB: 10000 x 10000 at 4 bytes is 400,000,000
        // bytes, or 381.47 MiB, shown as 382.
        const qint64 mib = (qint64(result.size.width()) * result.size.height() * result.bytesPerPixel + (1 << 20) - 1)
                           >> 20;
        why = filled(Localisation::Msg_PictureTooLarge(),
                     {QString::number(result.size.width()), QString::number(result.size.height()),
                      QString::number(result.bytesPerPixel), QString::number(mib),
                      QString::number(PictureResult::AllocationLimitMiB)});
        break;
    }
    }
    // Failure::None has returned already, so every message that reaches this line names the file
    // with a why.
    return filled(Localisation::Msg_PictureNotOpened(), {fileName, why});
}

} // namespace OpenFailure
