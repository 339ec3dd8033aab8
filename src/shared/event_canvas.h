#pragma once
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QPainter;

// A drawing surface that hands its paint, mouse, key and drop events to its window's handlers.
// Mouse coordinates are in the canvas's own points; a press that the handler accepts keeps the
// release and the drags for this canvas even when the pointer leaves it.
class EventCanvas : public QWidget {
    Q_OBJECT
public:
    explicit EventCanvas(QWidget *parent = nullptr);

    std::function<void(QPainter &)> onPaint;
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseUp;
    std::function<void(int x, int y)> onMouseDrag;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;
    std::function<bool(const QString &text)> onKeyDown;
    std::function<void(const QList<QUrl> &urls)> onDrop;

    // Dropped items (the URLs of the drop's text/uri-list) are offered to onDrop only while this
    // is true, once the drop is over (the source has been told that it ended). A drop is always
    // taken as a copy; a source that offers no copy is refused.
    void setAcceptsFileDrops(bool accepts);

protected:
    // The point of the canvas that a mouse event is on: its position rounded to whole points.
    virtual QPoint pointOf(const QMouseEvent &event) const;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool pressed_ = false;
};
