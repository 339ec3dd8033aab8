/*
 * Connects the capture window to CapturePlacement. Each toolkit event becomes a call on placement_
 * with a fresh snapshot of the window from now(), and apply() carries out the returned actions in
 * order. The pointer watcher and the single-shot answer timer send their signals back the same
 * way, so every step of the placement logic passes through apply(). Native configure notices reach
 * the placement only while it holds the content.
 */
#include "capture/capture_placer.h"

#include "platform/native_frame.h"
#include "platform/pointer_let_go.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

CapturePlacement::Monitor monitorOf(const QScreen &screen)
{
    // Geometry and the available area are in points, paired with the screen's own pixel ratio, in
    // the order of Monitor's members.
    return {screen.geometry(), screen.availableGeometry(), screen.devicePixelRatio()};
}

} // namespace

CapturePlacer::CapturePlacer(QWidget &window, Content content)
    : QObject(&window), window_(window), content_(std::move(content)), letGo_(new platform::PointerLetGo(this)),
      answerWait_(new QTimer(this))
{
    // Single-shot, so one StartTimer gives at most one timedOut, and a later StartTimer restarts
    // the wait.
    answerWait_->setSingleShot(true);
    connect(letGo_, &platform::PointerLetGo::letGo, this, [this] { apply(placement_.letGo(now())); });
    connect(answerWait_, &QTimer::timeout, this, [this] { apply(placement_.timedOut(now())); });
}

CapturePlacement::Window CapturePlacer::now() const
{
    CapturePlacement::Window now;
    now.inside = window_.geometry();
    now.pixels = platform::currentFrame(window_);
    now.minimum = window_.minimumSize();
    now.ratio = window_.devicePixelRatioF();
    // Either state flag alone makes the window count as laid.
    now.laid = window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    now.frame = platform::frameExtents(window_);
    for (const QScreen *screen : QGuiApplication::screens())
        now.monitors.push_back(monitorOf(*screen));
    // A window on no screen is described by the primary screen; with no screen at all, own keeps
    // its default Monitor.
    const QScreen *own = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    if (own)
        now.own = monitorOf(*own);
    now.barHeightAt = content_.barHeight;
    // Evaluated only when the placement calls it, so the server's monitors are queried on demand;
    // the QList is copied into the vector the placement expects.
    now.serverMonitors = [] {
        const QList<QRect> monitors = platform::monitorPixels();
        return std::vector<QRect>(monitors.begin(), monitors.end());
    };
    return now;
}

void CapturePlacer::heard(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::Show: apply(placement_.shown(now())); break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint: apply(placement_.changed(now())); break;
    case QEvent::Hide: apply(placement_.hidden()); break;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: apply(placement_.pressed()); break;
    case QEvent::WindowStateChange: apply(placement_.stateChanged(now())); break;
    default: break;
    }
}

void CapturePlacer::heardNative(const QByteArray &eventType, const void *message)
{
    // Notices matter only while a size is settling; at every other stage they are dropped before
    // the native message is parsed.
    if (!placement_.holdsContent())
        return;
    if (const std::optional<QRect> frame = platform::configuredFrame(window_, eventType, message))
        apply(placement_.notice(frame->size(), now()));
}

void CapturePlacer::monitorChanged()
{
    // A hidden window gets no monitor change; shown() receives a fresh snapshot when it appears
    // again.
    if (window_.isVisible())
        apply(placement_.monitorChanged(now()));
}

void CapturePlacer::apply(const CapturePlacement::Actions &actions)
{
    using Kind = CapturePlacement::Action::Kind;
    for (const CapturePlacement::Action &action : actions) {
        switch (action.kind) {
        case Kind::Resize: window_.resize(action.size); break;
        case Kind::SetLimits: content_.setMinimum(action.size); break;
        case Kind::Place: window_.setGeometry(action.rect); break;
        case Kind::WatchButtons:
            // Nothing held: the move is already over.
            if (!letGo_->watchWhileHeld())
                apply(placement_.letGo(now()));
            break;
        case Kind::StartTimer: answerWait_->start(action.milliseconds); break;
        case Kind::StopTimer: answerWait_->stop(); break;
        case Kind::FollowContent:
            // Once Qt has taken the window manager's notice in.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    content_.follow();
                    apply(placement_.changed(now()));
                },
                Qt::QueuedConnection);
            break;
        }
    }
}
