#include "whole_file.h"

#include "ending_signals.h"

#include "formats/whole_file.h"

#include <optional>

namespace screencapture {

bool writeWholeFile(const QByteArray &path, const std::function<bool(QIODevice &, QString &)> &write, Reason &why,
                    QString &error)
{
    // Made before the file, so that it goes after it: the file stops being removed on a signal
    // only once it is renamed or removed.
    std::optional<RemovedOnSignal> removedOnSignal;
    WholeFile file(path);
    bool opened = false;
    removedOnSignal.emplace([&file, &opened] {
        opened = file.open();
        return opened ? RemovedOnSignal::Temporary{file.temporaryFolder(), file.temporaryName()}
                      : RemovedOnSignal::Temporary{};
    });
    if (!opened) {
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
