#include "shared/event_canvas.h"

#include "shared/uri_list.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

EventCanvas::EventCanvas(QWidget *parent) : QWidget(parent) { setMouseTracking(true); }

void EventCanvas::setAcceptsFileDrops(bool accepts) { setAcceptDrops(accepts); }

QPoint EventCanvas::pointOf(const QMouseEvent &event) const { return event.position().toPoint(); }

void EventCanvas::paintEvent(QPaintEvent *)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    onPaint(painter);
}

void EventCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = pointOf(*event);
    pressed_ = onMouseDown && onMouseDown(p.x(), p.y());
    event->setAccepted(pressed_);
}

void EventCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // A release whose press was not claimed belongs to what lies beneath.
    if (!pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    const QPoint p = pointOf(*event);
    if (onMouseUp)
        onMouseUp(p.x(), p.y());
}

void EventCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = pointOf(*event);
    if (pressed_ && event->buttons() != Qt::NoButton) {
        if (onMouseDrag)
            onMouseDrag(p.x(), p.y());
    } else if (onMouseMove) {
        onMouseMove(p.x(), p.y());
    }
}

void EventCanvas::enterEvent(QEnterEvent *)
{
    if (onMouseEnter)
        onMouseEnter();
}

void EventCanvas::leaveEvent(QEvent *)
{
    if (onMouseExit)
        onMouseExit();
}

void EventCanvas::keyPressEvent(QKeyEvent *event)
{
    if (onKeyDown && onKeyDown(event->text()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

namespace {

// Every drop is taken as a copy, whatever the source proposes: a source that is told "move"
// deletes its file once the drop is over, and the file is read only after that. A source that
// offers no copy at all is refused, so that nothing it offers can lose the user's file.
bool takeAsCopy(QDropEvent *event)
{
    if (!event->possibleActions().testFlag(Qt::CopyAction)) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace

void EventCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (onDrop && event->mimeData()->hasUrls())
        takeAsCopy(event);
}

void EventCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    // Each step is answered as the entry was, rather than left to what Qt carries over.
    if (onDrop && event->mimeData()->hasUrls())
        takeAsCopy(event);
}

void EventCanvas::dropEvent(QDropEvent *event)
{
    if (!onDrop || !event->mimeData()->hasUrls() || !takeAsCopy(event))
        return;
    // Read from the list as sent, not through QMimeData::urls(), which takes its comment lines
    // for items.
    const QList<QUrl> urls = UriList::parse(event->mimeData()->data(QStringLiteral("text/uri-list")));
    // Handled once the drop is over: what the drop leads to (a question, a message) waits for the
    // user, and the source would be kept waiting for the end of the drop all that time.
    QMetaObject::invokeMethod(
        this,
        [this, urls] {
            if (onDrop)
                onDrop(urls);
        },
        Qt::QueuedConnection);
}
