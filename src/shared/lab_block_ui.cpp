/*
 * Builds and drives the labels that block clicks on a window while another window's dialog is up.
 * A window's layout ends with AddLabBlockUI, whose member 0 opens and adds a hidden second member,
 * named OverlayName, above the controls made so far. To block, CtrlDsFenetrDiag finds that overlay
 * in every other visible program window, stretches it over the window, locks it to all four edges
 * and shows it. To unblock, it hides and shrinks each overlay again. Each label follows its
 * window's resizes through an event filter, and a press on a shown overlay only beeps.
 */
#include "shared/lab_block_ui.h"

#include "platform/services.h"
#include "shared/fncts_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>

namespace {

// Width and height of a label that covers nothing. Every label starts at this size, and an overlay
// goes back to it when its window is uncovered.
constexpr int ClosedSize = 16;

void reportBrokenRule(const QString &what)
{
    // Shows the broken rule after a fixed prefix in a plain message. Every caller here carries on
    // after it returns.
    Fncts::PlainMessage(QStringLiteral("Error !\nPlease contact the authors.\n") + what);
}

QList<LabBlockUI *> membersOf(const QWidget &window)
{
    // findChildren searches all descendants. Only labels whose top-level window is this one are
    // kept, so labels inside a separate window parented to it, such as a dialog, are not counted
    // as its members.
    QList<LabBlockUI *> members;
    for (LabBlockUI *label : window.findChildren<LabBlockUI *>())
        if (label->window() == &window)
            members.append(label);
    return members;
}

QList<LabBlockUI *> overlaysOf(const QWidget &window)
{
    // Keeps only the members named OverlayName. LabBlockUI_Open gives its added label that name by
    // appending "1" to member 0's name.
    QList<LabBlockUI *> overlays;
    for (LabBlockUI *label : membersOf(window))
        if (label->objectName() == LabBlockUI::OverlayName)
            overlays.append(label);
    return overlays;
}

// The program's own windows: not menus, tool tips, nor the dialogs that the platform layer
// shows (a dialog up while another sheet opens carries no overlay and needs none).
bool isProgramWindow(const QWidget &w)
{
    switch (w.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop: return false;
    default: break;
    }
    // Qt's standard message, file and colour dialogs are left out by their class, whatever their
    // window type.
    return qobject_cast<const QMessageBox *>(&w) == nullptr && qobject_cast<const QFileDialog *>(&w) == nullptr
           && qobject_cast<const QColorDialog *>(&w) == nullptr;
}

} // namespace

LabBlockUI::LabBlockUI(std::int64_t index, QWidget *window) : QLabel(window), index_(index)
{
    applyDesignProperties();
    // window->window() is the top-level widget that holds the parent, which may sit several levels
    // above it.
    if (window != nullptr)
        followWindow(*window->window());
}

LabBlockUI::LabBlockUI(QWidget *window) : QLabel(window)
{
    applyDesignProperties();
    if (window != nullptr) {
        // findChildren already sees this label, so a window that holds member 0 alone gives a list
        // of 2 and this label index 1. A window with no members yet gives it index 0.
        index_ = membersOf(*window->window()).size() - 1; // the others, this one excluded
        followWindow(*window->window());
    }
}

void LabBlockUI::applyDesignProperties()
{
    setObjectName(SetName);
    // Starts at the closed size in the parent's top-left corner.
    setGeometry(0, 0, ClosedSize, ClosedSize);
    setTextFormat(Qt::PlainText);
    setText(QStringLiteral("UI"));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    setPalette(pal);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setToolTip(QString());
    setEnabled(true);
    // With only the left and top locks, a resize of the window leaves the label's place and size
    // as they are. hide() keeps it out of sight until CtrlDsFenetrDiag shows it.
    setLocks(true, true, false, false);
    hide();
}

void LabBlockUI::setLocks(bool left, bool top, bool right, bool bottom)
{
    lockLeft_ = left;
    lockTop_ = top;
    lockRight_ = right;
    lockBottom_ = bottom;
}

void LabBlockUI::followWindow(QWidget &window)
{
    if (&window != parentWidget() && parentWidget() != nullptr)
        return; // inside another control: its edges are that control's business
    // Reached only when the label is a direct child of its top-level window. That window is what
    // eventFilter then watches.
    window.installEventFilter(this);
}

bool LabBlockUI::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        // A window's first resize carries an invalid old size, so labels move only by real changes
        // and not by the window's first sizing.
        if (resize->oldSize().isValid()) {
            // Example: a window widened from 400 to 500 px gives a width change of 100. A label
            // locked left and right grows by 100 px, one locked only right moves 100 px to the
            // right, and one locked only left stays put. Heights follow the same rule with the top
            // and bottom locks.
            const QSize delta = resize->size() - resize->oldSize();
            QRect g = geometry();
            if (lockRight_ && lockLeft_)
                g.setWidth(g.width() + delta.width());
            else if (lockRight_)
                g.translate(delta.width(), 0);
            if (lockBottom_ && lockTop_)
                g.setHeight(g.height() + delta.height());
            else if (lockBottom_)
                g.translate(0, delta.height());
            setGeometry(g);
        }
    }
    return QLabel::eventFilter(watched, event);
}

