#include "formats/picture_reader.h"

#include "formats/bmp_bitfields.h"
#include "formats/cut_short.h"
#include "formats/pdf_page.h"
#include "formats/picture_head.h"
#include "formats/pict_reader.h"
#include "formats/psd_reader.h"
#include "formats/regular_file.h"
#include "formats/stored_resolution.h"
#include "formats/tga_reader.h"

#include <QBuffer>
#include <QImageReader>

#include <cerrno>
#include <new>

namespace PictureReader {

namespace {

using PictureHead::Kind;

// The pixel format that the decoder will give. A decoder that could not read the header may
// answer with a value it never set (Qt's JPEG reader does): only a header that gave a size is
// asked, and only a value that names a format is taken.
QImage::Format decodedFormat(QImageReader &reader, QSize size)
{
    if (!size.isValid())
        return QImage::Format_Invalid;
    const int format = reader.imageFormat();
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return QImage::Format_Invalid;
    return static_cast<QImage::Format>(format);
}

int bytesPerPixelOf(QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return 4;
    return std::max(1, (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8);
}

// A picture for the decoder to write into, cleared: what a decoder leaves unwritten (the skipped
// pixels of a run-length BMP) is never what the memory held before.
QImage cleared(QSize size, QImage::Format format)
{
    if (!size.isValid() || format == QImage::Format_Invalid)
        return {};
    QImage picture(size, format);
    if (picture.isNull())
        return {};
    picture.fill(0);
    return picture;
}

// The memory given for the pixels, relabelled with the decoder's format, when it fits them
// exactly; Qt's decoders write into a picture of the right size and format instead of making one.
QImage reusable(QImage into, QSize size, QImage::Format decoded)
{
    const bool thirtyTwoBits = decoded == QImage::Format_RGB32 || decoded == QImage::Format_ARGB32;
    if (into.isNull() || into.size() != size || into.depth() != 32 || !thirtyTwoBits)
        return {};
    if (into.format() != decoded && !into.reinterpretAsFormat(decoded))
        return {};
    return into;
}

// Qt's decoders give their reasons in words of their own; only the kind of error is kept.
Reason decoderReason(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::InvalidDataError: return Reasons::make(ReasonCode::DecoderInvalidData);
    case QImageReader::UnsupportedFormatError: return Reasons::make(ReasonCode::DecoderUnsupported);
    case QImageReader::DeviceError: return Reasons::make(ReasonCode::DecoderDevice);
    case QImageReader::FileNotFoundError: return Reasons::make(ReasonCode::NoSuchFile);
    case QImageReader::UnknownError: break;
    }
    return Reasons::make(ReasonCode::DecoderUnknown);
}

Result readWithQt(QByteArrayView file, const QByteArray &format, QImage into)
{
    QByteArray bytes = QByteArray::fromRawData(file.data(), file.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(AllocationLimitMiB);
    // A picture turned by its EXIF orientation is shown upright, as the file means it.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The decoded pixels, then their 32-bit copy: both must fit.
    const QImage::Format decoded = decodedFormat(reader, size);
    const int bytesPerPixel = std::max(4, bytesPerPixelOf(decoded));
    if (size.isValid() && PictureResult::tooLarge(size, bytesPerPixel))
        return PictureResult::tooLargeResult(size, bytesPerPixel);
    if (Reason cut = CutShort::reason(file, format); !cut.isNone())
        return PictureResult::failed(Failure::Damaged, std::move(cut), size, bytesPerPixel);
    if (format == "bmp") {
        if (std::optional<Result> own = BmpBitfields::decode(file))
            return *std::move(own);
    }
    QImage image = reusable(std::move(into), size, decoded);
    if (image.isNull())
        image = cleared(size, decoded);
    if (!reader.read(&image) || image.isNull()) {
        // Some plugins tell the pixel format only once reading: a refusal of a picture that would
        // be over the limit at 8 bytes a pixel is taken for Qt's own limit.
        if (decoded == QImage::Format_Invalid && size.isValid() && PictureResult::tooLarge(size, 8))
            return PictureResult::tooLargeResult(size, 8);
        return PictureResult::failed(Failure::Damaged, decoderReason(reader.error()), size, bytesPerPixel);
    }
    // Qt reads a JPEG's JFIF density, never the EXIF resolution that takes its place.
    const auto exif = format == "jpeg" ? StoredResolution::jpegExif(file) : std::nullopt;
    if (!exif && !StoredResolution::present(file, format))
        return PictureResult::succeeded(std::move(image), PictureResult::DefaultDpi, PictureResult::DefaultDpi);
    const int dotsPerMeterX = exif ? exif->x : image.dotsPerMeterX();
    const int dotsPerMeterY = exif ? exif->y : image.dotsPerMeterY();
    Result result = PictureResult::succeeded(std::move(image), 0, 0);
    result.picture.setDotsPerMeterX(dotsPerMeterX);
    result.picture.setDotsPerMeterY(dotsPerMeterY);
    return result;
}

} // namespace

Result decode(QByteArrayView data, const QString &fileName, double screenRatio, QImage into, PdfRenderer renderPdf)
{
    if (data.isEmpty())
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::FileEmpty));
    const PictureHead::Format found = PictureHead::of(data, fileName);
    switch (found.kind) {
    case Kind::Qt: return readWithQt(data, found.qtFormat, std::move(into));
    case Kind::Pict: return PictReader::decode(data);
    case Kind::Psd: return PsdReader::decode(data);
    case Kind::Tga: return TgaReader::decode(data);
    case Kind::Pdf:
        // The program itself never gets here (read sends PDFs to the helper), and links no PDF
        // library to render one with.
        if (!renderPdf)
            return PictureResult::failed(Failure::Unsupported, Reasons::make(ReasonCode::PdfOnlyHelper));
        return renderPdf(data, screenRatio);
    case Kind::Unknown: break;
    }
    return PictureResult::failed(Failure::UnknownFormat, Reason{});
}

Result read(const QString &path, double screenRatio, QImage into)
{
    RegularFile file(path);
    if (!file.isOpen())
        return PictureResult::failed(Failure::Unreadable, file.why());
    // Copied into memory, never mapped: the pages of a mapped file that another program cuts
    // short (a download started again, an editor saving, a network share) are gone, and touching
    // them kills the process. Only the head is read until it names a format and the size allows
    // a picture: a file of any size that cannot be one costs nothing.
    QByteArray bytes;
    try {
        if (!file.readUpTo(PictureHead::HeadBytes, bytes))
            return PictureResult::failed(Failure::Unreadable, file.why());
        if (bytes.isEmpty())
            return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::FileEmpty));
        const PictureHead::Format found = PictureHead::of(bytes, path);
        if (found.kind == Kind::Unknown)
            return PictureResult::failed(Failure::UnknownFormat, Reason{});
        // A PDF is read apart, by the helper alone: the PDF library may never end on a damaged
        // file, and the document's size is no picture's.
        if (found.kind == Kind::Pdf)
            return PdfPage::renderApart(path, screenRatio);
        if (PictureHead::tooLargeForAnyPicture(file.size()))
            return PictureHead::tooLargeFileResult(file.size());
        if (!file.readMore(file.size(), bytes))
            return PictureResult::failed(Failure::Unreadable, file.why());
    } catch (const std::bad_alloc &) {
        return PictureResult::failed(Failure::Unreadable, Reasons::ofSystem(ENOMEM));
    }
    // Cut short by another program while it was read: what is left is not the picture it was.
    if (bytes.size() < file.size())
        return PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::FileStopsShort));
    return decode(bytes, path, screenRatio, std::move(into));
}

} // namespace PictureReader
