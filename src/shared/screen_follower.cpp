#include "shared/screen_follower.h"

#include "platform/monitor_changes.h"
#include "platform/monitor_under.h"
#include "platform/native_frame.h"
#include "shared/fixed_pixels.h"
#include "shared/whole_window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

ScreenFollower::ScreenFollower(QWidget &window, std::function<void(QSize sizeBefore)> changed, Placement placement)
    : QObject(&window), window_(window), changed_(std::move(changed)), placement_(placement)
{
    window.installEventFilter(this);
    watchWindow();
    if (placement_ == Placement::WholeOnMonitor)
        monitorsSeen_ = platform::monitorPixels();
    // A monitor taken away or added may leave the window on another one before Qt says so.
    connect(qApp, &QGuiApplication::screenAdded, this, &ScreenFollower::changeLater);
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenFollower::changeLater);
    // Monitors rearranged within one grab of the server: the toolkit tells nothing of it.
    connect(&platform::MonitorChanges::instance(), &platform::MonitorChanges::changed, this, &ScreenFollower::changeLater);
}

bool ScreenFollower::eventFilter(QObject *watched, QEvent *event)
{
    // The native window, and with it the screen it lies on, exists only once the window is made
    // for the screen, which may be long after the widget.
    if (watched == &window_ && (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show))
        watchWindow();
    return QObject::eventFilter(watched, event);
}

void ScreenFollower::watchWindow()
{
    QWindow *handle = window_.windowHandle();
    if (!handle || handle == handle_)
        return;
    if (handle_)
        disconnect(handle_, nullptr, this, nullptr);
    handle_ = handle;
    connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
        watchScreen(screen);
        changeLater();
    });
    watchScreen(handle->screen());
}

void ScreenFollower::watchScreen(QScreen *screen)
{
    if (screen == screen_)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(screenConnections_))
        disconnect(connection);
    screenConnections_.clear();
    screen_ = screen;
    if (!screen)
        return;
    // A ratio that follows the monitor's dpi changes with it.
    screenConnections_ << connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenFollower::changeLater)
                       << connect(screen, &QScreen::physicalDotsPerInchChanged, this, &ScreenFollower::changeLater)
                       << connect(screen, &QScreen::geometryChanged, this, &ScreenFollower::changeLater)
                       << connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFollower::changeLater);
}

namespace {

// The screen whose monitor holds the middle of the window's inside, as the X server has both.
QScreen *screenUnder(const QWidget &window)
{
    const std::optional<QRect> frame = platform::currentFrame(window);
    if (!frame)
        return nullptr;
    const std::optional<QString> name = platform::monitorNameAt(frame->center());
    if (!name)
        return nullptr;
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto under =
        std::find_if(screens.cbegin(), screens.cend(), [&name](const QScreen *screen) { return screen->name() == *name; });
    return under == screens.cend() ? nullptr : *under;
}

} // namespace

void ScreenFollower::changeLater()
{
    // Qt tells of the new screen before it gives the window the size in points that its pixels
    // now make: the window answers after that, once for a burst of changes.
    if (pending_)
        return;
    pending_ = true;
    sizeBefore_ = window_.size();
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            // Monitors laid out again under a window that stays where it is: Qt looks again at the
            // screen a window lies on only when told that it moved, and then tells of the new one.
            if (handle_ && window_.isVisible())
                if (QScreen *under = screenUnder(window_); under && under != handle_->screen())
                    platform::reconsiderScreen(window_);
            changed_(sizeBefore_);
            // Whatever the window manager did with the window on a monitor that went, or that
            // became smaller: it lies whole on one.
            if (placement_ == Placement::WholeOnMonitor)
                if (QList<QRect> monitors = platform::monitorPixels(); monitors != monitorsSeen_) {
                    monitorsSeen_ = std::move(monitors);
                    WholeWindow::placeWhole(window_);
                }
        },
        Qt::QueuedConnection);
}

namespace {

// Holds a window that the user cannot resize at its size in points in the pixels of the monitor
// it lies on: the native window's pixels are compared with that size on every change of monitor,
// whatever events the toolkit sent of its own idea of the window's size in points, and the
// toolkit's own hints, which it writes again with its own rounding, are pinned again.
class FixedSizeKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    explicit FixedSizeKeeper(QWidget &window) : QObject(&window), window_(window)
    {
        new ScreenFollower(
            window, [this](QSize) { keep(); }, ScreenFollower::Placement::WholeOnMonitor);
        qApp->installNativeEventFilter(this);
    }
    ~FixedSizeKeeper() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    FixedSizeKeeper(const FixedSizeKeeper &) = delete;
    FixedSizeKeeper &operator=(const FixedSizeKeeper &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (platform::sizeHintsChanged(window_, eventType, message))
            keep();
        return false;
    }

private:
    void keep()
    {
        QWindow *handle = window_.windowHandle();
        if (!handle || !window_.isVisible())
            return;
        if (QLayout *layout = window_.layout())
            layout->activate();
        const QSize pixels = pixelsOfPoints(window_.minimumSize(), handle->devicePixelRatio());
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            platform::pinSize(window_, pixels);
        else if (window_.size() != window_.minimumSize())
            window_.resize(window_.minimumSize());
    }

    QWidget &window_;
};

} // namespace

void keepFixedSizeInPoints(QWidget &window) { new FixedSizeKeeper(window); }
