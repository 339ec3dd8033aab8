#include "picker.h"

#include "x11_screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace screencapture {
namespace {

// Qt takes the pointer through the input extension and reports success even when the server
// answers that another client holds it; the core request says so, and is let go at once for
// Qt's own grab.
bool pointerFree(WId window)
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const auto cookie = xcb_grab_pointer(connection, 0, static_cast<xcb_window_t>(window), XCB_EVENT_MASK_BUTTON_PRESS,
                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t *reply = xcb_grab_pointer_reply(connection, cookie, nullptr);
    const bool free = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (free) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    return free;
}

} // namespace

Picker::Picker(const QImage &frozen, Mode mode, const X11Screen &screen)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      frozen_(frozen), mode_(mode), screen_(screen)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(mode == Mode::Window ? Qt::PointingHandCursor : Qt::CrossCursor);
    // Without scaling a point is a pixel of the root window: the window lies exactly over the
    // frozen picture of every monitor, and each event names the pixel under the pointer.
    setGeometry(frozen.rect());
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
}

void Picker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window manager never gives a window of ours focus: the keyboard and mouse are taken
    // directly, again while the server still refuses (the window may not be mapped yet, or
    // another program may still hold them, as an open menu does), but not for ever: a picker
    // that cannot take them would leave the desktop waiting on it.
    grabbing_.start();
    QTimer::singleShot(0, this, [this] { grabInput(); });
}

void Picker::grabInput()
{
    if (done_)
        return;
    activateWindow();
    QWindow *window = windowHandle();
    if (window && !keyboardHeld_)
        keyboardHeld_ = window->setKeyboardGrabEnabled(true);
    if (window && !pointerHeld_ && pointerFree(winId()))
        pointerHeld_ = window->setMouseGrabEnabled(true);
    if (mode_ == Mode::Window)
        highlightWindowUnderPointer();
    if (keyboardHeld_ && pointerHeld_)
        return;
    if (grabbing_.elapsed() < GrabPatienceMs) {
        QTimer::singleShot(20, this, [this] { grabInput(); });
        return;
    }
    const QString what = !keyboardHeld_ && !pointerHeld_ ? QStringLiteral("the keyboard and the pointer")
                         : !keyboardHeld_                ? QStringLiteral("the keyboard")
                                                         : QStringLiteral("the pointer");
    const ReasonCode code = !keyboardHeld_ && !pointerHeld_ ? ReasonCode::CaptureInputHeld
                            : !keyboardHeld_                ? ReasonCode::CaptureKeyboardHeld
                                                            : ReasonCode::CapturePointerHeld;
    static_assert(GrabPatienceMs % 1000 == 0, "the reason tells whole seconds");
    constexpr int seconds = GrabPatienceMs / 1000;
    finish(std::nullopt,
           Failure{Reasons::make(code, seconds),
                   QStringLiteral("cannot take %1: another program has held %2 for %3 s")
                       .arg(what, keyboardHeld_ || pointerHeld_ ? QStringLiteral("it") : QStringLiteral("them"))
                       .arg(seconds)});
}

void Picker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), frozen_);
    if (mode_ == Mode::Window && highlighted_)
        painter.fillRect(*highlighted_, QColor(80, 140, 255, 90));
}

void Picker::highlightWindowUnderPointer()
{
    const std::optional<QRect> frame = screen_.windowFrameAt(screen_.pointerPosition());
    const std::optional<QRect> visible = frame ? std::optional<QRect>(frame->intersected(frozen_.rect())) : std::nullopt;
    if (visible != highlighted_) {
        highlighted_ = visible && !visible->isEmpty() ? visible : std::nullopt;
        update();
    }
}

void Picker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        finish(std::nullopt);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (mode_ == Mode::Window) {
        highlightWindowUnderPointer();
        if (highlighted_)
            finish(highlighted_);
        return;
    }
    dragStart_ = event->position().toPoint();
    band_->setGeometry(QRect(*dragStart_, QSize()));
    band_->show();
}

void Picker::mouseMoveEvent(QMouseEvent *event)
{
    if (mode_ == Mode::Window) {
        highlightWindowUnderPointer();
        return;
    }
    if (dragStart_)
        band_->setGeometry(QRect(*dragStart_, event->position().toPoint()).normalized());
}

void Picker::mouseReleaseEvent(QMouseEvent *event)
{
    if (mode_ == Mode::Window || event->button() != Qt::LeftButton || !dragStart_)
        return;
    const QPoint end = event->position().toPoint();
    // The rectangle spans from the pixel pressed up to, not including, the pixel released.
    const QRect chosen = QRect(QPoint(std::min(dragStart_->x(), end.x()), std::min(dragStart_->y(), end.y())),
                               QSize(std::abs(end.x() - dragStart_->x()), std::abs(end.y() - dragStart_->y())));
    dragStart_.reset();
    band_->hide();
    // A click without a drag chooses nothing; the user may drag again.
    if (chosen.width() < 1 || chosen.height() < 1)
        return;
    const QRect pixels = chosen.intersected(frozen_.rect());
    if (!pixels.isEmpty())
        finish(pixels);
}

void Picker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        finish(std::nullopt);
}

void Picker::finish(std::optional<QRect> chosen, std::optional<Failure> failure)
{
    if (done_)
        return;
    done_ = true;
    chosen_ = chosen;
    failure_ = std::move(failure);
    if (QWindow *window = windowHandle()) {
        window->setKeyboardGrabEnabled(false);
        window->setMouseGrabEnabled(false);
    }
    hide();
    emit finished();
}

namespace {
// What Qt reads to scale its windows; the platform's own factor is switched off beside them.
constexpr const char *ScalingVariables[] = {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                            "QT_SCALE_FACTOR_ROUNDING_POLICY"};
} // namespace

WithoutScaling::WithoutScaling()
{
    for (const char *name : ScalingVariables) {
        saved_.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt});
        qunsetenv(name);
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

WithoutScaling::~WithoutScaling()
{
    for (const Saved &variable : saved_) {
        if (variable.value)
            qputenv(variable.name, *variable.value);
        else
            qunsetenv(variable.name);
    }
}

} // namespace screencapture
