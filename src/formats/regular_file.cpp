/*
 * Opens a path for reading only after lstat, stat and fstat have shown it to be a regular file,
 * then reads through the raw descriptor, never past the size fstat gave. Every early return leaves
 * outcome_ (Failed unless set) and why_ describing the failure; reads set why_ again when they
 * fail.
 */
#include "formats/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

RegularFile::RegularFile(const QString &path) : RegularFile(QFile::encodeName(path), Native::Bytes) {}

RegularFile::RegularFile(const QByteArray &name, Native)
{
    struct stat item {};
    // lstat first tells a missing path (Missing) from a link that leads nowhere: lstat succeeds
    // there and stat fails below, leaving Failed.
    if (::lstat(name.constData(), &item) != 0) {
        outcome_ = errno == ENOENT ? Outcome::Missing : Outcome::Failed;
        why_ = Reasons::ofSystem(errno);
        return;
    }
    // Through the links, before anything is opened.
    if (::stat(name.constData(), &item) != 0) {
        why_ = Reasons::ofSystem(errno);
        return;
    }
    if (!S_ISREG(item.st_mode)) {
        outcome_ = Outcome::NotRegular;
        why_ = Reasons::ofFileType(item.st_mode);
        return;
    }
    // O_NONBLOCK keeps the open from waiting if a named pipe has taken the path's place since
    // stat.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why_ = Reasons::ofSystem(errno);
        return;
    }
    // fstat checks the object actually opened, not what the path named earlier.
    if (::fstat(fd, &item) != 0) {
        why_ = Reasons::ofSystem(errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(item.st_mode)) {
        outcome_ = Outcome::NotRegular;
        why_ = Reasons::ofFileType(item.st_mode);
        ::close(fd);
        return;
    }
    file_ = std::make_unique<QFile>();
    // With AutoCloseHandle the QFile owns the descriptor once open; only a failed open leaves it
    // to be closed here.
    if (!file_->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        file_.reset();
        why_ = Reasons::make(ReasonCode::SysIo);
        return;
    }
    size_ = item.st_size;
    outcome_ = Outcome::Opened;
}

bool RegularFile::readUpTo(qint64 maxBytes, QByteArray &bytes)
{
    bytes.clear();
    return readMore(maxBytes, bytes);
}

qint64 RegularFile::readNext(char *buffer, qint64 maxBytes)
{
    if (!isOpen())
        return -1;
    const off_t at = ::lseek(file_->handle(), 0, SEEK_CUR);
    if (at < 0) {
        why_ = Reasons::ofSystem(errno);
        return -1;
    }
    // Size 100, position 90, maxBytes 50: 10 bytes are asked for.
    const qint64 wanted = std::min(maxBytes, size_ - qint64(at));
    if (wanted <= 0)
        return 0;
    // A read cut short by a signal (EINTR) is tried again.
    for (;;) {
        const ssize_t got = ::read(file_->handle(), buffer, static_cast<size_t>(wanted));
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            why_ = Reasons::ofSystem(errno);
            return -1;
        }
    }
}

bool RegularFile::readMore(qint64 maxBytes, QByteArray &bytes)
{
    if (!isOpen())
        return false;
    qint64 done = bytes.size();
    // Never shrinks what is already held: with 10 bytes held, size 100 and maxBytes 50, the array
    // grows to 50 and 40 more are read.
    const qint64 wanted = std::max(done, std::min(maxBytes, size_));
    bytes.resize(wanted);
    while (done < wanted) {
        const ssize_t got = ::read(file_->handle(), bytes.data() + done, static_cast<size_t>(wanted - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            why_ = Reasons::ofSystem(errno);
            bytes.clear();
            return false;
        }
        if (got == 0)
            break; // shorter than it was: what is there is what it holds
        done += got;
    }
    bytes.truncate(done);
    return true;
}
