/*
 * Implements the palette's read-out label and its event canvas. The label hands presses and
 * releases to the callbacks it is given, and shrinks its font until the text fits. The canvas
 * passes mouse events on to `clickTarget`. It also filters the mouse events of its own window, so
 * that it can decide who gets a press from the unrounded position in device pixels. `clickHeldBy_`
 * keeps the receiver of a press, so that the moves and the release go to it too, until no button
 * is held.
 */
#include "palette/winmain_widgets.h"

#include "shared/device_pixels.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWindow>

void ReadOutLabel::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A press counts as claimed only when a callback is set and returns true. An unclaimed press
    // gets the label's default handling, and so does its release.
    pressClaimed_ = onMouseDown && onMouseDown(at.x(), at.y());
    event->setAccepted(pressClaimed_);
    if (!pressClaimed_)
        QLabel::mousePressEvent(event);
}

void ReadOutLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressClaimed_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // The claim is cleared before the callback runs, so each claimed press reports exactly one
    // release.
    pressClaimed_ = false;
    const QPoint at = event->position().toPoint();
    if (onMouseUp)
        onMouseUp(at.x(), at.y());
    event->accept();
}

// For example, at 10 points a text too wide is tried at 9.5, then 9, and so on, stopping at the
// first size that fits or at 1. A font sized in pixels reports a point size of -1, so it comes
// back unchanged.
QFont ReadOutLabel::fittedFont() const
{
    QFont fitted = font();
    const qreal room = contentsRect().width();
    // Half a point at a time; one point is the floor, where any text is a line of dots.
    for (qreal size = fitted.pointSizeF(); size > 1.0 && QFontMetricsF(fitted).horizontalAdvance(text()) > room;) {
        size -= 0.5;
        fitted.setPointSizeF(size);
    }
    return fitted;
}

void ReadOutLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(fittedFont());
    // Drawn in the fitted font, within the contents rectangle, with the label's alignment and
    // palette.
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), text(), foregroundRole());
}

PaletteCanvas::PaletteCanvas(QWidget *parent) : EventCanvas(parent) { setFocusPolicy(Qt::NoFocus); }

void PaletteCanvas::updateMouseTransparency()
{
    // A disabled canvas must not swallow clicks meant for the controls beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
}

void PaletteCanvas::changeEvent(QEvent *event)
{
    // Each change of the enabled state resets the transparency, so a disabled canvas never keeps
    // catching clicks.
    if (event->type() == QEvent::EnabledChange)
        updateMouseTransparency();
    EventCanvas::changeEvent(event);
}

bool PaletteCanvas::forward(QWidget &target, const QMouseEvent &event)
{
    // The position is worked out again from the global one, as the target's local point. The other
    // fields are copied as they are.
    QMouseEvent copy(event.type(), target.mapFromGlobal(event.globalPosition()), event.scenePosition(),
                     event.globalPosition(), event.button(), event.buttons(), event.modifiers(), event.pointingDevice());
    QCoreApplication::sendEvent(&target, &copy);
    return true;
}

QRect PaletteCanvas::paintedPixels() const
{
    return DevicePixels::ofPoints(QRect(mapTo(window(), QPoint(0, 0)), size()), devicePixelRatioF());
}

void PaletteCanvas::watchWindow()
{
    QWindow *handle = window()->windowHandle();
    // Only a canvas with a target watches its window, and only once a native window exists. The
    // same handle is never filtered twice.
    if (!clickTarget || !handle || handle == watchedWindow_)
        return;
    handle->installEventFilter(this);
    watchedWindow_ = handle;
}

QWidget *PaletteCanvas::receiverAt(const QPointF &position)
{
    if (!isVisible())
        return nullptr;
    // The test is made in device pixels on the unrounded position, not on the point the toolkit
    // would pick.
    if (paintedPixels().contains(DevicePixels::pixelAt(position, devicePixelRatioF()))) {
        return clickTarget ? clickTarget() : nullptr;
    }
    // The toolkit picks the widget at the position rounded to whole points.
    QWidget &top = *window();
    const QPoint rounded = position.toPoint();
    if (top.childAt(rounded) != this)
        return nullptr;
    // The canvas is made transparent for a moment so that `childAt` sees what lies beneath it.
    // Afterwards the transparency goes back to what the enabled state calls for.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget *beneath = top.childAt(rounded);
    updateMouseTransparency();
    return beneath ? beneath : &top;
}

void PaletteCanvas::forwardFromWindow(QWidget &receiver, const QMouseEvent &event)
{
    const QPointF position = event.position();
    QPointF at = receiver.mapFrom(window(), position);
    if (&receiver != this && paintedPixels().contains(DevicePixels::pixelAt(position, devicePixelRatioF()))) {
        // The canvas's edge pixels may round to the point beside it; on the target the press lands
        // on the canvas's face, where the target takes it.
        const QPointF onCanvas = mapFrom(window(), position);
        // For example, on a canvas 20 points wide, an x of 20.3 is clamped to 19, which lies on
        // its face.
        const QPointF face(qBound(0.0, onCanvas.x(), width() - 1.0), qBound(0.0, onCanvas.y(), height() - 1.0));
        at = receiver.mapFrom(window(), mapTo(window(), face));
    }
    QMouseEvent copy(event.type(), at, position, event.globalPosition(), event.button(), event.buttons(), event.modifiers(),
                     event.pointingDevice());
    // The copy keeps the time of the original event.
    copy.setTimestamp(event.timestamp());
    QCoreApplication::sendEvent(&receiver, &copy);
}

bool PaletteCanvas::eventFilter(QObject *watched, QEvent *event)
{
    // Events from any object other than the watched window get the base class's handling.
    if (watched != watchedWindow_)
        return EventCanvas::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QWidget *receiver = receiverAt(mouse->position());
        // With no receiver, the toolkit's own delivery goes ahead.
        if (!receiver)
            return false;
        clickHeldBy_ = receiver;
        forwardFromWindow(*receiver, *mouse);
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (clickHeldBy_) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A guarded copy is taken, since `clickHeldBy_` may be cleared before the event is
            // forwarded.
            QPointer<QWidget> receiver = clickHeldBy_;
            if (mouse->buttons() == Qt::NoButton)
                clickHeldBy_ = nullptr;
            forwardFromWindow(*receiver, *mouse);
            return true;
        }
        return false;
    default: return false;
    }
}

bool PaletteCanvas::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show: watchWindow(); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press that reaches the canvas directly is held by the target, if there is one.
        // Otherwise the canvas handles it itself.
        clickHeldBy_ = clickTarget ? clickTarget() : nullptr;
        if (clickHeldBy_)
            return forward(*clickHeldBy_, *static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (clickHeldBy_) {
            QPointer<QWidget> target = clickHeldBy_;
            // The press is over once no button is held any more.
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                clickHeldBy_ = nullptr;
            return forward(*target, *static_cast<QMouseEvent *>(event));
        }
        break;
    case QEvent::ToolTip:
        // The help tag is the one of the control beneath the canvas's face.
        if (QWidget *target = clickTarget ? clickTarget() : nullptr) {
            const auto *help = static_cast<QHelpEvent *>(event);
            // The tooltip request is sent again at the target's local position, so the target
            // shows its own tooltip.
            QHelpEvent copy(QEvent::ToolTip, target->mapFromGlobal(help->globalPos()), help->globalPos());
            return QCoreApplication::sendEvent(target, &copy);
        }
        break;
    default: break;
    }
    return EventCanvas::event(event);
}
