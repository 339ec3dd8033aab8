#include "capture/capture_placement.h"

#include "capture/controls_layout.h"
#include "capture/window_fit.h"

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

bool CapturePlacement::nearSettled(QSize size) const
{
    // A point either way is the toolkit's rounding of the pixels that the window manager gave.
    return std::abs(size.width() - settled_.width()) <= 1 && std::abs(size.height() - settled_.height()) <= 1;
}

void CapturePlacement::keepWhole(QRect inside, const Window &now, Actions &actions)
{
    const Fitted fitted = fit(inside, monitorAt(inside.center(), now), now);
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
    if (stage_ == Stage::Settling || stage_ == Stage::Restoring)
        actions.push_back(simply(Kind::StopTimer));
    before_.reset();
    // Resized while hidden, or shown for the first time: that size is the one to keep.
    if (!chosen_ || !nearSettled(now.inside.size()))
        chosen_ = now.inside.size();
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
    if (stage_ == Stage::Settling || stage_ == Stage::Restoring)
        actions.push_back(simply(Kind::StopTimer));
    stage_ = Stage::Hidden;
    before_.reset();
    return actions;
}

CapturePlacement::Actions CapturePlacement::changed(const Window &now)
{
    Actions actions;
    // Taken onto another monitor while it is being placed: its points are still those of the
    // monitor it left, and the change of monitor that follows settles it.
    switch (stage_) {
    case Stage::Placing:
        if (!leftItsMonitor(now))
            keepWhole(now.inside, now, actions);
        break;
    case Stage::Laid: laidInside_ = now.inside; break;
    case Stage::Restoring:
        // The window manager gave back the place and size the window had before.
        if (now.inside != laidInside_)
            restored(actions);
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

CapturePlacement::Actions CapturePlacement::monitorChanged(QSize sizeBefore, const Window &now)
{
    Actions actions;
    switch (stage_) {
    case Stage::Hidden: break;
    case Stage::Restoring: break;
    case Stage::Laid:
        laidInside_ = now.inside;
        // The window manager lays the window on its new monitor; the limits are that monitor's.
        actions.push_back(limits(fit(QRect(now.inside.topLeft(), chosen_.value_or(now.inside.size())),
                                     monitorAt(now.inside.center(), now), now)
                                     .contentMinimum));
        break;
    case Stage::Settling: actions.push_back(simply(Kind::StopTimer)); [[fallthrough]];
    case Stage::Placing:
    case Stage::Placed:
    case Stage::Held:
        // Held by the window manager, the window is neither resized nor moved under the user's
        // hand: the size it had before it left its monitor, whatever monitors it crossed on the
        // way, is given back once the user lets go. A window still being placed is moved too.
        if (!before_)
            before_ = sizeBefore;
        stage_ = Stage::Held;
        actions.push_back(simply(Kind::WatchButtons));
        break;
    }
    return actions;
}

CapturePlacement::Actions CapturePlacement::letGo(const Window &now)
{
    Actions actions;
    if (stage_ == Stage::Held)
        settle(now, actions);
    return actions;
}

void CapturePlacement::settle(const Window &now, Actions &actions)
{
    const std::optional<QSize> before = std::exchange(before_, std::nullopt);
    const QRect asIs = now.inside;
    // The size to come back to is the one the user gave the window, or that it opened with: not
    // the size that a monitor too small for it left, nor the toolkit's rounding of the pixels at
    // each ratio, which would add up over the moves. A size other than the one last fitted is the
    // user's.
    if (before && (!chosen_ || !nearSettled(*before)))
        chosen_ = *before;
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

CapturePlacement::Actions CapturePlacement::timedOut()
{
    Actions actions;
    if (stage_ == Stage::Settling)
        return answered();
    // A window manager that says nothing more after a restore: the window is followed as it is.
    if (stage_ == Stage::Restoring)
        restored(actions);
    return actions;
}

void CapturePlacement::restored(Actions &actions)
{
    // A restore is followed as a move is: the window manager gives back the place and the pixels
    // that the window had, on a monitor that may be gone or of another ratio.
    if (stage_ == Stage::Restoring)
        actions.push_back(simply(Kind::StopTimer));
    before_ = chosen_;
    stage_ = Stage::Held;
    actions.push_back(simply(Kind::WatchButtons));
}

CapturePlacement::Actions CapturePlacement::stateChanged(const Window &now)
{
    Actions actions;
    if (stage_ == Stage::Hidden)
        return actions;
    if (now.laid && stage_ != Stage::Laid) {
        if (stage_ == Stage::Settling || stage_ == Stage::Restoring)
            actions.push_back(simply(Kind::StopTimer));
        before_.reset();
        stage_ = Stage::Laid;
        laidInside_ = now.inside;
    } else if (!now.laid && stage_ == Stage::Laid) {
        // The window manager may tell of the restore before it gives back the place and the size:
        // until then the window is where it was laid.
        if (now.inside != laidInside_) {
            restored(actions);
        } else {
            stage_ = Stage::Restoring;
            actions.push_back(simply(Kind::StartTimer, AnswerWait));
        }
    }
    return actions;
}
