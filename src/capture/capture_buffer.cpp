#include "capture/capture_buffer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

CaptureBuffer::~CaptureBuffer() { clear(); }

void CaptureBuffer::prepare(QSize pixels)
{
    clear();
    if (pixels.isEmpty())
        return;
    pending_ = QtConcurrent::run([pixels] {
        QImage picture(pixels, QImage::Format_RGB32);
        if (!picture.isNull())
            picture.fill(0xFF000000u); // writes every page
        return picture;
    });
}

QImage CaptureBuffer::take()
{
    if (!pending_.isValid())
        return {};
    pending_.waitForFinished();
    // Moved out, not copied: a picture still shared with the future would be copied whole at
    // its first write.
    QImage picture = pending_.takeResult();
    pending_ = QFuture<QImage>();
    return picture;
}

void CaptureBuffer::clear()
{
    if (!pending_.isValid())
        return;
    pending_.waitForFinished();
    pending_ = QFuture<QImage>();
}

QSize CaptureBuffer::wholeScreen()
{
    QRect whole;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect points = screen->geometry();
        const double ratio = screen->devicePixelRatio();
        const QSize pixels(static_cast<int>(std::lround(points.width() * ratio)),
                           static_cast<int>(std::lround(points.height() * ratio)));
        whole |= QRect(points.topLeft(), pixels);
    }
    // The root window starts at the origin, wherever the first monitor lies.
    return whole.isEmpty() ? QSize() : QSize(whole.right() + 1, whole.bottom() + 1);
}
