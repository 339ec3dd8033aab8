#include "palette/winmain_widgets.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

void ReadOutLabel::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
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
    pressClaimed_ = false;
    const QPoint at = event->position().toPoint();
    if (onMouseUp)
        onMouseUp(at.x(), at.y());
    event->accept();
}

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
    if (event->type() == QEvent::EnabledChange)
        updateMouseTransparency();
    EventCanvas::changeEvent(event);
}

bool PaletteCanvas::forward(QWidget &target, const QMouseEvent &event)
{
    QMouseEvent copy(event.type(), target.mapFromGlobal(event.globalPosition()), event.scenePosition(),
                     event.globalPosition(), event.button(), event.buttons(), event.modifiers(), event.pointingDevice());
    QCoreApplication::sendEvent(&target, &copy);
    return true;
}

bool PaletteCanvas::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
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
            QHelpEvent copy(QEvent::ToolTip, target->mapFromGlobal(help->globalPos()), help->globalPos());
            return QCoreApplication::sendEvent(target, &copy);
        }
        break;
    default: break;
    }
    return EventCanvas::event(event);
}
