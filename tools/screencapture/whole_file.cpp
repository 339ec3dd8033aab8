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
        QFile file;
        ok = file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) && write(file, error);
        if (ok && !file.flush()) {
            error = file.errorString();
            ok = false;
        }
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
