#pragma once
#include "formats/picture_result.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A dropped file whose name the program's file names cannot spell: bytes that are not UTF-8, as
// older systems and archives wrote Latin-1 names. Qt reaches files only through names it can
// spell, so the file is read here through the bytes of its name (a regular file only, as every
// picture is read) and copied into a private folder under the name that Qt spells for those bytes
// (cut short before its extension when that spelling is too long for a name), where it opens like
// any other file. The copy goes with this object.
//
// The copy is made in pieces, so that no more than a piece is ever held in memory, and only for a
// file that can hold a picture (PictureHead): one larger than any picture is refused unread.
// Nothing that fails here ends the program, a lack of memory included: it is a refusal with
// its reason.
class DroppedCopy final {
public:
    explicit DroppedCopy(const QByteArray &nativePath);
    DroppedCopy(const DroppedCopy &) = delete;
    DroppedCopy &operator=(const DroppedCopy &) = delete;

    // The name that Qt spells for the bytes of the file's name: the copy's name, and the one
    // that its type is told by.
    static QString mappedName(const QByteArray &nativePath);

    // The copy; empty when the file could not be read or copied.
    const QString &path() const { return path_; }
    // Why there is no copy, as the picture reader says why it read no picture.
    const PictureResult::Result &failure() const { return failure_; }

private:
    void copy(const QByteArray &nativePath);

    std::optional<QTemporaryDir> folder_;
    QString path_;
    PictureResult::Result failure_;
};
