#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

// A file written whole or not at all: the bytes go to a new file in the target's own folder,
// which is renamed over the target only by `commit`. Whoever reads the target meanwhile finds
// the old file or the whole new one; a failed or abandoned write leaves nothing behind.
//
// The temporary name is short and fixed in length (".vt" and six random characters) rather than
// the target's name with a suffix: a target whose name is near the file system's limit of 255
// bytes would otherwise get a temporary name the system refuses.
//
// A target that is a symbolic link is written through: its final target is replaced and the
// link stays. A file that is replaced keeps its permissions; a new one gets the usual ones less
// the user's mask. Writes are unbuffered and keep the system's own reason when they are refused
// (a full disk or a file-size limit first shortens a write, and only the next one says why).
class WholeFile final : public QIODevice {
public:
    explicit WholeFile(const QString &path);
    ~WholeFile() override; // an uncommitted file is removed
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Makes the temporary file; false with why() set when the folder refuses it or the
    // target is there and may not be written.
    bool open();
    // The bytes written so far.
    qint64 written() const { return written_; }
    // Forces the bytes to the disk (when asked), closes the file and renames it over the target.
    // False with why() set when any of it fails; the temporary file is gone either way.
    bool commit(bool syncFirst);
    // Gives the write up: the temporary file is removed, the target is untouched.
    void cancel();

    // The system's reason for the last failure, empty while nothing failed (errorString() then
    // holds Qt's placeholder, in the user's language).
    const QString &why() const { return why_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool failWithSystemReason();
    void fail(const QString &reason);

    QByteArray target_;
    QByteArray temporary_;
    int fd_ = -1;
    qint64 written_ = 0;
    QString why_;
};
