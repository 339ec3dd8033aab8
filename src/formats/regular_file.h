#pragma once
#include "formats/reason.h"

#include <QByteArray>
#include <QFile>

#include <memory>

// A file opened for reading only when its path names a regular file. A named pipe would hold the
// reader until something writes into it, a device such as /dev/zero would never end, and opening
// some devices acts on them: whatever is not a regular file is refused at once with its reason.
// The path is looked at through its links before anything is opened, opened without waiting,
// and looked at again once open, since something else may stand there by then. The settings
// reader and the picture reader both go through it.
class RegularFile final {
public:
    enum class Outcome {
        Opened,
        Missing,    // nothing there
        NotRegular, // a folder, a named pipe, a device, a socket, or a link to one
        Failed,     // there, but the system refused it (why() says why), or a link that leads nowhere
    };

    explicit RegularFile(const QString &path);
    // The same for a path given as the file system's bytes, for a name that a QString path cannot
    // spell (bytes that are not UTF-8).
    enum class Native { Bytes };
    RegularFile(const QByteArray &nativePath, Native);
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    Outcome outcome() const { return outcome_; }
    bool isOpen() const { return outcome_ == Outcome::Opened; }
    // Why it was not opened, or why the last read failed.
    const Reason &why() const { return why_; }
    // Its size once open, as the system gave it when it was checked.
    qint64 size() const { return size_; }
    // The open file (read-only, closed with this object); only while isOpen().
    QFile &file() { return *file_; }

    // At most `maxBytes` of its bytes, and no more than its size when opened: a file that grows
    // while it is read is not followed. False with why() set when the system refuses the read.
    // A file cut short meanwhile gives the bytes it still held (fewer than size()).
    bool readUpTo(qint64 maxBytes, QByteArray &bytes);
    // The same, going on from where the last read stopped: appends to `bytes` until they number
    // `maxBytes`, or size(), or the file ends.
    bool readMore(qint64 maxBytes, QByteArray &bytes);
    // The next of its bytes, going on from where the last read stopped, into `buffer`: at most
    // `maxBytes`, and none past size(). How many (0 at the end), or -1 with why() set.
    qint64 readNext(char *buffer, qint64 maxBytes);

private:
    Outcome outcome_ = Outcome::Failed;
    Reason why_;
    qint64 size_ = 0;
    std::unique_ptr<QFile> file_;
};
