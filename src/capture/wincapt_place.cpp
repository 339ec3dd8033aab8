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
        placing_ = true;
        keepWhole();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
        // Until the window manager has framed and placed the window: its decorations are
        // known only then, and its own placement may move the window again.
        if (placing_)
            keepWhole();
        break;
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: placing_ = false; break;
    default: break;
    }
    return handled;
}

std::optional<WinCapt::Fitted> WinCapt::fitToMonitor(const QRect &inside, QScreen *screen)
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
    if (fitted->fit.client != inside)
        setGeometry(fitted->fit.client);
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
    // Qt kept the window's pixels, which make another size in points at another ratio. Its size
    // in points comes first, within the limits it already has: the new monitor's, set first, would
    // have Qt enlarge the window from the old pixels, in a resize of its own that may reach the
    // window manager after this one.
    const bool laidOnMonitor = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (!laidOnMonitor && size() != *before)
        resize(*before);
    // The limits of the monitor it came from may not let it fit this one. The monitor is the one
    // under the window where it stands: the size in points that it had may reach past it, or
    // into no monitor at all.
    QScreen *monitor = QGuiApplication::screenAt(geometry().center());
    const std::optional<Fitted> fitted = fitToMonitor(QRect(geometry().topLeft(), *before), monitor ? monitor : screen());
    // A maximised window is laid on the monitor by the window manager; its limits are enough.
    if (laidOnMonitor)
        return;
    if (fitted && fitted->fit.client.size() != size())
        resize(fitted->fit.client.size());
    placing_ = true;
    keepWhole();
}
