#include "palette/winmain_widgets.h"

#include <QFontMetricsF>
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

void PaletteCanvas::setPassClicks(bool pass)
{
    passClicks_ = pass;
    updateMouseTransparency();
}

void PaletteCanvas::updateMouseTransparency()
{
    // A disabled canvas must not swallow clicks meant for the controls beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, passClicks_ || !isEnabled());
}

void PaletteCanvas::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        updateMouseTransparency();
    EventCanvas::changeEvent(event);
}