void LabBlockUI::mousePressEvent(QMouseEvent *event)
{
    // The point is in the label's own coordinates. For a shown overlay, which sits at (0, 0),
    // these match the window's coordinates.
    const QPoint at = event->position().toPoint();
    LabBlockUI_MouseDown(*this, at.x(), at.y());
    // The click stops here: the covered window never sees it.
    event->accept();
}

LabBlockUI *LabBlockUIMember(const QWidget &window, std::int64_t index)
{
    // The first member with that index in findChildren order wins. The result is null when no
    // member has the index.
    for (LabBlockUI *label : membersOf(window))
        if (label->index() == index)
            return label;
    return nullptr;
}

LabBlockUI &AddLabBlockUI(QWidget &window, int tabIndex)
{
    // Index 0 is given explicitly, so member 0 keeps index 0 even when the window already holds
    // other labels.
    auto *member = new LabBlockUI(0, &window);
    member->setTabIndex(tabIndex);
    LabBlockUI_Open(*member);
    return *member;
}

void LabBlockUI_Open(LabBlockUI &member)
{
    QWidget *window = member.window();
    // window() returns the label itself when it has no parent, which leaves no window to cover.
    if (window == nullptr || window == &member)
        return;
    // An existing member 1 means the window already has its overlay, so opening again adds
    // nothing.
    if (LabBlockUIMember(*window, 1) == nullptr) {
        if (member.parentWidget() != window)
            reportBrokenRule(QStringLiteral("LabBlockUI, LabBlockUI(0).Parent is not Nil"));
        // Made with the window as its parent, the new label counts the members already there. With
        // member 0 alone it takes index 1, starts hidden and follows the window's resizes.
        auto *overlay = new LabBlockUI(window);
        // Member 0's name plus "1" gives OverlayName, the name overlaysOf looks for. The overlay
        // starts with member 0's small geometry.
        overlay->setObjectName(member.objectName() + QStringLiteral("1"));
        overlay->setText(QStringLiteral(" "));
        overlay->setGeometry(member.geometry());
        overlay->setTabIndex(member.tabIndex());
        // Raised above every sibling made before it, so once shown it lies over those controls.
        overlay->raise();
        member.setText(QStringLiteral(" "));
    } else if (LabBlockUIMember(*window, 2) != nullptr) {
        reportBrokenRule(QStringLiteral("LabBlockUI, LabBlockUI(2) is not Nil"));
    }
}

bool LabBlockUI_MouseDown(LabBlockUI & /*member*/, int /*x*/, int /*y*/)
{
    // A press on a shown overlay only beeps, and the result is false in every case.
    platform::sound().beep();
    return false;
}

namespace Fncts {

bool CtrlDsFenetrDiag(QWidget *window, bool block)
{
    // Any widget inside a window stands for its top-level window.
    QWidget *const given = window != nullptr ? window->window() : nullptr;

    if (!block) {
        // Hidden windows are uncovered too: one hidden while the sheet was up must not come
        // back blocked.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w == nullptr || w == given)
                continue;
            for (LabBlockUI *overlay : overlaysOf(*w)) {
                // Back to the closed size. The right and bottom locks are dropped so that later
                // resizes leave the hidden label in place instead of stretching it.
                overlay->hide();
                overlay->resize(ClosedSize, ClosedSize);
                overlay->setLocks(overlay->lockLeft(), overlay->lockTop(), false, false);
            }
        }
        return false;
    }

    // A nil or hidden window shows no sheet, so nothing is covered and the result is false.
    if (given == nullptr || !given->isVisible())
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget *w = *it;
        // Hidden windows, the window showing the sheet, and menus, tool tips and standard dialogs
        // stay uncovered.
        if (w == nullptr || !w->isVisible() || w == given || !isProgramWindow(*w))
            continue;
        const QList<LabBlockUI *> overlays = overlaysOf(*w);
        // A window without an overlay is reported and left open to clicks, and the loop goes on to
        // the next window.
        if (overlays.isEmpty()) {
            reportBrokenRule(QStringLiteral("CtrlDsFenetrDiag, there is not 'LabBlockUI' in window '") + w->windowTitle()
                             + QStringLiteral("'"));
            continue;
        }
        LabBlockUI &overlay = *overlays.first();
        // The overlay is sized in the window's own coordinates, so it covers the window exactly.
        // The four locks set next make eventFilter grow it with every later resize, so it keeps
        // covering the window.
        overlay.setGeometry(0, 0, w->width(), w->height());
        if (!overlay.lockLeft() || !overlay.lockTop())
            reportBrokenRule(QStringLiteral("CtrlDsFenetrDiag, 'LabBlockUI' should be Lock Left and Lock Top"));
        overlay.setLocks(true, true, true, true);
        // Raised again so that it also lies above controls made after the overlay was added.
        overlay.raise();
        overlay.show();
        // Only the first overlay is used. Any extra ones are reported once it is already shown.
        if (overlays.size() > 1)
            reportBrokenRule(QStringLiteral("CtrlDsFenetrDiag, there is more than one 'LabBlockUI' in window '")
                             + w->windowTitle() + QStringLiteral("'"));
    }
    // True even when no window needed covering.
    return true;
}

} // namespace Fncts
