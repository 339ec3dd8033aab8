#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

// Where the capture window lies and how large it is, from the events that tell of it to what the
// window asks of the window manager: keeping it whole on its monitor while it is being placed,
// and giving it back its size in points once a move onto another monitor, or a restore, is over.
// The window manager answers a size asked for after a move with a notice of it, which may come
// after notices of older sizes, or never: the wait for it ends with that notice, a few others, or
// a timeout. Pure logic: no widget, no connection; the window tells what it looks like at each
// event.
class CapturePlacement {
public:
    struct Monitor {
        QRect geometry;  // in points
        QRect available; // the area it leaves to windows, in points
        double ratio = 1;
        bool operator==(const Monitor &) const = default;
    };
    // What the window looks like when an event comes.
    struct Window {
        QRect inside; // the window's inside, in points
        // The same in the server's pixels, when known: the toolkit gives a window that the window
        // manager took onto another monitor its points on the old one until it has taken it in.
        std::optional<QRect> pixels;
        QSize minimum;     // its least size now, in points
        double ratio = 1;  // its ratio of pixels to points
        bool laid = false; // maximised or full screen: laid on its monitor by the window manager
        // The frame that the window manager draws around it, in pixels: nothing when it has not
        // said, empty while there is no frame yet.
        std::optional<QMargins> frame;
        std::vector<Monitor> monitors;
        Monitor own; // the monitor the toolkit has the window on, for a window on none
        // The menu bar's height over the content at a width of the window, in points.
        std::function<int(int width)> barHeightAt;
        // The monitors as the X server has them now, in pixels: none when it cannot tell.
        std::function<std::vector<QRect>()> serverMonitors;
    };

    enum class Stage {
        Hidden,
        Placing,   // shown, and not yet whole on its monitor with its frame known
        Placed,    // left where it is
        Held,      // moved onto another monitor, or restored: waits for the user to let go
        Landing,   // let go: waits for the toolkit to take in where the window manager left it
        Settling,  // a size asked for after a move: waits for the window manager's answer
        Laid,      // maximised or full screen
        Restoring, // restored: waits for the window manager to give back its place and size
    };
    // What the window asks, in this order.
    struct Action {
        enum class Kind {
            Resize,       // size: the window's inside, in points
            SetLimits,    // size: the content's least size, in points
            Place,        // rect: the window's inside, in points
            WatchButtons, // tell `letGo` once no button is held (at once when none is)
            StartTimer,   // milliseconds: tell `timedOut` then
            StopTimer,
            FollowContent, // once the toolkit has taken the notice in: lay the content out, then `changed`
        };
        Kind kind;
        QSize size;
        QRect rect;
        int milliseconds = 0;
        bool operator==(const Action &) const = default;
    };
    using Actions = std::vector<Action>;
    // How long the window manager's answer to a size, or to a restore, and the toolkit's taking
    // in of where a window let go lies, are waited for.
    static constexpr int AnswerWait = 2000;

    Stage stage() const { return stage_; }
    // The height that the monitor leaves the content, in points; unbounded until first placed.
    int contentRoom() const { return contentRoom_; }
    // The content keeps its least height while the window manager has not answered.
    bool holdsContent() const { return stage_ == Stage::Settling; }
    // The size the window comes back to on a monitor, in points.
    std::optional<QSize> chosenSize() const { return chosen_; }

    Actions shown(const Window &now);
    Actions hidden();
    // The window moved, was resized or painted, as the toolkit tells it.
    Actions changed(const Window &now);
    // A press of the user's inside the window or on its frame: the user places it from then on.
    Actions pressed();
    // The window lies on another monitor, or its monitor changed.
    Actions monitorChanged(const Window &now);
    // No button is held any more.
    Actions letGo(const Window &now);
    // The window manager's notice of the window's size, in pixels.
    Actions notice(QSize pixels, const Window &now);
    Actions timedOut(const Window &now);
    // Maximised or full screen, or neither any more.
    Actions stateChanged(const Window &now);

private:
    struct Fitted {
        QRect client;
        QSize contentMinimum;
        bool framed = false;
    };
    Fitted fit(const QRect &inside, const Monitor &monitor, const Window &now);
    const Monitor &monitorAt(QPoint point, const Window &now) const;
    bool leftItsMonitor(const Window &now) const;
    void keepWhole(QRect inside, const Window &now, Actions &actions);
    void settle(const Window &now, Actions &actions);
    Actions answered();
    void restored(Actions &actions, const Window *now);
    bool onMonitorFittedOn(const Window &now) const;
    bool nearSettled(QSize size) const;
    bool waiting() const;

    Stage stage_ = Stage::Hidden;
    std::optional<QSize> chosen_;
    // The user's size before the last one: the window manager may tell of the size it lays the
    // window at before it tells that it laid it.
    std::optional<QSize> chosenBefore_;
    QSize settled_; // in points: the size the window was last fitted to
    QSize settlingTo_;
    std::optional<Monitor> fittedOn_; // the monitor the window was last kept whole on
    QRect laidInside_;                // where the window manager laid the window, in points
    bool landsWhenShown_ = false;     // hidden during a move, or while its size was being given back
    int olderNotices_ = 0;
    QMargins decorations_; // the window manager's frame when it last said, in points
    int contentRoom_ = std::numeric_limits<int>::max();
};
