#include "capture/dropped_copy.h"

#include "formats/picture_head.h"
#include "formats/regular_file.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <new>

namespace {

using PictureResult::Failure;

// A piece of the copy: large enough that the system calls cost nothing beside the disk.
constexpr qint64 PieceBytes = 64 * 1024;

// The descriptor of the copy, closed with it.
class CopyFile final {
public:
    explicit CopyFile(const QString &path)
        : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600))
    {
    }
    ~CopyFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    CopyFile(const CopyFile &) = delete;
    CopyFile &operator=(const CopyFile &) = delete;
    bool isOpen() const { return fd_ >= 0; }

    // All of `bytes`; false with errno set when the system refuses them.
    bool write(const char *bytes, qint64 count)
    {
        while (count > 0) {
            const ssize_t done = ::write(fd_, bytes, static_cast<size_t>(count));
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0) {
                if (done == 0)
                    errno = EIO;
                return false;
            }
            bytes += done;
            count -= done;
        }
        return true;
    }
    // Closes it, with the system's last word on what was written.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

QByteArray nameOf(const QByteArray &nativePath) { return nativePath.mid(nativePath.lastIndexOf('/') + 1); }

// The copy's name: the one Qt spells for the bytes, shortened before its extension when that
// spelling is longer than a name may be. Every byte it cannot read becomes a character of three
// bytes, so a name of a hundred accented Latin-1 letters no longer fits once spelled.
QString copyNameOf(const QByteArray &nativeName)
{
    const QString name = QFile::decodeName(nativeName);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    QString base = dot > 0 ? name.left(dot) : name;
    while (base.size() > 1 && QFile::encodeName(base + suffix).size() > NAME_MAX) {
        base.chop(1);
        if (base.back().isHighSurrogate())
            base.chop(1);
    }
    return base + suffix;
}

} // namespace

QString DroppedCopy::mappedName(const QByteArray &nativePath) { return QFile::decodeName(nameOf(nativePath)); }

DroppedCopy::DroppedCopy(const QByteArray &nativePath)
{
    try {
        copy(nativePath);
    } catch (const std::bad_alloc &) {
        path_.clear();
        failure_ = PictureResult::failed(Failure::Unreadable, Reasons::ofSystem(ENOMEM));
    }
    if (path_.isEmpty())
        folder_.reset();
}

void DroppedCopy::copy(const QByteArray &nativePath)
{
    const QByteArray nativeName = nameOf(nativePath);
    if (nativeName.isEmpty() || nativeName == "." || nativeName == "..") {
        failure_ = PictureResult::failed(Failure::Unreadable, Reasons::make(ReasonCode::IsFolder));
        return;
    }
    RegularFile file(nativePath, RegularFile::Native::Bytes);
    if (!file.isOpen()) {
        failure_ = PictureResult::failed(Failure::Unreadable, file.why());
        return;
    }
    if (PictureHead::tooLargeForAnyPicture(file.size())) {
        failure_ = PictureHead::tooLargeFileResult(file.size());
        return;
    }
    folder_.emplace();
    if (!folder_->isValid()) {
        failure_ = PictureResult::failed(Failure::Unreadable, Reasons::ofSystem(errno != 0 ? errno : EIO));
        return;
    }
    const QString path = folder_->filePath(copyNameOf(nativeName));
    CopyFile copy(path);
    if (!copy.isOpen()) {
        failure_ = PictureResult::failed(Failure::Unreadable, Reasons::ofSystem(errno));
        return;
    }
    const auto piece = std::make_unique<char[]>(PieceBytes);
    qint64 copied = 0;
    for (;;) {
        const qint64 got = file.readNext(piece.get(), PieceBytes);
        if (got < 0) {
            failure_ = PictureResult::failed(Failure::Unreadable, file.why());
            return;
        }
        if (got == 0)
            break;
        if (!copy.write(piece.get(), got)) {
            failure_ = PictureResult::failed(Failure::Unreadable, Reasons::ofSystem(errno));
            return;
        }
        copied += got;
    }
    if (!copy.close()) {
        failure_ = PictureResult::failed(Failure::Unreadable, Reasons::ofSystem(errno));
        return;
    }
    // Cut short by another program while it was copied: what is left is not the picture it was.
    if (copied < file.size()) {
        failure_ = PictureResult::failed(Failure::Damaged, Reasons::make(ReasonCode::FileStopsShort));
        return;
    }
    path_ = path;
}
