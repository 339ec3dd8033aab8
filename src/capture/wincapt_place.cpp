// Keeping the capture window whole on the monitor it opens on.
#include "capture/wincapt.h"

#include "capture/controls_layout.h"
#include "capture/window_fit.h"
#include "platform/native_frame.h"
#include "platform/pointer_let_go.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

bool WinCapt::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // Resized while hidden, or shown for the first time: that size is the one to keep.
        if (!chosenSize_ || !nearSettled(size()))
            chosenSize_ = size();
        placing_ = true;
        keepWhole();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
        // Until the window manager has framed and placed the window: its decorations are
        // known only then, and its own placement may move the window again.
        // While a size asked for after a move is on its way, a notice of an older size is not
        // the window manager's answer.
        if (placing_ && !settlingTo_)
            keepWhole();
        break;
    case QEvent::Hide:
        settlingTo_.reset();
        placing_ = false;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: placing_ = false; break;
    default: break;
    }
    return handled;
}

std::optional<WinCapt::Fitted> WinCapt::fitToMonitor(const QRect &inside, QScreen *screen, bool setLimits)
{
    // A window larger than its monitor, as the design size is on a small monitor at a high
    // ratio, would keep its crop and save controls off the screen.
    if (!screen)
        screen = QGuiApplication::screenAt(inside.center());
    if (!screen)
        screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // The window manager's own word, in pixels: Qt's frame may be stale while the window is
    // being framed. Rounded up into points, so that the whole frame fits.
    const std::optional<QMargins> extents = platform::frameExtents(*this);
    const double ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
    const auto points = [ratio](int pixels) { return int(std::ceil(pixels / ratio)); };
    // Between a hide and the next framing the window manager says nothing, or that there is
    // no frame yet: its frame is the one it drew last time.
    const bool framed = extents && !extents->isNull();
    if (framed)
        decorations_ =
            QMargins(points(extents->left()), points(extents->top()), points(extents->right()), points(extents->bottom()));
    const QMargins decorations = decorations_;
    // The menu bar's own height, as the layout gives it: the window and its content are not
    // resized together, so that their difference may be anything while the window is placed.
    const QWidget *bar = layout() ? layout()->menuBar() : nullptr;
    const int barHeight = !bar || bar->isHidden() ? 0
                                                  : std::max(bar->heightForWidth(inside.width()), bar->sizeHint().height());
    const QRect available = WindowFit::onWholePixels(screen->availableGeometry(), screen->devicePixelRatio());
    contentRoom_ = WindowFit::contentRoom(available, decorations, barHeight);
    // The smallest height follows the width, the narrower the window the more rows of controls,
    // and the monitor's height: on a short one the canvas and the gaps give way to the controls.
    const auto minimumAt = [barHeight](int width, int roomHeight) {
        return QSize(ControlsLayout::minimumWidth(),
                     ControlsLayout::smallestHeight(width, roomHeight - barHeight) + barHeight);
    };
    const WindowFit::Fit fit = WindowFit::keepWhole(inside, decorations, available, minimumAt);
    if (!setLimits)
        return Fitted{fit, framed};
    Content->setMinimumSize(fit.minimumWidth, fit.minimumHeight - barHeight);
    // The window's own limits follow the content's at once, not at the next layout pass, so
    // that the new geometry is not held to the old minimum.
    if (QLayout *contentLayout = layout())
        contentLayout->activate();
    return Fitted{fit, framed};
}

void WinCapt::keepWhole()
{
    const QRect inside = geometry();
    const std::optional<Fitted> fitted = fitToMonitor(inside);
    if (!fitted)
        return;
    // Placed for good once the window is framed and lies whole.
    if (fitted->framed && fitted->fit.client == inside)
        placing_ = false;
    settledSize_ = fitted->fit.client.size();
    if (fitted->fit.client != inside)
        setGeometry(fitted->fit.client);
}

