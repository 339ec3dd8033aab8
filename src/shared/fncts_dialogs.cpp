#include "shared/fncts_dialogs.h"

#include "platform/services.h"
#include "shared/busy_scope.h"
#include "shared/lab_block_ui.h"
#include "shared/shown_text.h"

#include <QGuiApplication>
#include <QWidget>

#include "shared/dialog_start.h"
#include "shared/file_types.h"
#include "shared/fncts_paths.h"

namespace {

// The frame that every dialog routine puts around its dialog: the standard pointer over all
// windows, the user interface busy, and the overlays of the other windows while the dialog is
// a sheet. All of it is put back on every way out, an exception included, so that a failing
// dialog cannot leave the menus disabled for good.
class DialogFrame {
public:
    explicit DialogFrame(QWidget *parent) : parent_(parent)
    {
        if (qGuiApp != nullptr) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
            cursorSet_ = true;
        }
    }
    DialogFrame(const DialogFrame &) = delete;
    DialogFrame &operator=(const DialogFrame &) = delete;

    ~DialogFrame()
    {
        if (sheet_)
            Fncts::CtrlDsFenetrDiag(parent_, false);
        if (cursorSet_ && qGuiApp != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }

    // Covers the other windows when the parent is visible; the dialog is then its sheet.
    void decideSheet() { sheet_ = Fncts::CtrlDsFenetrDiag(parent_, true); }
    // The parent to hand to the platform: nil makes the dialog application-modal.
    QWidget *sheetParent() const { return sheet_ ? parent_ : nullptr; }

private:
    QWidget *parent_;
    Fncts::BusyScope busy_;
    bool cursorSet_ = false;
    bool sheet_ = false;
};

// Stored texts may break their lines with CR and name keys by their Mac symbols.
QString shownText(QString text) { return ShownText::of(std::move(text)); }

QString qtFilter(const QString &groupText) { return FileTypes::toQtFilter(groupText); }

enum class FileDialogKind { Open, Save, Folder };

// A folder the dialog may start in: a folder that is not a package.
bool isPlainFolder(const FileRef &item) { return Fncts::DossPasPack_f(item); }

FileRef runFileDialog(FileDialogKind kind, const FileRef &start, const QString &prompt, const QString &filter,
                      const QString &suggestedName, QWidget *parent)
{
    DialogFrame frame(parent);
    platform::FileRequest request;
    request.title = QString();
    request.prompt = shownText(prompt);
    frame.decideSheet();

    if (!start.isNull() && isPlainFolder(start)) {
        request.initialFolder = start.path();
        request.suggestedName = suggestedName;
    } else if (!start.isNull() && !start.parent().isNull()) {
        request.initialFolder = DialogStart::nearestExistingFolder(start.parent()).path();
        request.suggestedName = start.name();
    } else {
        // An empty folder lets the platform choose its default.
        request.initialFolder = DialogStart::defaultFolder();
        request.suggestedName = suggestedName;
    }
    if (kind != FileDialogKind::Save)
        request.suggestedName.clear();
    if (kind != FileDialogKind::Folder)
        request.filter = qtFilter(filter);
    request.parent = frame.sheetParent();

    platform::Dialogs &dialogs = platform::dialogs();
    QString chosen;
    switch (kind) {
    case FileDialogKind::Open: chosen = dialogs.openFile(request); break;
    case FileDialogKind::Save: chosen = dialogs.saveFile(request); break;
    case FileDialogKind::Folder: chosen = dialogs.chooseFolder(request); break;
    }
    // FileRef keeps a link as the link itself, never its target.
    return chosen.isEmpty() ? FileRef() : FileRef(chosen);
}

} // namespace

namespace Fncts {

std::int16_t MyDialogBox(const QString &message, const QString &explanation, const QString &actionCaption,
                         const QString &cancelCaption, const QString &alternateCaption, std::int16_t icon, QWidget *parent)
{
    DialogFrame frame(parent);
    platform::MessageRequest request;
    request.icon = icon;
    request.title = QString();
    frame.decideSheet();

    if (actionCaption.isEmpty())
        PlainMessage(QStringLiteral("Error !\nPlease contact the authors.\nMy DialogBox, BtnAct = ''"));
    request.actionCaption = actionCaption; // empty: the platform's default caption
    request.cancelCaption = cancelCaption;
    request.alternateCaption = alternateCaption;
    request.message = message.isEmpty() ? QStringLiteral(" ") : shownText(message);
    request.explanation = shownText(explanation);
    request.parent = frame.sheetParent();

    const int button = platform::dialogs().message(request);
    if (button == 1 || (button == 2 && !cancelCaption.isEmpty()) || (button == 3 && !alternateCaption.isEmpty()))
        return static_cast<std::int16_t>(button);
    return 0;
}

FileRef MyDialogLoad(const FileRef &start, const QString &prompt, const QString &filter, QWidget *parent)
{
    return runFileDialog(FileDialogKind::Open, start, prompt, filter, QString(), parent);
}

FileRef MyDialogSave(const FileRef &start, const QString &prompt, const QString &filter, const QString &suggestedName,
                     QWidget *parent)
{
    return runFileDialog(FileDialogKind::Save, start, prompt, filter, suggestedName, parent);
}

FileRef MyDialogFolder(const FileRef &start, const QString &prompt, QWidget *parent)
{
    return runFileDialog(FileDialogKind::Folder, start, prompt, QString(), QString(), parent);
}

void PlainMessage(const QString &text) { platform::dialogs().plainMessage(shownText(text)); }

} // namespace Fncts
