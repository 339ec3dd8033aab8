#pragma once
#include <QFuture>
#include <QImage>
#include <QSize>

// Memory for the picture of the next capture, made while the capture command waits for its
// windows to leave the screen, so that reading the capture writes into memory that is already
// there instead of faulting in a new picture's pages one by one (which costs more than the
// decoding itself on a virtual machine). Made on a worker thread: the event loop has the hiding
// of the windows to carry out meanwhile.
class CaptureBuffer {
public:
    CaptureBuffer() = default;
    ~CaptureBuffer();
    CaptureBuffer(const CaptureBuffer &) = delete;
    CaptureBuffer &operator=(const CaptureBuffer &) = delete;

    // Starts making an opaque 32-bit picture of `pixels`, every page written once; drops any
    // earlier one. An empty size makes nothing.
    void prepare(QSize pixels);

    // The prepared picture, once made (null when nothing was prepared); the buffer is then empty.
    QImage take();

    // Drops what was prepared, e.g. when the capture was cancelled.
    void clear();

    // The pixel size of a capture of the whole X screen: every monitor, each at its own pixel
    // ratio; Qt keeps a screen's top-left corner in pixels and scales only what lies beyond it.
    static QSize wholeScreen();

private:
    QFuture<QImage> pending_;
};