bool WinCapt::nearSettled(QSize size) const
{
    // A point either way is the toolkit's rounding of the pixels that the window manager gave.
    return std::abs(size.width() - settledSize_.width()) <= 1 && std::abs(size.height() - settledSize_.height()) <= 1;
}

bool WinCapt::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (settlingTo_)
        if (const std::optional<QRect> frame = platform::configuredFrame(*this, eventType, message))
            heardConfigure(frame->size());
    return QWidget::nativeEvent(eventType, message, result);
}

void WinCapt::heardConfigure(QSize pixels)
{
    // The window manager answers every request with a notice of the size it gave, which may be
    // a pixel or two off at a fractional ratio; notices of an older size may come before it. A
    // manager that gives another size altogether is heard after a few notices.
    const double ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
    const double slack = std::ceil(ratio) + 1;
    const bool answered = std::abs(pixels.width() - settlingTo_->width() * ratio) <= slack
                          && std::abs(pixels.height() - settlingTo_->height() * ratio) <= slack;
    constexpr int MostOlderNotices = 4;
    if (!answered && ++olderNotices_ < MostOlderNotices)
        return;
    settlingTo_.reset();
    // Once Qt has taken this notice in: the limits for the width the window now has, and its place.
    QMetaObject::invokeMethod(
        this,
        [this] {
            followContentSize();
            if (placing_)
                keepWhole();
        },
        Qt::QueuedConnection);
}

void WinCapt::followScreen(QSize sizeBefore)
{
    // A hidden window is placed when it shows; one being placed goes on being placed.
    if (!isVisible() || placing_)
        return;
    // The size it had before it left its monitor, whatever monitors it crossed on the way.
    if (!sizeBeforeMove_)
        sizeBeforeMove_ = sizeBefore;
    // Held by the window manager, the window is neither resized nor moved under the user's hand.
    if (!letGo_->watchWhileHeld())
        settleAfterMove();
}

void WinCapt::settleAfterMove()
{
    const std::optional<QSize> before = std::exchange(sizeBeforeMove_, std::nullopt);
    if (!before || !isVisible())
        return;
    const QRect asIs = geometry();
    // The size to come back to is the one the user gave the window, or that it opened with: not
    // the size that a monitor too small for it left, nor the toolkit's rounding of the pixels at
    // each ratio, which would add up over the moves. A size other than the one last fitted is the
    // user's.
    if (!chosenSize_ || !nearSettled(*before))
        chosenSize_ = *before;
    const QSize wanted = *chosenSize_;
    // Qt kept the window's pixels, which make another size in points at another ratio, and the
    // limits of the monitor it came from, which may not let it fit this one. The monitor is the
    // one under the window where it stands: the size in points that it had may reach past it, or
    // into no monitor at all.
    const bool laidOnMonitor = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    QScreen *monitor = QGuiApplication::screenAt(geometry().center());
    QScreen *const onto = monitor ? monitor : screen();
    // The size it takes there comes first, within the limits it still has: the new monitor's,
    // set on the old pixels, would have Qt enlarge the window from them, in a resize of its own
    // that may reach the window manager after this one.
    if (const std::optional<Fitted> planned = fitToMonitor(QRect(geometry().topLeft(), wanted), onto, false);
        planned && !laidOnMonitor) {
        const QSize first = planned->fit.client.size().expandedTo(minimumSize());
        if (first != size())
            resize(first);
    }
    const std::optional<Fitted> fitted = fitToMonitor(QRect(geometry().topLeft(), wanted), onto);
    // A maximised window is laid on the monitor by the window manager; its limits are enough.
    if (laidOnMonitor)
        return;
    if (fitted && fitted->fit.client.size() != size())
        resize(fitted->fit.client.size());
    placing_ = true;
    keepWhole();
    // Until the window manager answers, a notice of the size it had before the move would narrow
    // the window in Qt's eyes, and the taller limits of a narrower window would have Qt ask for
    // a size of its own after this one.
    if (geometry() != asIs) {
        settlingTo_ = size();
        olderNotices_ = 0;
    }
}
