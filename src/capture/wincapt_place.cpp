// Keeping the capture window whole on the monitor it opens on.
#include "capture/wincapt.h"

#include "capture/window_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

bool WinCapt::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show) {
        placing_ = true;
        keepWhole();
    } else if (event->type() == QEvent::Paint && placing_) {
        // The first paint follows the window manager's framing: the decorations are known
        // now, and the window is placed once more with them.
        placing_ = false;
        keepWhole();
    } else if (event->type() == QEvent::Hide) {
        placing_ = false;
    }
    return handled;
}

void WinCapt::keepWhole()
{
    // A window larger than its monitor, as the design size is on a small monitor at a high
    // ratio, would keep its crop and save controls off the screen.
    const QRect frame = frameGeometry();
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect inside = geometry();
    const QMargins decorations(inside.left() - frame.left(), inside.top() - frame.top(),
                               frame.right() - inside.right(), frame.bottom() - inside.bottom());
    const int barHeight = height() - Content->height();
    const WindowFit::Fit fit = WindowFit::keepWhole(
        inside, decorations, screen->availableGeometry(), QSize(DesignMinWidth, DesignMinHeight + barHeight));
    Content->setMinimumWidth(fit.minimumWidth);
    // The window's own limits follow the content's at once, not at the next layout pass, so
    // that the new geometry is not held to the old minimum.
    if (QLayout *contentLayout = layout())
        contentLayout->activate();
    if (fit.client != inside)
        setGeometry(fit.client);
}
