#pragma once
#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace platform {

struct MessageRequest {
    int icon = 0; // 0 note, 1 caution
    QString title;
    QString message;
    QString explanation;       // empty: none
    QString actionCaption;     // empty: the platform's default caption
    QString cancelCaption;     // empty: no cancel button
    QString alternateCaption;  // empty: no alternate button
    QWidget *parent = nullptr; // a visible parent makes the dialog a sheet of it
};

struct FileRequest {
    QString title;
    QString prompt;
    QString initialFolder;
    QString filter;        // Qt name filter, e.g. "Images (*.png *.jpg)"; empty: all files
    QString suggestedName; // save dialog only
    QWidget *parent = nullptr;
};

// Every modal dialog of the program. Tests replace it with a scripted fake; no test opens
// a real modal window.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // 1 action button, 2 cancel button, 3 alternate button, 0 closed otherwise.
    virtual int message(const MessageRequest &request) = 0;
    // The chosen path, or an empty string when cancelled.
    virtual QString openFile(const FileRequest &request) = 0;
    virtual QString saveFile(const FileRequest &request) = 0;
    virtual QString chooseFolder(const FileRequest &request) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &initial, const QString &prompt) = 0;
    // The plain message box of internal errors: one OK button.
    virtual void plainMessage(const QString &text) = 0;
};

} // namespace platform
