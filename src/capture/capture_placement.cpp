#include "capture/capture_placement.h"

#include "capture/controls_layout.h"
#include "capture/window_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

using Action = CapturePlacement::Action;
using Kind = Action::Kind;

Action resizeTo(QSize size) { return {Kind::Resize, size, {}, 0}; }
Action limits(QSize contentMinimum) { return {Kind::SetLimits, contentMinimum, {}, 0}; }
Action placeAt(const QRect &inside) { return {Kind::Place, {}, inside, 0}; }
Action simply(Kind kind, int milliseconds = 0) { return {kind, {}, {}, milliseconds}; }

double ratioOf(double ratio) { return ratio > 0 ? ratio : 1; }

} // namespace

CapturePlacement::Fitted CapturePlacement::fit(const QRect &inside, const Monitor &monitor, const Window &now)
{
    // A window larger than its monitor, as the design size is on a small monitor at a high
    // ratio, would keep its crop and save controls off the screen.
    const double ratio = ratioOf(now.ratio);
    const auto points = [ratio](int pixels) { return int(std::ceil(pixels / ratio)); };
    // Between a hide and the next framing the window manager says nothing, or that there is no
    // frame yet: its frame is the one it drew last time. Rounded up into points, so that the
    // whole frame fits.
    const bool framed = now.frame && !now.frame->isNull();
    if (framed)
        decorations_ = QMargins(points(now.frame->left()), points(now.frame->top()), points(now.frame->right()),
                                points(now.frame->bottom()));
    // The window and its content are not resized together, so that the menu bar's height is
    // asked for at the width the window is given.
    const int barHeight = now.barHeightAt ? now.barHeightAt(inside.width()) : 0;
    const QRect available = WindowFit::onWholePixels(monitor.available, monitor.ratio);
    contentRoom_ = WindowFit::contentRoom(available, decorations_, barHeight);
    // The smallest height follows the width, the narrower the window the more rows of controls,
    // and the monitor's height: on a short one the canvas and the gaps give way to the controls.
    const auto minimumAt = [barHeight](int width, int roomHeight) {
        return QSize(ControlsLayout::minimumWidth(),
                     ControlsLayout::smallestHeight(width, roomHeight - barHeight) + barHeight);
    };
    const WindowFit::Fit fitted = WindowFit::keepWhole(inside, decorations_, available, minimumAt);
    return {fitted.client, QSize(fitted.minimumWidth, fitted.minimumHeight - barHeight), framed};
}

const CapturePlacement::Monitor &CapturePlacement::monitorAt(QPoint point, const Window &now) const
{
    for (const Monitor &monitor : now.monitors)
        if (monitor.geometry.contains(point))
            return monitor;
    return now.own;
}

bool CapturePlacement::leftItsMonitor(const Window &now) const
{
    if (!now.pixels)
        return false;
    const QPoint centre = now.pixels->center();
    for (const Monitor &monitor : now.monitors) {
        // A monitor's place in pixels is that of its points; its size is its points at its ratio.
        const QRect pixels(monitor.geometry.topLeft(), (QSizeF(monitor.geometry.size()) * monitor.ratio).toSize());
        if (pixels.contains(centre))
            return monitor.geometry != now.own.geometry;
    }
    return false;
}

namespace {

// The toolkit hears of the window manager's moves on its own connection, after the user's hand
// is heard let go on another: until it has taken them in, its points are those of where the window
// was before, and a size asked for would move the window back there. It takes in the place first,
// in the points of the monitor it had the window on, and the change of monitor after.
bool tookInTheMove(const CapturePlacement::Window &now)
{
    if (!now.pixels)
        return true;
    const double ratio = ratioOf(now.ratio);
    const double slack = std::ceil(ratio) + 1;
    // The toolkit's points count from its monitor's first pixel, which is that of its points.
    const QPointF origin = now.own.geometry.topLeft();
    const QPointF at = origin + (QPointF(now.inside.topLeft()) - origin) * ratio;
    return std::abs(at.x() - now.pixels->x()) <= slack && std::abs(at.y() - now.pixels->y()) <= slack
           && std::abs(now.inside.width() * ratio - now.pixels->width()) <= slack
           && std::abs(now.inside.height() * ratio - now.pixels->height()) <= slack;
}

// The toolkit takes in the monitors laid out again in one grab of the server when it reads the
// server's notice on its own connection, which may be after the program heard of it on its own:
// until then its monitors are partly those of before, and a window on none of them, or on a
// monitor in its old place, would be put whole on the wrong one.
bool hasTheServersMonitors(const CapturePlacement::Window &now)
{
    const std::vector<QRect> server = now.serverMonitors ? now.serverMonitors() : std::vector<QRect>{};
    if (server.empty())
        return true;
    if (server.size() != now.monitors.size())
        return false;
    return std::all_of(now.monitors.begin(), now.monitors.end(), [&server](const CapturePlacement::Monitor &monitor) {
        const double ratio = ratioOf(monitor.ratio);
        const int slack = int(std::ceil(ratio));
        const QSizeF pixels = QSizeF(monitor.geometry.size()) * ratio;
        return std::any_of(server.begin(), server.end(), [&](const QRect &shown) {
            return shown.topLeft() == monitor.geometry.topLeft() && std::abs(shown.width() - pixels.width()) <= slack
                   && std::abs(shown.height() - pixels.height()) <= slack;
        });
    });
}

// The window may be settled from what the toolkit says of it.
bool caughtUp(const CapturePlacement::Window &now) { return hasTheServersMonitors(now) && tookInTheMove(now); }

} // namespace

