/*
 * Tells which reader takes a file: first by the signatures in its opening bytes, then by the
 * extension of its name, and builds the refusal for a file too large to hold any accepted picture.
 * of() matches only the first HeadBytes of the data, and falls back to the extension only when the
 * content gives Unknown.
 */
#include "formats/picture_head.h"

#include "formats/pict_reader.h"
#include "formats/psd_reader.h"

#include <QFileInfo>

namespace PictureHead {

namespace {

Format byContent(QByteArrayView head)
{
    const auto starts = [&](const char *signature, qsizetype length) {
        return head.startsWith(QByteArrayView(signature, length));
    };
    if (starts("\x89PNG\r\n\x1A\n", 8))
        return {Kind::Qt, "png"};
    if (starts("\xFF\xD8\xFF", 3))
        return {Kind::Qt, "jpeg"};
    if (starts("GIF87a", 6) || starts("GIF89a", 6))
        return {Kind::Qt, "gif"};
    if (starts("II*\0", 4) || starts("MM\0*", 4))
        return {Kind::Qt, "tiff"};
    if (starts("BM", 2))
        return {Kind::Qt, "bmp"};
    if (PsdReader::looksLikePsd(head))
        return {Kind::Psd, {}};
    // Unlike the other signatures, PDF is found anywhere in the head, not only at its start.
    if (head.indexOf("%PDF-") >= 0)
        return {Kind::Pdf, {}};
    // Tried after the fixed signatures: a PICT's version marker lies at offset 10 or 522, so a
    // file that starts with any of the signatures above goes to that format instead.
    if (PictReader::looksLikePict(head))
        return {Kind::Pict, {}};
    return {};
}

Format byExtension(const QString &suffix)
{
    const QString s = suffix.toLower();
    if (s == u"tga")
        return {Kind::Tga, {}};
    if (s == u"pict" || s == u"pic" || s == u"pct")
        return {Kind::Pict, {}};
    if (s == u"psd")
        return {Kind::Psd, {}};
    if (s == u"pdf")
        return {Kind::Pdf, {}};
    if (s == u"png")
        return {Kind::Qt, "png"};
    if (s == u"jpg" || s == u"jpeg" || s == u"jpe" || s == u"jfif")
        return {Kind::Qt, "jpeg"};
    if (s == u"gif")
        return {Kind::Qt, "gif"};
    if (s == u"tif" || s == u"tiff")
        return {Kind::Qt, "tiff"};
    if (s == u"bmp")
        return {Kind::Qt, "bmp"};
    return {};
}

} // namespace

Format of(QByteArrayView head, const QString &fileName)
{
    // The min keeps first() within a head shorter than HeadBytes, which is then matched whole.
    const Format byItsContent = byContent(head.first(std::min<qsizetype>(head.size(), HeadBytes)));
    return byItsContent.kind != Kind::Unknown ? byItsContent : byExtension(QFileInfo(fileName).suffix());
}

PictureResult::Result tooLargeFileResult(qint64 fileBytes)
{
    // Rounds up to whole MiB: 1 byte gives 1, 1048577 bytes give 2.
    const auto mib = [](qint64 bytes) { return (bytes + (qint64(1) << 20) - 1) >> 20; };
    return PictureResult::failed(PictureResult::Failure::TooLarge,
                                 Reasons::make(ReasonCode::FileLargerThanPictures, mib(fileBytes), mib(LargestFileBytes)));
}

} // namespace PictureHead
