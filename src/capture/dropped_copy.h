#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A dropped file whose name the program's file names cannot spell: bytes that are not UTF-8, as
// older systems and archives wrote Latin-1 names. Qt reaches files only through names it can
// spell, so the file is read here through the bytes of its name (a regular file only, as every
// picture is read) and copied into a private folder under the name that Qt spells for those bytes,
// where it opens like any other file. The copy goes with this object.
class DroppedCopy final {
public:
    explicit DroppedCopy(const QByteArray &nativePath);
    DroppedCopy(const DroppedCopy &) = delete;
    DroppedCopy &operator=(const DroppedCopy &) = delete;

    // The copy; empty when the file could not be read or copied.
    const QString &path() const { return path_; }

private:
    QTemporaryDir folder_;
    QString path_;
};