bool CapturePlacement::waiting() const
{
    return stage_ == Stage::Settling || stage_ == Stage::Restoring || stage_ == Stage::Landing;
}

bool CapturePlacement::nearSettled(QSize size) const
{
    // A point either way is the toolkit's rounding of the pixels that the window manager gave.
    return std::abs(size.width() - settled_.width()) <= 1 && std::abs(size.height() - settled_.height()) <= 1;
}

void CapturePlacement::keepWhole(QRect inside, const Window &now, Actions &actions)
{
    const Monitor &monitor = monitorAt(inside.center(), now);
    const Fitted fitted = fit(inside, monitor, now);
    fittedOn_ = monitor;
    actions.push_back(limits(fitted.contentMinimum));
    // Placed for good once the window is framed and lies whole.
    if (fitted.framed && fitted.client == inside)
        stage_ = Stage::Placed;
    settled_ = fitted.client.size();
    if (fitted.client != inside)
        actions.push_back(placeAt(fitted.client));
}

CapturePlacement::Actions CapturePlacement::shown(const Window &now)
{
    Actions actions;
    if (waiting())
        actions.push_back(simply(Kind::StopTimer));
    // Hidden while it was moved onto another monitor, or while its size there was being given
    // back: its pixels are still those it had before, and the move lands now.
    if (std::exchange(landsWhenShown_, false)) {
        stage_ = Stage::Held;
        Actions landed = letGo(now);
        actions.insert(actions.end(), landed.begin(), landed.end());
        return actions;
    }
    // Resized while hidden, or shown for the first time: that size is the one to keep.
    if (!chosen_ || !nearSettled(now.inside.size())) {
        chosen_ = now.inside.size();
        chosenBefore_.reset();
    }
    if (now.laid) {
        stage_ = Stage::Laid;
        laidInside_ = now.inside;
        actions.push_back(limits(fit(now.inside, monitorAt(now.inside.center(), now), now).contentMinimum));
        return actions;
    }
    // Until the window manager has framed and placed the window: its decorations are known only
    // then, and its own placement may move the window again.
    stage_ = Stage::Placing;
    keepWhole(now.inside, now, actions);
    return actions;
}

CapturePlacement::Actions CapturePlacement::hidden()
{
    Actions actions;
    if (waiting())
        actions.push_back(simply(Kind::StopTimer));
    // The move is not forgotten: it lands when the window is shown again.
    if (stage_ == Stage::Held || stage_ == Stage::Landing || stage_ == Stage::Settling)
        landsWhenShown_ = true;
    stage_ = Stage::Hidden;
    fittedOn_.reset();
    return actions;
}

CapturePlacement::Actions CapturePlacement::changed(const Window &now)
{
    Actions actions;
    // Taken onto another monitor while it is being placed: its points are still those of the
    // monitor it left, and the change of monitor that follows settles it.
    switch (stage_) {
    case Stage::Placing:
        if (!leftItsMonitor(now) && caughtUp(now))
            keepWhole(now.inside, now, actions);
        break;
    case Stage::Placed:
        // Resized by the user on the monitor it was fitted on, as the toolkit and the server
        // agree: the size to keep from then on. One that the toolkit gives for a moment at
        // another ratio, before the change of monitor is told, is not the user's.
        if (fittedOn_ && now.own == *fittedOn_ && std::abs(ratioOf(now.ratio) - ratioOf(fittedOn_->ratio)) < 1e-9
            && !nearSettled(now.inside.size()) && tookInTheMove(now) && !leftItsMonitor(now)) {
            chosenBefore_ = std::exchange(chosen_, now.inside.size());
            settled_ = now.inside.size();
        }
        break;
    case Stage::Laid: laidInside_ = now.inside; break;
    case Stage::Landing:
        // Taken in on the monitor the toolkit had it on, the change of monitor is still to come.
        if (caughtUp(now) && !leftItsMonitor(now)) {
            actions.push_back(simply(Kind::StopTimer));
            settle(now, actions);
        }
        break;
    case Stage::Restoring:
        // The window manager gave back the place and size the window had before.
        if (now.inside != laidInside_)
            restored(actions, &now);
        break;
    default: break;
    }
    return actions;
}

