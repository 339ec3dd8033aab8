#include "platform/services.h"

#include <QApplication>
#include <QColorDialog>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// Dialogs need a widget application; without one (a tool run, a test that forgot its fake)
// the question goes to stderr and is answered as cancelled rather than crashing.
bool canShowDialogs()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
        return true;
    std::fputs("vantrel: a dialog was asked for without a widget application\n", stderr);
    return false;
}

// A visible parent makes the dialog a sheet of it (window-modal); otherwise the dialog is
// application-modal and kept above the program's floating windows.
template <typename Dialog>
QPointer<Dialog> makeDialog(QWidget *parent)
{
    const bool sheet = parent != nullptr && parent->isVisible();
    QPointer<Dialog> dialog = new Dialog(sheet ? parent : nullptr);
    if (sheet) {
        dialog->setWindowModality(Qt::WindowModal);
    } else {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    return dialog;
}

QMessageBox::Icon messageIcon(int code)
{
    switch (code) {
    case 0: return QMessageBox::Information;
    case 1: return QMessageBox::Warning;
    case 2: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
    }
}

// Every text of a message box is plain text: file names and fetched text never become HTML.
void setPlainTexts(QMessageBox &box, const QString &message, const QString &explanation)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    if (!explanation.isEmpty())
        box.setInformativeText(explanation);
    // Selectable, so that an address or a path shown there can be copied.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

// A message box that stays within the screen it opens on: a text too long for it (the notes of a
// new version, a tool's reasons) scrolls inside the box, so that the buttons stay in reach.
// QMessageBox sizes itself to the whole text when it is shown; a box that came out taller than
// its screen gets its texts in scroll areas and the height that the screen has room for.
class ScreenBoundBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent *event) override
    {
        // QMessageBox sizes itself again to its texts on every layout request: once they scroll,
        // the size chosen here stands.
        if (fitted_ && event->type() == QEvent::LayoutRequest)
            return QDialog::event(event);
        return QMessageBox::event(event);
    }

    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        QScreen *where = screen();
        if (where == nullptr)
            return;
        const QRect room = where->availableGeometry();
        // The window manager's frame is not known before the first show: a generous allowance.
        const int frame = frameGeometry().height() > height() ? frameGeometry().height() - height() : 48;
        const int limit = room.height() - frame;
        if (height() <= limit)
            return;
        auto *grid = qobject_cast<QGridLayout *>(layout());
        if (grid == nullptr)
            return;
        for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
            auto *label = findChild<QLabel *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
            // Only the long texts scroll: a short message above long notes stays as it is.
            if (label == nullptr || label->height() < limit / 4)
                continue;
            const int index = grid->indexOf(label);
            if (index < 0)
                continue;
            int row = 0, column = 0, rows = 1, columns = 1;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            grid->removeWidget(label);
            auto *area = new QScrollArea(this);
            area->setFrameShape(QFrame::NoFrame);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setWidgetResizable(true);
            label->setWordWrap(true);
            // The area gives the label its width and asks it how tall it then is.
            QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            policy.setHeightForWidth(true);
            label->setSizePolicy(policy);
            area->setWidget(label);
            grid->addWidget(area, row, column, rows, columns);
        }
        fitted_ = true;
        const int width = this->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        setFixedSize(std::min(width, room.width()), std::max(limit, 100));
        // Centred in the room left, so that the window manager's title bar, above the box, stays on
        // the screen too.
        move(std::clamp(x(), room.left(), std::max(room.left(), room.right() + 1 - this->width())),
             room.top() + std::max(0, (room.height() - height()) / 2));
    }

private:
    bool fitted_ = false;
};

// A message dialog that Escape or its close box leaves without pressing any of its buttons, so
// that the caller hears "closed otherwise". A plain QMessageBox presses its escape button instead
// (the cancel button, or the only button), whatever that button means, and refuses the close box
// when it finds none.
class MessageDialog final : public ScreenBoundBox {
public:
    using ScreenBoundBox::ScreenBoundBox;

    bool closedOtherwise() const { return closedOtherwise_; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            closeOtherwise();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (isVisible() && clickedButton() == nullptr)
            closedOtherwise_ = true;
        QDialog::closeEvent(event);
    }

private:
    void closeOtherwise()
    {
        closedOtherwise_ = true;
        reject();
    }

    bool closedOtherwise_ = false;
};

