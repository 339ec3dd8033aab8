#pragma once
// Helpers of the capture window's tests: picture files made on the spot, the window in its
// started state, and mouse events on the canvas with the button held.
#include "busy_support.h"
#include "capture/capture_view.h"
#include "capture/wincapt.h"
#include "shared/fncts_flags.h"
#include "shared/event_canvas.h"
#include "app/app.h"
#include "fake_platform.h"
#include "shared/up_down_arrows.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QtEndian>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QTemporaryDir>

namespace capture_test {

// Every pixel tells where it lies: red and green are x and y modulo 256, blue their high bits.
inline QRgb patternAt(int x, int y) { return qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256); }

inline QImage pattern(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, patternAt(x, y));
    image.setDotsPerMeterX(CaptureView::dotsPerMeterOfDpi(dpi));
    image.setDotsPerMeterY(CaptureView::dotsPerMeterOfDpi(dpi));
    return image;
}

inline QString savePng(const QString &path, const QImage &image)
{
    image.save(path, "PNG");
    return path;
}

inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header announces another size than its data holds, its checksum kept right.
inline QByteArray pngAnnouncing(QByteArray png, quint32 width, quint32 height)
{
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : png.mid(12, 17)) {
        crc ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    qToBigEndian(~crc, png.data() + 29);
    return png;
}

inline QString saveBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The window as the start-up leaves it: the stored colour read, the empty state, the user
// interface free and the commands enabled.
inline WinCapt &startedWindow()
{
    WinCapt &window = winCapt();
    window.TxtFieldDim->setText(QString());
    window.InitCoulCapt();
    interfaceFreeAfresh();
    app().EnableMenuBoutons();
    return window;
}

// The started window holding a pattern picture of that size and resolution, no key held.
inline WinCapt &loadedWindow(const QTemporaryDir &dir, FakeKeyboard &keyboard, int width, int height, int dpi)
{
    WinCapt &window = startedWindow();
    const QString path = dir.filePath(QStringLiteral("img-%1-%2-%3.png").arg(width).arg(height).arg(dpi));
    window.DebutCapt(FileRef(savePng(path, pattern(width, height, dpi))), false);
    keyboard.modifiersDown = {};
    keyboard.keysDown.clear();
    return window;
}

inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // As the toolkit hands them over: the position in the widget, in its window and on the screen.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapTo(widget->window(), at)), QPointF(widget->mapToGlobal(at)),
                      button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void press(QWidget *w, QPoint at) { sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton); }
inline void moveHeld(QWidget *w, QPoint at) { sendMouse(w, QEvent::MouseMove, at, Qt::LeftButton); }
inline void release(QWidget *w, QPoint at) { sendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton); }

// A press, one drag step to each point, and the release at the last one.
inline void dragThrough(QWidget *w, QPoint from, std::initializer_list<QPoint> steps)
{
    press(w, from);
    QPoint last = from;
    for (QPoint p : steps)
        moveHeld(w, last = p);
    release(w, last);
}

} // namespace capture_test
