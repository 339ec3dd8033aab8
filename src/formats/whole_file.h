#pragma once
#include "formats/link_resolver.h"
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
// is. A file of the user's that is replaced keeps its permission bits (never set-user-ID, set-group-ID or sticky); a new
// one, or one that replaces another user's file, gets the usual ones less the user's mask. Writes are unbuffered and keep
// the system's reason when they are refused (a full disk or a file-size limit first shortens a write, and only the next one
// says why). The temporary file is closed on exec, so that no program started meanwhile holds it open.
//
// The path is walked once, one folder at a time on descriptors (LinkResolver::hold), and the folder
// reached is held: what stands under the name is looked at there, and the temporary file is made,
// renamed and removed there, by the descriptor, never by the path's letters again. A folder of
// the path that someone swaps for a link meanwhile does not lead the write elsewhere.
//
// A path that ends in one of the kernel's links to an open file (/dev/stdout, /proc/self/fd/N)
// names a descriptor, not an entry of a folder: nothing can be renamed over it. It is opened
// through, as the kernel does, and a regular file there is emptied and written in place (synced
// at the commit); whatever else it is (a pipe, a terminal) is refused as under any name. Such a
// write is not whole: a failure leaves the file short. A commit that is not to replace writes
// there all the same, since no other program can take that name meanwhile.
//
// The commit forces the bytes to the disk before the rename, and the folder's entry after it: a
// crash or a power cut after a commit leaves the new file, and one before it the old file, never
// an empty one. A file system that has no such sync (it answers EINVAL, ENOSYS or ENOTSUP) is
// written without it; a sync that fails for any other reason fails the commit.
class WholeFile final : public QIODevice {
public:
    explicit WholeFile(const QString &path);
    // The same for a path given as the file system's bytes, for a name that a QString path cannot
    // spell (bytes that are not UTF-8).
    explicit WholeFile(const QByteArray &nativePath);
    ~WholeFile() override; // an uncommitted file is removed
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // What stands under the target's name, looked at in the folder that the write then uses.
    struct Look {
        // A file, or something else, stands there (through its links).
        bool exists = false;
        // Nothing may be written there: a link on the way not followed, or a named pipe, a device
        // or a socket there (a folder is only not replaceable).
        std::optional<Reason> refused;
        // What stands there is no folder, and the folder lets a new file be put there.
        bool replaceable = false;
    };
    // Walks the path and holds its folder, when not done yet, then looks.
    Look look();

    // Makes the temporary file in the folder held (walking the path first when look() did not);
    // false with why() set when the folder refuses it or the target is there and may not be
    // written.
    bool open();
    // The bytes written so far.
    qint64 written() const { return written_; }
    // Forces the bytes to the disk, closes the file, renames it over the target and forces the
    // folder's entry to the disk. False with why() set when any of it up to the rename fails;
    // the temporary file is gone either way.
    //
    // A write that was not asked to replace a file commits with Replace::No: a file that took the
    // name meanwhile (another program's save) is left as it is, and the commit fails with the
    // system's EEXIST, so that the caller can take another name.
    enum class Replace { Yes, No };
    bool commit(Replace replace = Replace::Yes);
    // Gives the write up: the temporary file is removed, the target is untouched.
    void cancel();

    // The temporary file's folder (a descriptor) and name while it is open (-1 and empty
    // otherwise): for a command that removes it from a signal handler when a signal ends it
    // mid-write.
    int temporaryFolder() const { return temporary_.isEmpty() ? -1 : held_.folder.get(); }
    const QByteArray &temporaryName() const { return temporary_; }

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

    bool hold();
    bool makeTemporary();
    bool openInPlace();

    QByteArray target_;
    bool walked_ = false;
    LinkResolver::Held held_;
    QByteArray temporary_; // its name in the folder held
    int fd_ = -1;
    bool inPlace_ = false; // written through the kernel's link to an open file, no temporary file
    qint64 written_ = 0;
    Reason why_;
};
