/*
 * Reads an image through QImageReader under the allocation limit, refuses an announced size that
 * needs more than the limit at 4 bytes a pixel before decoding, and returns an ARGB32 picture or
 * the reader's error text.
 */
#include "capture/picture_reader.h"

#include <QImageReader>

namespace PictureReader {

bool tooLarge(QSize size)
{
    // The limit of 256 MiB holds 67,108,864 pixels, so 8192 x 8192 sits exactly on it and is
    // accepted.
    return qint64(size.width()) * size.height() * 4 > qint64(AllocationLimitMiB) * 1024 * 1024;
}

Result read(const QString &path)
{
    Result result;
    QImageReader reader(path);
    reader.setAllocationLimit(AllocationLimitMiB);
    result.size = reader.size();
    // A file that announces no size skips this check and meets only the reader's own allocation
    // limit.
    if (result.size.isValid() && tooLarge(result.size)) {
        result.tooLarge = true;
        return result;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.error = reader.errorString();
        return result;
    }
    // Converted in place where the formats allow (RGB32 to ARGB32): no second full-size copy.
    result.picture = std::move(image).convertToFormat(QImage::Format_ARGB32);
    return result;
}

QString tooLargeMessage(QSize size)
{
    return QStringLiteral("This image is too large to open: %1 x %2 pixels.\n"
                          "An image may hold at most %3 megapixels.")
        .arg(size.width())
        .arg(size.height())
        .arg(qint64(AllocationLimitMiB) * 1024 * 1024 / 4 / 1000000);
}

} // namespace PictureReader
