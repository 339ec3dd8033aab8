#pragma once
#include <QObject>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class QScreen;
class QWidget;
class QWindow;

// Tells a top-level window, once the toolkit has done with the change, that it now lies on
// another monitor, or that its monitor changed its ratio, its size or the area it leaves to
// windows. Qt keeps a window's size in pixels when it crosses onto a monitor of another ratio,
// so that its size in points changes under it; a window that knows its size in points puts it
// back: `changed` is given the size in points that the window had before the change. Owned by
// the window.
class ScreenFollower : public QObject {
    Q_OBJECT
public:
    // Who puts the window back on a monitor after a change: the window itself, in `changed`, or
    // the follower, right after `changed`, whole on the monitor that holds most of it.
    enum class Placement { ByWindow, WholeOnMonitor };

    ScreenFollower(QWidget &window, std::function<void(QSize sizeBefore)> changed,
                   Placement placement = Placement::ByWindow);

    Placement placement() const { return placement_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void watchScreen(QScreen *screen);
    void changeLater();

    QWidget &window_;
    std::function<void(QSize)> changed_;
    Placement placement_;
    QSize sizeBefore_;
    QPointer<QWindow> handle_;
    QPointer<QScreen> screen_;
    QList<QMetaObject::Connection> screenConnections_;
    bool pending_ = false;
    // The monitors as the X server listed them when the window was last placed: the window is
    // placed again when they change, not when the user takes it across a monitor's edge.
    QList<QRect> monitorsSeen_;
};

// Keeps a window that the user cannot resize at its size in points on every monitor it is moved
// to: its least size, which is its most.
void keepFixedSizeInPoints(QWidget &window);
