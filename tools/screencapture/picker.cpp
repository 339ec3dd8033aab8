#include "picker.h"

#include "x11_screen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>
#include <QWindow>

namespace screencapture {

Picker::Picker(const QImage &frozen, Mode mode, const X11Screen &screen)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      frozen_(frozen), mode_(mode), screen_(screen)
{
    ratio_ = devicePixelRatioF();
    frozen_.setDevicePixelRatio(ratio_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(mode == Mode::Window ? Qt::PointingHandCursor : Qt::CrossCursor);
    setGeometry(toLogical(frozen.rect()));
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
}

QRect Picker::toImage(const QRect &logical) const
{
    const QRect scaled(QPoint(qRound(logical.left() * ratio_), qRound(logical.top() * ratio_)),
                       QPoint(qRound((logical.right() + 1) * ratio_) - 1, qRound((logical.bottom() + 1) * ratio_) - 1));
    return scaled.intersected(frozen_.rect());
}

QRect Picker::toLogical(const QRect &pixels) const
{
    return QRect(QPoint(qFloor(pixels.left() / ratio_), qFloor(pixels.top() / ratio_)),
                 QPoint(qCeil((pixels.right() + 1) / ratio_) - 1, qCeil((pixels.bottom() + 1) / ratio_) - 1));
}

void Picker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window manager never gives a window of ours focus: the keyboard and mouse are taken
    // directly, again while the server still refuses (the window may not be mapped yet).
    QTimer::singleShot(0, this, [this] { grabInput(50); });
}

void Picker::grabInput(int attemptsLeft)
{
    activateWindow();
    QWindow *window = windowHandle();
    const bool keyboard = window && window->setKeyboardGrabEnabled(true);
    const bool mouse = window && window->setMouseGrabEnabled(true);
    if ((!keyboard || !mouse) && attemptsLeft > 0 && !done_)
        QTimer::singleShot(20, this, [this, attemptsLeft] { grabInput(attemptsLeft - 1); });
    if (mode_ == Mode::Window)
        highlightWindowUnderPointer();
}

void Picker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), frozen_);
    if (mode_ == Mode::Window && highlighted_)
        painter.fillRect(toLogical(*highlighted_), QColor(80, 140, 255, 90));
}

void Picker::highlightWindowUnderPointer()
{
    const std::optional<QRect> frame = screen_.windowFrameAt(screen_.pointerPosition());
    const std::optional<QRect> visible =
        frame ? std::optional<QRect>(frame->intersected(frozen_.rect())) : std::nullopt;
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
    const QRect logical = QRect(QPoint(std::min(dragStart_->x(), end.x()), std::min(dragStart_->y(), end.y())),
                                QSize(std::abs(end.x() - dragStart_->x()), std::abs(end.y() - dragStart_->y())));
    dragStart_.reset();
    band_->hide();
    // A click without a drag chooses nothing; the user may drag again.
    if (logical.width() < 1 || logical.height() < 1)
        return;
    const QRect pixels = toImage(logical);
    if (!pixels.isEmpty())
        finish(pixels);
}

void Picker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        finish(std::nullopt);
}

void Picker::finish(std::optional<QRect> chosen)
{
    if (done_)
        return;
    done_ = true;
    chosen_ = chosen;
    if (QWindow *window = windowHandle()) {
        window->setKeyboardGrabEnabled(false);
        window->setMouseGrabEnabled(false);
    }
    hide();
    emit finished();
}

} // namespace screencapture
