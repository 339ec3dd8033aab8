#include "formats/whole_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace {

WholeFile::SyncCall syncCall = &::fsync;

// The user's mask, read without changing it: umask() both sets and reads it, and setting it,
// even back, would change it for every other thread's new files meanwhile.
mode_t userMask()
{
    std::FILE *status = std::fopen("/proc/self/status", "re");
    if (!status)
        return 077; // unknown: the strictest mask, so that nothing is opened to others by mistake
    char line[256];
    mode_t mask = 077;
    while (std::fgets(line, sizeof line, status)) {
        unsigned value = 0;
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value & 0777);
            break;
        }
    }
    std::fclose(status);
    return mask;
}

// The permissions of the new file: the permission bits of the user's own file that it replaces,
// else the usual ones less the user's mask. Set-user-ID, set-group-ID and sticky bits are never
// carried over: a file of the user's is no program to run with its owner's rights. Another user's
// file (root writing over it in a shared folder) lends none: its bits were chosen for that user,
// and open to all they would let that user write into the new file.
mode_t permissionsFor(const std::optional<struct stat> &existing)
{
    if (existing && S_ISREG(existing->st_mode) && existing->st_uid == ::geteuid())
        return existing->st_mode & 0777;
    return 0666 & ~userMask();
}

// What stands under the name in the folder held: the entry itself (the walk has followed every
// link before it), or, for a link that the kernel makes, what it leads to. Nothing when the name
// is free.
std::optional<struct stat> standing(const LinkResolver::Held &held)
{
    struct stat item {};
    const int flags = held.kernelLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::fstatat(held.folder.get(), held.name.constData(), &item, flags) != 0)
        return std::nullopt;
    return item;
}

// Why what stands there may not be replaced: renaming over a named pipe or a device node would
// put the new file in its place and take the pipe or the device from whoever uses it. A link
// that came after the walk is only an entry of the folder held, which the rename replaces.
std::optional<Reason> notRegular(const std::optional<struct stat> &item)
{
    if (!item || S_ISREG(item->st_mode) || S_ISLNK(item->st_mode))
        return std::nullopt;
    return Reasons::ofFileType(item->st_mode);
}

// A file system that has no sync for files (some FUSE and 9p ones) says so with these; it is
// written as it was before syncing was asked. Any other answer is the disk's own refusal.
bool cannotSync(int code) { return code == EINVAL || code == ENOSYS || code == ENOTSUP; }

// The folder's entries to the disk, so that the rename outlives a power cut. The file is in
// place by then: a folder that cannot be synced, or read (a drop folder), costs nothing more.
void syncFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncCall(fd);
    ::close(fd);
}

// A short name that no other file of the folder has, made with the file: ".vt" and six letters
// or digits from the system's random source.
int createTemporary(int folder, QByteArray &name)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
            return -1;
        name = QByteArrayLiteral(".vt");
        for (const unsigned char byte : random)
            name += letters[byte % (sizeof letters - 1)];
        const int fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Puts the temporary file under the name unless something stands there. A file system that has
// no such rename is given the file under the new name by a second link, which fails as well when
// the name is taken, and the temporary name goes.
int renameNoReplace(int folder, const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::linkat(folder, from.constData(), folder, to.constData(), 0) != 0)
        return errno;
    ::unlinkat(folder, from.constData(), 0);
    return 0;
}

} // namespace

WholeFile::SyncCall WholeFile::setSyncCall(SyncCall call)
{
    const SyncCall previous = syncCall;
    syncCall = call ? call : &::fsync;
    return previous;
}

WholeFile::WholeFile(const QString &path) : target_(QFile::encodeName(path)) {}

WholeFile::WholeFile(const QByteArray &nativePath) : target_(nativePath) {}

WholeFile::~WholeFile() { cancel(); }

void WholeFile::fail(Reason reason)
{
    why_ = std::move(reason);
    // For the tools' own logs, which speak in the system's words as other tools do; the program
    // tells why() in the user's language.
    if (why_.systemError != 0)
        setErrorString(Reasons::systemWords(why_.systemError));
    else if (why_.code == ReasonCode::FileTookNoMoreBytes)
        setErrorString(QStringLiteral("the file took no more bytes"));
    else if (why_.code == ReasonCode::IsNamedPipe)
        setErrorString(QStringLiteral("it is a named pipe, not a regular file"));
    else if (why_.code == ReasonCode::IsDevice)
        setErrorString(QStringLiteral("it is a device, not a regular file"));
    else if (why_.code == ReasonCode::IsSocket)
        setErrorString(QStringLiteral("it is a socket, not a regular file"));
    else if (why_.code == ReasonCode::IsFolder)
        setErrorString(QStringLiteral("it is a folder, not a regular file"));
    else if (why_.code == ReasonCode::LinkNotFollowed)
        setErrorString(QStringLiteral("it is another user's link in a shared folder, which is not followed"));
    else
        setErrorString(QString::fromLatin1(Reasons::nameOf(why_.code)));
}

bool WholeFile::failWithSystemReason()
{
    fail(Reasons::ofSystem(errno));
    return false;
}

bool WholeFile::hold()
{
    if (!walked_) {
        held_ = LinkResolver::hold(target_);
        walked_ = true;
    }
    if (held_.refused) {
        fail(*held_.refused);
        return false;
    }
    if (held_.systemError != 0) {
        errno = held_.systemError;
        return failWithSystemReason();
    }
    if (held_.name.isEmpty()) {
        // The path names a folder, as the system reads it.
        fail(Reasons::make(ReasonCode::IsFolder));
        return false;
    }
    return true;
}