CapturePlacement::Actions CapturePlacement::pressed()
{
    if (stage_ == Stage::Placing)
        stage_ = Stage::Placed;
    return {};
}

CapturePlacement::Actions CapturePlacement::monitorChanged(const Window &now)
{
    Actions actions;
    switch (stage_) {
    case Stage::Hidden:
        // Minimised while it was being dragged, the toolkit may tell of the move only once it is
        // hidden: the move lands when the window is shown again.
        if (chosen_)
            landsWhenShown_ = true;
        break;
    case Stage::Restoring: break;
    case Stage::Laid:
        laidInside_ = now.inside;
        // The window manager lays the window on its new monitor; the limits are that monitor's.
        actions.push_back(limits(fit(QRect(now.inside.topLeft(), chosen_.value_or(now.inside.size())),
                                     monitorAt(now.inside.center(), now), now)
                                     .contentMinimum));
        break;
    case Stage::Settling:
    case Stage::Placing:
    case Stage::Placed:
    case Stage::Landing:
    case Stage::Held:
        if (waiting())
            actions.push_back(simply(Kind::StopTimer));
        // Held by the window manager, the window is neither resized nor moved under the user's
        // hand: the size the user chose, whatever monitors it crossed on the way or were laid
        // out again under it, is given back once the user lets go. A window still being placed
        // is moved too.
        stage_ = Stage::Held;
        actions.push_back(simply(Kind::WatchButtons));
        break;
    }
    return actions;
}

CapturePlacement::Actions CapturePlacement::letGo(const Window &now)
{
    Actions actions;
    if (stage_ != Stage::Held)
        return actions;
    if (caughtUp(now) && !leftItsMonitor(now)) {
        settle(now, actions);
    } else {
        stage_ = Stage::Landing;
        actions.push_back(simply(Kind::StartTimer, AnswerWait));
    }
    return actions;
}

void CapturePlacement::settle(const Window &now, Actions &actions)
{
    const QRect asIs = now.inside;
    // The size to come back to is the one the user gave the window, or that it opened with: not
    // the size that a monitor too small for it left, nor the toolkit's rounding of the pixels at
    // each ratio, which would add up over the moves, nor the points that its pixels made for a
    // moment at another ratio.
    if (!chosen_)
        chosen_ = asIs.size();
    const QSize wanted = *chosen_;
    // Qt kept the window's pixels, which make another size in points at another ratio, and the
    // limits of the monitor it came from, which may not let it fit this one. The monitor is the
    // one under the window where it stands: the size in points that it had may reach past it, or
    // into no monitor at all.
    const Monitor onto = monitorAt(asIs.center(), now);
    QRect inside = asIs;
    // The size it takes there comes first, within the limits it still has: the new monitor's,
    // set on the old pixels, would have Qt enlarge the window from them, in a resize of its own
    // that may reach the window manager after this one.
    if (!now.laid) {
        const QSize first = fit(QRect(inside.topLeft(), wanted), onto, now).client.size().expandedTo(now.minimum);
        if (first != inside.size()) {
            actions.push_back(resizeTo(first));
            inside.setSize(first);
        }
    }
    const Fitted fitted = fit(QRect(inside.topLeft(), wanted), onto, now);
    actions.push_back(limits(fitted.contentMinimum));
    // A maximised window is laid on the monitor by the window manager; its limits are enough.
    if (now.laid) {
        stage_ = Stage::Laid;
        return;
    }
    if (fitted.client.size() != inside.size()) {
        actions.push_back(resizeTo(fitted.client.size()));
        inside.setSize(fitted.client.size());
    }
    stage_ = Stage::Placing;
    const std::size_t asked = actions.size();
    keepWhole(inside, now, actions);
    if (actions.size() > asked && actions.back().kind == Kind::Place)
        inside = actions.back().rect;
    // Until the window manager answers, a notice of the size it had before the move would narrow
    // the window in Qt's eyes, and the taller limits of a narrower window would have Qt ask for
    // a size of its own after this one. A manager that gives no answer is waited for a while.
    if (inside != asIs) {
        stage_ = Stage::Settling;
        settlingTo_ = inside.size();
        olderNotices_ = 0;
        actions.push_back(simply(Kind::StartTimer, AnswerWait));
    }
}

