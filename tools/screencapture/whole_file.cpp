#include "whole_file.h"

#include "formats/whole_file.h"

namespace screencapture {


bool writeWholeFile(const QString &path, const std::function<bool(QIODevice &, QString &)> &write, QString &error)
{
    WholeFile file(path);
    if (!file.open()) {
        error = file.errorString();
        return false;
    }
    if (!write(file, error))
        return false; // the temporary file goes with `file`
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace screencapture
