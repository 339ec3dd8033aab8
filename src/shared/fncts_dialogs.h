#pragma once
#include "shared/file_ref.h"

#include <QString>
#include <cstdint>

class QWidget;

// The dialogs of normal use. Each holds the user interface busy while it is up and gives its
// hold back on every way out, even when the dialog throws.
namespace Fncts {

// 1 action button, 2 cancel button, 3 alternate button, 0 otherwise.
std::int16_t MyDialogBox(const QString &message, const QString &explanation, const QString &actionCaption,
                         const QString &cancelCaption, const QString &alternateCaption, std::int16_t icon, QWidget *parent);
// The chosen item, or nil when cancelled. The filter is the text form of a file-type group.
FileRef MyDialogLoad(const FileRef &start, const QString &prompt, const QString &filter, QWidget *parent);
FileRef MyDialogSave(const FileRef &start, const QString &prompt, const QString &filter, const QString &suggestedName,
                     QWidget *parent);
FileRef MyDialogFolder(const FileRef &start, const QString &prompt, QWidget *parent);

// The plain message box of internal errors ("Error ! Please contact the authors." ...).
void PlainMessage(const QString &text);

} // namespace Fncts
