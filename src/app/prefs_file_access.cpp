// Reaching the settings file on the disk: what its path holds, and its bytes.
#include "app/prefs_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace PrefsFile {

FileContent readFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat item {};
    if (::lstat(name.constData(), &item) != 0)
        return {errno == ENOENT ? FileState::Missing : FileState::Failed, {}};
    // Looked at through the links before anything is opened: opening some devices acts on them.
    if (::stat(name.constData(), &item) != 0)
        return {FileState::Failed, {}};
    if (!S_ISREG(item.st_mode))
        return {FileState::NotRegular, {}};
    // Without waiting, and checked again once open: something else may stand there by now.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {FileState::Failed, {}};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileState::Failed, {}};
    }
    if (::fstat(fd, &item) != 0 || !S_ISREG(item.st_mode))
        return {FileState::NotRegular, {}};
    FileContent content{FileState::Read, file.read(MaxBytes)};
    if (file.error() != QFileDevice::NoError)
        return {FileState::Failed, {}};
    return content;
}

bool replaceable(const QString &path)
{
    struct stat item {};
    if (::stat(QFile::encodeName(path).constData(), &item) != 0)
        return true; // nothing there yet, or a link to a file still to be made
    return S_ISREG(item.st_mode);
}

} // namespace PrefsFile
