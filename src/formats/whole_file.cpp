#include "formats/whole_file.h"

#include "formats/link_resolver.h"

#include <QFile>

#include <fcntl.h>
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

// The permissions of the new file: the permission bits of the file it replaces, else the usual
// ones less the user's mask. Set-user-ID, set-group-ID and sticky bits are never carried over: a
// file of the user's is no program to run with its owner's rights.
mode_t permissionsFor(const QByteArray &path)
{
    struct stat existing {};
    if (::stat(path.constData(), &existing) == 0)
        return existing.st_mode & 0777;
    return 0666 & ~userMask();
}

// What stands at the path, through its links, when it is there and is no regular file: renaming
// over a named pipe or a device node would put the new file in its place, in whatever folder the
// links lead to, and take the pipe or the device from whoever uses it.
std::optional<Reason> notRegular(const QByteArray &path)
{
    struct stat existing {};
    if (::stat(path.constData(), &existing) != 0 || S_ISREG(existing.st_mode))
        return std::nullopt;
    return Reasons::ofFileType(existing.st_mode);
}

// A file system that has no sync for files (some FUSE and 9p ones) says so with these; it is
// written as it was before syncing was asked. Any other answer is the disk's own refusal.
bool cannotSync(int code) { return code == EINVAL || code == ENOSYS || code == ENOTSUP; }

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The folder's entries to the disk, so that the rename outlives a power cut. The file is in
// place by then: a folder that cannot be synced (some file systems refuse it) costs nothing more.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncCall(fd);
    ::close(fd);
}

} // namespace

WholeFile::SyncCall WholeFile::setSyncCall(SyncCall call)
{
    const SyncCall previous = syncCall;
    syncCall = call ? call : &::fsync;
    return previous;
}

WholeFile::WholeFile(const QString &path)
{
    LinkResolver::End end = LinkResolver::endOf(QFile::encodeName(path));
    target_ = std::move(end.path);
    refused_ = std::move(end.refused);
}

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

bool WholeFile::open()
{
    if (fd_ >= 0)
        return true;
    if (refused_) {
        fail(*refused_);
        return false;
    }
    if (std::optional<Reason> standing = notRegular(target_)) {
        fail(*std::move(standing));
        return false;
    }
    // A file that may not be written is not replaced behind its owner's back, though its folder
    // would let the rename do it.
    if (::access(target_.constData(), F_OK) == 0 && ::access(target_.constData(), W_OK) != 0)
        return failWithSystemReason();
    QByteArray name = folderOf(target_) + "/.vtXXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0)
        return failWithSystemReason();
    temporary_ = name;
    if (::fchmod(fd_, permissionsFor(target_)) != 0) {
        const int code = errno;
        cancel();
        errno = code;
        return failWithSystemReason();
    }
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

bool WholeFile::commit()
{
    if (fd_ < 0) {
        fail(Reasons::make(ReasonCode::FileNotOpen));
        return false;
    }
    int code = 0;
    if (syncCall(fd_) != 0 && !cannotSync(errno))
        code = errno;
    if (::close(fd_) != 0 && code == 0)
        code = errno;
    fd_ = -1;
    // Looked at again: a pipe or a device may have taken the file's place while it was written.
    std::optional<Reason> standing = code == 0 ? notRegular(target_) : std::nullopt;
    if (code == 0 && !standing && ::rename(temporary_.constData(), target_.constData()) != 0)
        code = errno;
    if (code != 0 || standing) {
        ::unlink(temporary_.constData());
        temporary_.clear();
        QIODevice::close();
        if (standing) {
            fail(*std::move(standing));
            return false;
        }
        errno = code;
        return failWithSystemReason();
    }
    temporary_.clear();
    QIODevice::close();
    syncFolder(folderOf(target_));
    return true;
}

void WholeFile::cancel()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
    temporary_.clear();
    if (isOpen())
        QIODevice::close();
}
