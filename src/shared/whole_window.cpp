#include "shared/whole_window.h"

#include "platform/monitor_of_screen.h"
#include "platform/native_frame.h"
#include "shared/fixed_pixels.h"
#include "shared/screen_follower.h"
#include "shared/whole_on_monitor.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace WholeWindow {
namespace {

// The area that each monitor leaves to windows, in root-window pixels. The toolkit gives a
// screen's areas in points from the monitor's first pixel, which stays where it is.
QList<QRect> monitorAreas()
{
    QList<QRect> monitors = platform::monitorPixels();
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto pixelsOf = [](const QScreen &screen, const QRect &points) {
        const QPoint origin = screen.geometry().topLeft();
        const double ratio = screen.devicePixelRatio();
        const QPoint from = points.topLeft() - origin;
        return QRect(origin + QPoint(int(std::lround(from.x() * ratio)), int(std::lround(from.y() * ratio))),
                     pixelsOfPoints(points.size(), ratio));
    };
    if (monitors.isEmpty())
        for (const QScreen *screen : screens)
            monitors.append(pixelsOf(*screen, screen->geometry()));
    QList<QRect> areas;
    for (const QRect &monitor : std::as_const(monitors)) {
        QRect area = monitor;
        for (const QScreen *screen : screens) {
            if (platform::monitorOfScreen({monitor}, screen->geometry(), screen->devicePixelRatio()) == monitor) {
                // The area left to windows may still be that of a larger root window, or of none.
                if (const QRect left = monitor & pixelsOf(*screen, screen->availableGeometry()); !left.isEmpty())
                    area = left;
                break;
            }
        }
        areas.append(area);
    }
    return areas;
}

bool framedByWindowManager(const QWidget &window)
{
    return window.isWindow() && !window.windowFlags().testFlag(Qt::FramelessWindowHint)
           && !window.windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

// A window of its own kind, not a menu, a tooltip or a splash screen.
bool programWindow(const QWidget &window)
{
    switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool: return framedByWindowManager(window);
    default: return false;
    }
}

bool placeable(const QWidget &window)
{
    return window.isVisible() && programWindow(window)
           && !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

ScreenFollower *followerOf(const QWidget &window)
{
    return window.findChild<ScreenFollower *>(QString(), Qt::FindDirectChildrenOnly);
}

enum class Outcome { Whole, Asked, Unknown, NotPlaced };

// The decorations that the window manager last gave a window of the program: those of a window
// that has none now, as the veil in full screen.
QMargins &lastDecorations()
{
    static QMargins decorations;
    return decorations;
}

Outcome placeOnce(QWidget &window)
{
    if (!placeable(window))
        return Outcome::NotPlaced;
    // Until the window manager has framed the window and shown it, the window stands where the
    // toolkit made it, not where it will be shown, and its decorations are not known.
    const std::optional<QMargins> extents = platform::frameExtents(window);
    if (!extents || extents->isNull() || !window.windowHandle() || !window.windowHandle()->isExposed())
        return Outcome::Unknown;
    const std::optional<QRect> now = platform::currentFrame(window);
    if (!now)
        return Outcome::Unknown;
    const QMargins decorations = *extents;
    lastDecorations() = decorations;
    // The size the window is about to take: the toolkit may just have asked for its size in the
    // points of a monitor of another ratio, which the server does not have yet.
    const double ratio = window.windowHandle() ? window.windowHandle()->devicePixelRatio() : 1.0;
    const bool fixed = window.minimumSize() == window.maximumSize();
    const QRect inside(now->topLeft(), pixelsOfPoints(fixed ? window.minimumSize() : window.size(), ratio));
    const QRect frame = inside.marginsAdded(decorations);
    const std::optional<QRect> placed = WholeOnMonitor::place(monitorAreas(), frame);
    if (!placed)
        return Outcome::Unknown;
    if (*placed == frame)
        return Outcome::Whole;
    QRect wanted = placed->marginsRemoved(decorations);
    if (fixed)
        wanted.setSize(inside.size());
    platform::placeFrame(window, wanted);
    return Outcome::Asked;
}

// A dialog keeps its size in points on a monitor of another ratio: Qt keeps its pixels, so that a
// dialog opened at 200 % would be twice as large at 100 %, larger than the monitor. A plain window
// keeps the size in pixels that the user gave it, as the veil, which measures in pixels, does.
void keepSizeInPoints(QWidget &window, QSize before)
{
    if (window.windowType() != Qt::Dialog || !placeable(window) || !before.isValid() || window.size() == before)
        return;
    window.resize(before.expandedTo(window.minimumSize()).boundedTo(window.maximumSize()));
}

// Watches every window shown, and the windows being placed until the window manager has framed
// them whole.
class Keeper : public QObject {
public:
    static Keeper &instance()
    {
        static QPointer<Keeper> keeper;
        if (!keeper) {
            keeper = new Keeper;
            keeper->setParent(qApp);
            qApp->installEventFilter(keeper);
        }
        return *keeper;
    }

    void attachToEveryWindow() { attach_ = true; }

    void place(QWidget &window)
    {
        startPlacing(window);
        step(window);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (auto *window = qobject_cast<QWidget *>(watched); window && window->isWindow())
                shown(*window);
            break;
        case QEvent::Move:
            // A window shown without a frame and framed since (the veil, from full screen to a
            // window) follows its monitor from then on.
            if (auto *window = qobject_cast<QWidget *>(watched); window && window->isWindow())
                attach(*window);
            [[fallthrough]];
        case QEvent::Resize:
        case QEvent::Paint:
            if (auto *window = qobject_cast<QWidget *>(watched); window && placing_.contains(window))
                step(*window);
            break;
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            // Held by the user, the window goes where the user takes it.
            if (auto *window = qobject_cast<QWidget *>(watched); window && window->isWindow())
                placing_.remove(window);
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window manager answers a request with a notice or two; one that does not place the
    // window where it was asked is not asked again and again.
    static constexpr int MostSteps = 16;

    // A follower for a window that has none, once the window manager has shown it where it
    // placed it: until then the X server has the window where the toolkit made it, which the
    // follower would take for a move onto another monitor.
    void attach(QWidget &window)
    {
        if (attach_ && programWindow(window) && window.windowHandle() && window.windowHandle()->isExposed()
            && !followerOf(window))
            new ScreenFollower(
                window, [&window](QSize before) { keepSizeInPoints(window, before); },
                ScreenFollower::Placement::WholeOnMonitor);
    }

    void shown(QWidget &window)
    {
        if (!attach_ || !programWindow(window))
            return;
        if (const ScreenFollower *follower = followerOf(window);
            follower && follower->placement() != ScreenFollower::Placement::WholeOnMonitor)
            return;
        // The window's opening may still set its place, after this event: it is placed once the
        // event has been handled.
        startPlacing(window);
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QWidget>(&window)] {
                if (window && placing_.contains(window.data()))
                    step(*window);
            },
            Qt::QueuedConnection);
    }

    void startPlacing(QWidget &window)
    {
        placing_.insert(&window, 0);
        connect(&window, &QObject::destroyed, this, &Keeper::forget, Qt::UniqueConnection);
    }

    void forget(QObject *window) { placing_.remove(static_cast<QWidget *>(window)); }

    void step(QWidget &window)
    {
        const auto steps = placing_.find(&window);
        if (steps == placing_.end())
            return;
        const Outcome outcome = placeOnce(window);
        if (outcome == Outcome::Whole || outcome == Outcome::NotPlaced || ++steps.value() >= MostSteps)
            placing_.erase(steps);
        if (outcome == Outcome::Whole)
            attach(window);
    }

    QHash<QWidget *, int> placing_;
    bool attach_ = false;
};

} // namespace

void keepEveryWindowWhole() { Keeper::instance().attachToEveryWindow(); }

void placeWhole(QWidget &window) { Keeper::instance().place(window); }

QRect wholeOnMonitor(const QWidget &window, const QRect &inside)
{
    const std::optional<QMargins> extents = platform::frameExtents(window);
    const QMargins decorations = extents && !extents->isNull() ? *extents : lastDecorations();
    const std::optional<QRect> placed = WholeOnMonitor::place(monitorAreas(), inside.marginsAdded(decorations));
    return placed ? placed->marginsRemoved(decorations) : inside;
}

} // namespace WholeWindow
