#include "whole_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace screencapture {
namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Writes straight to the descriptor and keeps the system's reason when it refuses bytes. A
// file-size limit or a full disk first takes part of a write and refuses only the rest: QFile
// reports that short write as "Unknown error", where the next write says "File too large" or
// "No space left on device".
class DescriptorDevice final : public QIODevice {
public:
    explicit DescriptorDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t put = ::write(fd_, data + done, static_cast<size_t>(size - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                setErrorString(put < 0 ? systemError() : QStringLiteral("the file took no more bytes"));
                return -1;
            }
            done += put;
        }
        return done;
    }

private:
    int fd_;
};

// The permissions of a new file: what the file being replaced had, else the usual ones less
// the user's mask.
mode_t permissionsFor(const QByteArray &path)
{
    struct stat existing {};
    if (stat(path.constData(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool writeWholeFile(const QString &path, const std::function<bool(QIODevice &, QString &)> &write, QString &error)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = systemError();
        return false;
    }
    bool ok = fchmod(fd, permissionsFor(target)) == 0;
    if (!ok)
        error = systemError();
    if (ok) {
        DescriptorDevice file(fd);
        ok = write(file, error);
    }
    if (close(fd) != 0 && ok) {
        error = systemError();
        ok = false;
    }
    if (ok && rename(temporary.constData(), target.constData()) != 0) {
        error = systemError();
        ok = false;
    }
    if (!ok)
        unlink(temporary.constData());
    return ok;
}

} // namespace screencapture
