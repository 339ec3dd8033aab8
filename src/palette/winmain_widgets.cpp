#include "palette/winmain_widgets.h"

#include <QMouseEvent>
#include <QPainter>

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

PaletteCanvas::PaletteCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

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
    QWidget::changeEvent(event);
}

void PaletteCanvas::paintEvent(QPaintEvent *)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    onPaint(painter);
}

void PaletteCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    pressClaimed_ = onMouseDown && onMouseDown(at.x(), at.y());
    event->setAccepted(pressClaimed_);
}

void PaletteCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressClaimed_) {
        event->ignore();
        return;
    }
    pressClaimed_ = false;
    const QPoint at = event->position().toPoint();
    if (onMouseUp)
        onMouseUp(at.x(), at.y());
    event->accept();
}
