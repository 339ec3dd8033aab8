#pragma once
#include "formats/reason.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

// What reading a picture file gives: the picture, or why there is none. Shared by the readers
// of the formats that Qt does not read, which stay free of any window code so that they can be
// tested and fuzzed on their own.
namespace PictureResult {

// Room for an 8K capture (7680 x 4320 at 4 bytes a pixel, about 127 MiB) twice over.
inline constexpr int AllocationLimitMiB = 256;

// The resolution of a file that stores none.
inline constexpr int DefaultDpi = 72;

enum class Failure {
    None,
    Unreadable,    // the file cannot be opened or read at all
    UnknownFormat, // neither its content nor its extension names a format that is read
    Damaged,       // the format is known but the content breaks it, or stops short
    TooLarge,      // its pixels would take more memory than the limit
    Unsupported,   // a valid file of a kind of that format that is not read (detail says which)
};

struct Result {
    QImage picture; // ARGB32 with its resolutions; null on any failure
    Failure failure = Failure::None;
    QSize size;            // the size that the file announced, when it did
    int bytesPerPixel = 4; // of the decoded pixels, for the size check and its message
    Reason detail;         // why, on a failure
};

// True when a picture of this size, at this many bytes a pixel, is over the limit.
inline bool tooLarge(QSize size, int bytesPerPixel)
{
    return qint64(size.width()) * size.height() * bytesPerPixel > qint64(AllocationLimitMiB) * 1024 * 1024;
}

inline Result failed(Failure failure, Reason detail, QSize size = {}, int bytesPerPixel = 4)
{
    Result result;
    result.failure = failure;
    result.detail = std::move(detail);
    result.size = size;
    result.bytesPerPixel = bytesPerPixel;
    return result;
}

inline Result tooLargeResult(QSize size, int bytesPerPixel)
{
    return failed(Failure::TooLarge, Reason{}, size, bytesPerPixel);
}

// Sets both resolutions of a picture in dots per inch; a value of 0 or less means none stored.
void setDpi(QImage &picture, int dpiH, int dpiV);

// The picture as the capture window keeps it, with the resolutions given.
Result succeeded(QImage picture, int dpiH, int dpiV);

} // namespace PictureResult
