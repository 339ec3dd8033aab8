// Keeping the capture window whole on the monitor it lies on: the window hands its events to its
// placer (capture_placer.h), which does what the placement asks.
#include "capture/wincapt.h"

#include "capture/capture_placer.h"

#include <QLayout>

#include <algorithm>

bool WinCapt::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The window hears events of its own making before its placer is made.
    if (placer_)
        placer_->heard(*event);
    return handled;
}

bool WinCapt::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (placer_)
        placer_->heardNative(eventType, message);
    return QWidget::nativeEvent(eventType, message, result);
}

int WinCapt::barHeightAt(int width) const
{
    // The menu bar's own height, as the layout gives it: the window and its content are not
    // resized together, so that their difference may be anything while the window is placed.
    const QWidget *bar = layout() ? layout()->menuBar() : nullptr;
    return !bar || bar->isHidden() ? 0 : std::max(bar->heightForWidth(width), bar->sizeHint().height());
}
