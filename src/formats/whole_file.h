#pragma once
#include "formats/reason.h"

#include <optional>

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
// link stays. The links are followed as the kernel follows them (LinkResolver): another user's link
// in a shared sticky folder such as /tmp is not, and the write is refused with its reason. A target that is there and is no
// regular file, through its links (a folder, a named pipe, a device, a socket), is refused with its reason and left as it
// is. A file that is replaced keeps its permission bits (never set-user-ID, set-group-ID or sticky); a new one gets the
// usual ones less the user's mask. Writes are unbuffered and keep the system's reason when they are refused (a full disk or
// a file-size limit first shortens a write, and only the next one says why). The temporary file is closed on exec, so that
// no program started meanwhile holds it open.
//
// The commit forces the bytes to the disk before the rename, and the folder's entry after it: a
// crash or a power cut after a commit leaves the new file, and one before it the old file, never
// an empty one. A file system that has no such sync (it answers EINVAL, ENOSYS or ENOTSUP) is
// written without it; a sync that fails for any other reason fails the commit.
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
    // Forces the bytes to the disk, closes the file, renames it over the target and forces the
    // folder's entry to the disk. False with why() set when any of it up to the rename fails;
    // the temporary file is gone either way.
    bool commit();
    // Gives the write up: the temporary file is removed, the target is untouched.
    void cancel();

    // The temporary file's path while it is open, empty otherwise: for a command that removes it
    // from a signal handler when a signal ends it mid-write.
    const QByteArray &temporaryPath() const { return temporary_; }

    // Why the last step failed; none while nothing failed. errorString() says it in the
    // system's words, for a tool's log.
    const Reason &why() const { return why_; }

    // The call that forces a descriptor's bytes to the disk (::fsync by default), given the
    // temporary file's descriptor and then the folder's. Tests put in one that records what it
    // is given; the previous one is handed back.
    using SyncCall = int (*)(int fd);
    static SyncCall setSyncCall(SyncCall call);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    // The device's own open, with its modes, is this one's to call: a caller opens with open().
    using QIODevice::open;

    bool failWithSystemReason();
    void fail(Reason reason);

    QByteArray target_;
    std::optional<Reason> refused_; // a link on the way that is not followed, or too many
    QByteArray temporary_;
    int fd_ = -1;
    qint64 written_ = 0;
    Reason why_;
};
