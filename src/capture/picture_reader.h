#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// Reads an image file into a 32-bit picture with its resolutions, refusing pictures larger
// than an allocation limit before any memory is taken for them.
namespace PictureReader {

// Room for an 8K capture (7680 x 4320 at 4 bytes a pixel, about 127 MiB) twice over.
constexpr int AllocationLimitMiB = 256;

bool tooLarge(QSize size);

struct Result {
    QImage picture;     // ARGB32; null on any failure
    bool tooLarge = false;
    QSize size;         // the size that the file announced, when it did
    QString error;      // the reader's own words on a failure
};

Result read(const QString &path);

// The message for a picture over the limit.
QString tooLargeMessage(QSize size);

} // namespace PictureReader