class QtDialogs final : public Dialogs {
public:
    int message(const MessageRequest &request) override
    {
        if (!canShowDialogs())
            return 0;
        QPointer<MessageDialog> box = makeDialog<MessageDialog>(request.parent);
        const auto release = qScopeGuard([&box] { delete box.data(); });
        box->setWindowTitle(request.title);
        box->setIcon(messageIcon(request.icon));
        setPlainTexts(*box, request.message, request.explanation);

        QAbstractButton *action = request.actionCaption.isEmpty()
                                      ? static_cast<QAbstractButton *>(box->addButton(QMessageBox::Ok))
                                      : box->addButton(request.actionCaption, QMessageBox::AcceptRole);
        QAbstractButton *cancel = nullptr;
        QAbstractButton *alternate = nullptr;
        if (!request.alternateCaption.isEmpty())
            alternate = box->addButton(request.alternateCaption, QMessageBox::DestructiveRole);
        if (!request.cancelCaption.isEmpty())
            cancel = box->addButton(request.cancelCaption, QMessageBox::RejectRole);
        box->setDefaultButton(qobject_cast<QPushButton *>(action));

        box->exec();
        if (box == nullptr)
            return 0; // its parent went away while it was up
        const QAbstractButton *clicked = box->clickedButton();
        if (clicked == nullptr || box->closedOtherwise())
            return 0;
        if (clicked == action)
            return 1;
        if (clicked == cancel)
            return 2;
        if (clicked == alternate)
            return 3;
        return 0;
    }

    QString openFile(const FileRequest &request) override
    {
        return runFileDialog(request, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
    }

    QString saveFile(const FileRequest &request) override
    {
        return runFileDialog(request, QFileDialog::AnyFile, QFileDialog::AcceptSave);
    }

    QString chooseFolder(const FileRequest &request) override
    {
        return runFileDialog(request, QFileDialog::Directory, QFileDialog::AcceptOpen);
    }

    std::optional<QColor> chooseColor(const QColor &initial, const QString &prompt) override
    {
        if (!canShowDialogs())
            return std::nullopt;
        QPointer<QColorDialog> dialog = makeDialog<QColorDialog>(nullptr);
        const auto release = qScopeGuard([&dialog] { delete dialog.data(); });
        // Qt's own dialog, so that the stay-on-top hint holds on every desktop.
        dialog->setOption(QColorDialog::DontUseNativeDialog, true);
        dialog->setWindowTitle(prompt);
        dialog->setCurrentColor(initial);
        if (dialog->exec() != QDialog::Accepted || dialog == nullptr)
            return std::nullopt;
        QColor chosen = dialog->selectedColor();
        if (!chosen.isValid())
            return std::nullopt;
        chosen.setAlpha(initial.isValid() ? initial.alpha() : 255);
        return chosen;
    }

    void plainMessage(const QString &text) override
    {
        if (!canShowDialogs()) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            return;
        }
        QPointer<ScreenBoundBox> box = makeDialog<ScreenBoundBox>(nullptr);
        const auto release = qScopeGuard([&box] { delete box.data(); });
        setPlainTexts(*box, text, QString());
        box->setIcon(QMessageBox::NoIcon);
        box->addButton(QMessageBox::Ok);
        box->exec();
    }

private:
    static QString runFileDialog(const FileRequest &request, QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
    {
        if (!canShowDialogs())
            return {};
        QPointer<QFileDialog> dialog = makeDialog<QFileDialog>(request.parent);
        const auto release = qScopeGuard([&dialog] { delete dialog.data(); });
        // Qt's own dialog: the stay-on-top hint holds, and a link chosen is given back as the
        // link itself.
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setOption(QFileDialog::DontResolveSymlinks, true);
        dialog->setFileMode(mode);
        dialog->setAcceptMode(accept);
        if (mode == QFileDialog::Directory)
            dialog->setOption(QFileDialog::ShowDirsOnly, true);
        // The window has no other place for the prompt than its title.
        dialog->setWindowTitle(request.title.isEmpty() ? request.prompt : request.title);
        if (!request.initialFolder.isEmpty())
            dialog->setDirectory(request.initialFolder);
        if (!request.filter.isEmpty())
            dialog->setNameFilter(request.filter);
        if (accept == QFileDialog::AcceptSave && !request.suggestedName.isEmpty())
            dialog->selectFile(request.suggestedName);

        if (dialog->exec() != QDialog::Accepted || dialog == nullptr)
            return {};
        return dialog->selectedFiles().value(0);
    }
};

} // namespace

std::unique_ptr<Dialogs> makeSystemDialogs() { return std::make_unique<QtDialogs>(); }

} // namespace platform
