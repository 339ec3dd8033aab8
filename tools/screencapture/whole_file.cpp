#include "whole_file.h"

#include "formats/whole_file.h"

namespace screencapture {

bool writeWholeFile(const QString &path, const std::function<bool(QIODevice &, QString &)> &write, Reason &why,
                    QString &error)
{
    WholeFile file(path);
    if (!file.open()) {
        why = file.why();
        error = file.errorString();
        return false;
    }
    if (!write(file, error)) {
        // The file's own refusal when it gave one (a full disk), else the encoder's.
        why = file.why().isNone() ? Reasons::make(ReasonCode::NotWrittenWhole) : file.why();
        if (!file.why().isNone())
            error = file.errorString();
        return false; // the temporary file goes with `file`
    }
    if (!file.commit()) {
        why = file.why();
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace screencapture
