#include "palette/winmain_widgets.h"

#include <QMouseEvent>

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

PaletteCanvas::PaletteCanvas(QWidget *parent) : EventCanvas(parent)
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
    EventCanvas::changeEvent(event);
}
