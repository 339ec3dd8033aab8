#include "formats/whole_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// The end of a chain of symbolic links, as far as it goes (a dangling link names the file to
// make); a loop leaves the path as given, and the rename then replaces the link itself.
QString endOfLinks(const QString &path)
{
    QFileInfo item(path);
    for (int depth = 0; depth < 40; ++depth) {
        if (!item.isSymLink())
            return item.filePath();
        item.setFile(item.symLinkTarget());
    }
    return path;
}

// The permissions of the new file: those of the file it replaces, else the usual ones less the
// user's mask.
mode_t permissionsFor(const QByteArray &path)
{
    struct stat existing {};
    if (::stat(path.constData(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

} // namespace

WholeFile::WholeFile(const QString &path) : target_(QFile::encodeName(endOfLinks(path))) {}

WholeFile::~WholeFile() { cancel(); }

void WholeFile::fail(const QString &reason)
{
    why_ = reason;
    setErrorString(reason);
}

bool WholeFile::failWithSystemReason()
{
    fail(systemError(errno));
    return false;
}

bool WholeFile::open()
{
    if (fd_ >= 0)
        return true;
    // A file that may not be written is not replaced behind its owner's back, though its folder
    // would let the rename do it.
    if (::access(target_.constData(), F_OK) == 0 && ::access(target_.constData(), W_OK) != 0)
        return failWithSystemReason();
    QByteArray name = folderOf(target_) + "/.vtXXXXXX";
    fd_ = ::mkstemp(name.data());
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
            fail(put < 0 ? systemError(errno) : QStringLiteral("the file took no more bytes"));
            return -1;
        }
        done += put;
    }
    written_ += done;
    return done;
}

bool WholeFile::commit(bool syncFirst)
{
    if (fd_ < 0) {
        fail(QStringLiteral("the file is not open"));
        return false;
    }
    int code = 0;
    if (syncFirst && ::fsync(fd_) != 0)
        code = errno;
    if (::close(fd_) != 0 && code == 0)
        code = errno;
    fd_ = -1;
    if (code == 0 && ::rename(temporary_.constData(), target_.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporary_.constData());
        temporary_.clear();
        QIODevice::close();
        errno = code;
        return failWithSystemReason();
    }
    temporary_.clear();
    QIODevice::close();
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
