#include "platform/toolkit_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

namespace platform {

void updateToolkitScreens(const std::vector<ScreenPixels> &monitors)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const auto monitor = std::find_if(monitors.cbegin(), monitors.cend(),
                                          [screen](const ScreenPixels &each) { return each.name == screen->name(); });
        const QPlatformScreen *handle = screen->handle();
        if (monitor == monitors.cend() || !handle || monitor->pixels.isEmpty())
            continue;
        // With more than one monitor the toolkit gives each all its pixels for windows; with one,
        // what the window manager leaves of them.
        QRect available = monitor->pixels;
        if (screens.size() == 1) {
            const QRect left = handle->availableGeometry().intersected(monitor->pixels);
            if (!left.isEmpty())
                available = left;
        }
        QWindowSystemInterface::handleScreenGeometryChange(screen, monitor->pixels, available);
    }
    // Told before whatever comes next reads the screens; the user's input waits its turn.
    QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform
