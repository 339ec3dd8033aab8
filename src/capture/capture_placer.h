#pragma once
#include "capture/capture_placement.h"

#include <QObject>
#include <QSize>

#include <functional>

class QByteArray;
class QEvent;
class QTimer;
class QWidget;
namespace platform {
class PointerLetGo;
}

// The capture window's placement on the toolkit's side: tells CapturePlacement what the window
// looks like at each event that moves, sizes, shows or hides it, and does what it asks. Owned by
// the window, which hands it its events once it has handled them.
class CapturePlacer : public QObject {
    Q_OBJECT
public:
    struct Content {
        std::function<void(QSize)> setMinimum;   // the content's least size, in points
        std::function<void()> follow;            // lays the content out at its size
        std::function<int(int width)> barHeight; // the menu bar's height at a width of the window
    };
    CapturePlacer(QWidget &window, Content content);

    void heard(const QEvent &event);
    void heardNative(const QByteArray &eventType, const void *message);
    // Its monitor changed or it lies on another.
    void monitorChanged();

    int contentRoom() const { return placement_.contentRoom(); }
    bool holdsContent() const { return placement_.holdsContent(); }

private:
    CapturePlacement::Window now() const;
    void apply(const CapturePlacement::Actions &actions);

    QWidget &window_;
    Content content_;
    CapturePlacement placement_;
    platform::PointerLetGo *letGo_;
    QTimer *answerWait_;
};