WholeFile::Look WholeFile::look()
{
    Look look;
    if (!walked_)
        held_ = LinkResolver::hold(target_);
    walked_ = true;
    if (held_.refused) {
        look.exists = true;
        // Too many links is no file in the way: the write says so when it is tried.
        if (held_.refused->code != ReasonCode::SysLinkLoop)
            look.refused = held_.refused;
        return look;
    }
    if (held_.systemError != 0)
        return look; // the write meets the system's refusal
    if (held_.name.isEmpty()) {
        look.exists = true;
        return look; // a folder, which is not replaced
    }
    const std::optional<struct stat> item = standing(held_);
    const bool folder = item && S_ISDIR(item->st_mode);
    look.exists = item.has_value();
    if (!folder)
        look.refused = notRegular(item);
    // A file that the kernel's link names is written in place: its own permissions say whether.
    look.replaceable = !folder
                       && (held_.kernelLinks ? ::faccessat(held_.folder.get(), held_.name.constData(), W_OK, 0)
                                             : ::faccessat(held_.folder.get(), ".", W_OK, 0))
                              == 0;
    return look;
}

// A name that is the kernel's own link to an open file (/proc/self/fd/N, /dev/stdout) names that
// file by no folder where another could be put in its place: it is opened through and written in
// place, when it is a regular file. A pipe, a terminal or a device is refused as under any name.
bool WholeFile::openInPlace()
{
    const int folder = held_.folder.get();
    struct stat item {};
    if (::fstatat(folder, held_.name.constData(), &item, 0) != 0)
        return failWithSystemReason();
    if (!S_ISREG(item.st_mode)) {
        fail(Reasons::ofFileType(item.st_mode));
        return false;
    }
    // Not blocking, in case a pipe took its place since: its open would wait for a reader.
    const int fd = ::openat(folder, held_.name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failWithSystemReason();
    if (::fstat(fd, &item) != 0 || !S_ISREG(item.st_mode)) {
        const int code = errno;
        ::close(fd);
        if (S_ISREG(item.st_mode)) {
            errno = code;
            return failWithSystemReason();
        }
        fail(Reasons::ofFileType(item.st_mode));
        return false;
    }
    if (::ftruncate(fd, 0) != 0) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return failWithSystemReason();
    }
    fd_ = fd;
    inPlace_ = true;
    return true;
}

bool WholeFile::makeTemporary()
{
    if (held_.kernelLinks)
        return openInPlace();
    const int folder = held_.folder.get();
    const std::optional<struct stat> item = standing(held_);
    if (std::optional<Reason> inTheWay = notRegular(item)) {
        fail(*std::move(inTheWay));
        return false;
    }
    // A file that may not be written is not replaced behind its owner's back, though its folder
    // would let the rename do it.
    if (item && S_ISREG(item->st_mode) && ::faccessat(folder, held_.name.constData(), W_OK, AT_SYMLINK_NOFOLLOW) != 0)
        return failWithSystemReason();
    QByteArray name;
    fd_ = createTemporary(folder, name);
    if (fd_ < 0)
        return failWithSystemReason();
    temporary_ = name;
    if (::fchmod(fd_, permissionsFor(item)) != 0) {
        const int code = errno;
        cancel();
        errno = code;
        return failWithSystemReason();
    }
    return true;
}

bool WholeFile::open()
{
    if (fd_ >= 0)
        return true;
    if (!hold() || !makeTemporary())
        return false;
    written_ = 0;
    why_ = Reason{};
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd_, data + done, static_cast<size_t>(size - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            fail(put < 0 ? Reasons::ofSystem(errno) : Reasons::make(ReasonCode::FileTookNoMoreBytes));
            return -1;
        }
        done += put;
    }
    written_ += done;
    return done;
}

bool WholeFile::commit(Replace replace)
{
    if (fd_ < 0) {
        fail(Reasons::make(ReasonCode::FileNotOpen));
        return false;
    }
    const int folder = held_.folder.get();
    int code = 0;
    if (syncCall(fd_) != 0 && !cannotSync(errno))
        code = errno;
    if (::close(fd_) != 0 && code == 0)
        code = errno;
    fd_ = -1;
    if (inPlace_) {
        inPlace_ = false;
        QIODevice::close();
        if (code == 0)
            return true;
        errno = code;
        return failWithSystemReason();
    }
    // Looked at again: a pipe or a device may have taken the file's place while it was written.
    std::optional<Reason> inTheWay = code == 0 ? notRegular(standing(held_)) : std::nullopt;
    if (code == 0 && !inTheWay) {
        if (replace == Replace::No)
            code = renameNoReplace(folder, temporary_, held_.name);
        else if (::renameat(folder, temporary_.constData(), folder, held_.name.constData()) != 0)
            code = errno;
    }
    if (code != 0 || inTheWay) {
        ::unlinkat(folder, temporary_.constData(), 0);
        temporary_.clear();
        QIODevice::close();
        if (inTheWay) {
            fail(*std::move(inTheWay));
            return false;
        }
        errno = code;
        return failWithSystemReason();
    }
    temporary_.clear();
    QIODevice::close();
    syncFolder(folder);
    return true;
}

void WholeFile::cancel()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    inPlace_ = false;
    if (!temporary_.isEmpty())
        ::unlinkat(held_.folder.get(), temporary_.constData(), 0);
    temporary_.clear();
    if (isOpen())
        QIODevice::close();
}
