// Reaching the settings file on the disk: what its path holds, and its bytes.
#include "app/prefs_file.h"
#include "formats/regular_file.h"

#include <QFile>

#include <sys/stat.h>

namespace PrefsFile {

FileContent readFile(const QString &path)
{
    RegularFile file(path);
    switch (file.outcome()) {
    case RegularFile::Outcome::Missing: return {FileState::Missing, {}};
    case RegularFile::Outcome::NotRegular: return {FileState::NotRegular, {}};
    case RegularFile::Outcome::Failed: return {FileState::Failed, {}};
    case RegularFile::Outcome::Opened: break;
    }
    FileContent content{FileState::Read, {}};
    if (!file.readUpTo(MaxBytes, content.bytes))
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