CapturePlacement::Actions CapturePlacement::answered()
{
    // Once Qt has taken the notice in: the limits for the width the window now has, and its place.
    stage_ = Stage::Placing;
    return {simply(Kind::StopTimer), simply(Kind::FollowContent)};
}

CapturePlacement::Actions CapturePlacement::notice(QSize pixels, const Window &now)
{
    if (stage_ != Stage::Settling)
        return {};
    // The window manager answers every request with a notice of the size it gave, which may be
    // a pixel or two off at a fractional ratio; notices of an older size may come before it. A
    // manager that gives another size altogether is heard after a few notices.
    const double ratio = ratioOf(now.ratio);
    const double slack = std::ceil(ratio) + 1;
    const bool isAnswer = std::abs(pixels.width() - settlingTo_.width() * ratio) <= slack
                          && std::abs(pixels.height() - settlingTo_.height() * ratio) <= slack;
    constexpr int MostOlderNotices = 4;
    if (!isAnswer && ++olderNotices_ < MostOlderNotices)
        return {};
    return answered();
}

CapturePlacement::Actions CapturePlacement::timedOut(const Window &now)
{
    Actions actions;
    if (stage_ == Stage::Settling)
        return answered();
    // A toolkit that never agrees with the server: the window is settled where the toolkit has it.
    if (stage_ == Stage::Landing)
        settle(now, actions);
    // A window manager that says nothing more after a restore: the window is followed as it is.
    if (stage_ == Stage::Restoring)
        restored(actions, nullptr);
    return actions;
}

bool CapturePlacement::onMonitorFittedOn(const Window &now) const
{
    if (!fittedOn_)
        return false;
    const auto same = [this](const Monitor &monitor) {
        return monitor.geometry == fittedOn_->geometry && monitor.ratio == fittedOn_->ratio;
    };
    return now.ratio == fittedOn_->ratio && same(now.own) && std::any_of(now.monitors.begin(), now.monitors.end(), same);
}

void CapturePlacement::restored(Actions &actions, const Window *now)
{
    if (stage_ == Stage::Restoring)
        actions.push_back(simply(Kind::StopTimer));
    // Restored on the monitor it was kept whole on, which neither changed nor went: the window
    // manager gave back the place and size it had, which are left as they are.
    if (now && onMonitorFittedOn(*now)) {
        stage_ = Stage::Placed;
        actions.push_back(limits(fit(now->inside, *fittedOn_, *now).contentMinimum));
        settled_ = now->inside.size();
        return;
    }
    // A restore elsewhere is followed as a move is: the window manager gives back the place and
    // the pixels that the window had, on a monitor that may be gone or of another ratio.
    stage_ = Stage::Held;
    actions.push_back(simply(Kind::WatchButtons));
}

CapturePlacement::Actions CapturePlacement::stateChanged(const Window &now)
{
    Actions actions;
    if (stage_ == Stage::Hidden)
        return actions;
    if (now.laid && stage_ != Stage::Laid) {
        if (waiting())
            actions.push_back(simply(Kind::StopTimer));
        // The last size the user seemed to give may be the one it is laid at, told before it was
        // laid: one that fills its monitor, frame included. The size before it is the user's.
        if (stage_ == Stage::Placed && fittedOn_ && chosen_ && chosenBefore_) {
            const QSize framed = chosen_->grownBy(decorations_);
            const QSize room = fittedOn_->available.size() - QSize(2, 2);
            if (framed.width() >= room.width() && framed.height() >= room.height())
                chosen_ = settled_ = *std::exchange(chosenBefore_, std::nullopt);
        }
        stage_ = Stage::Laid;
        laidInside_ = now.inside;
    } else if (!now.laid && stage_ == Stage::Laid) {
        // The window manager may tell of the restore before it gives back the place and the size:
        // until then the window is where it was laid.
        if (now.inside != laidInside_) {
            restored(actions, &now);
        } else {
            stage_ = Stage::Restoring;
            actions.push_back(simply(Kind::StartTimer, AnswerWait));
        }
    }
    return actions;
}
