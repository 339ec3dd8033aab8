#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "formats/picture_result.h"

// What a file's first bytes, its name and its size tell of the picture in it, before the rest of
// it is read: which reader takes it, and whether it can be a picture that the readers accept at
// all. A file that cannot is refused without being read, however large.
namespace PictureHead {

// Enough of a file's start to tell its format by its content.
inline constexpr qint64 HeadBytes = 1024;

enum class Kind { Unknown, Qt, Pict, Psd, Tga, Pdf };

struct Format {
    Kind kind = Kind::Unknown;
    QByteArray qtFormat; // for Kind::Qt: the name of Qt's plugin
    friend bool operator==(const Format &, const Format &) = default;
};

// By the signature in the head (PNG, JPEG, GIF, TIFF, BMP, Photoshop, PDF, PICT), else by the
// extension of `fileName`: TGA has no signature, and a damaged file of a known extension goes to
// its reader, which tells the damage rather than an unknown format.
Format of(QByteArrayView head, const QString &fileName);

// The largest file that can hold a picture the readers accept. The least compact of them is a
// Photoshop document stored raw with 16 bits a channel for CMYK and alpha, 10 bytes a pixel;
// the readers take at most AllocationLimitMiB of 4-byte pixels. Beside the pixels come the
// per-row lengths of packed channels, row padding, and what files carry besides (colour
// profiles, previews, resources), for which a further sixteenth and 64 MiB are allowed.
inline constexpr qint64 LargestPixels = qint64(PictureResult::AllocationLimitMiB) * 1024 * 1024 / 4;
inline constexpr qint64 LargestFileBytes = LargestPixels * 10 + LargestPixels * 10 / 16 + qint64(64) * 1024 * 1024;

// True for a file of this many bytes that no accepted picture is as large as.
inline bool tooLargeForAnyPicture(qint64 fileBytes) { return fileBytes > LargestFileBytes; }

// The refusal of such a file: its size and the largest in MiB, rounded up.
PictureResult::Result tooLargeFileResult(qint64 fileBytes);

} // namespace PictureHead
