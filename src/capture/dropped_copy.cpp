#include "capture/dropped_copy.h"

#include "formats/regular_file.h"

#include <QFile>

DroppedCopy::DroppedCopy(const QByteArray &nativePath)
{
    const QByteArray nativeName = nativePath.mid(nativePath.lastIndexOf('/') + 1);
    if (!folder_.isValid() || nativeName.isEmpty() || nativeName == "." || nativeName == "..")
        return;
    RegularFile file(nativePath, RegularFile::Native::Bytes);
    QByteArray bytes;
    if (!file.isOpen() || !file.readUpTo(file.size(), bytes))
        return;
    QFile copy(folder_.filePath(QFile::decodeName(nativeName)));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush())
        return;
    path_ = copy.fileName();
}
