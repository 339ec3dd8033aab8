#pragma once
#include "options.h"

#include "formats/reason.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QRubberBand;

namespace screencapture {

class X11Screen;

// One window over the whole root window, in the server's own pixels, showing the frozen screen
// pixel for pixel, on which the user drags a rectangle or clicks a window. Esc or a right click
// cancels. The application must run without scaling (see withoutScaling), so that each monitor
// is covered by its own pixels whatever its size, position and ratio.
class Picker : public QWidget {
    Q_OBJECT
public:
    Picker(const QImage &frozen, Mode mode, const X11Screen &screen);

    // The part of the frozen image chosen, in its pixels; nothing when cancelled or failed.
    const std::optional<QRect> &chosen() const { return chosen_; }
    // Why the picker could not run (it could not take the keyboard or the pointer), as a reason
    // for the program and in words for a person; nothing when the user chose or cancelled.
    struct Failure {
        Reason why;
        QString words;
    };
    const std::optional<Failure> &failure() const { return failure_; }

    // How long the picker keeps asking for the keyboard and the pointer while another program
    // holds them, before it gives up.
    static constexpr int GrabPatienceMs = 3000;

signals:
    void finished();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void grabInput();
    void finish(std::optional<QRect> chosen, std::optional<Failure> failure = std::nullopt);
    void highlightWindowUnderPointer();

    QImage frozen_;
    Mode mode_;
    const X11Screen &screen_;
    QRubberBand *band_ = nullptr;
    QElapsedTimer grabbing_;
    bool keyboardHeld_ = false;
    bool pointerHeld_ = false;
    std::optional<QPoint> dragStart_;
    std::optional<QRect> highlighted_; // image pixels
    std::optional<QRect> chosen_;
    std::optional<Failure> failure_;
    bool done_ = false;
};

// Qt's scaling settings, cleared for as long as this lives and then put back: the picker's
// windows are placed and painted in the server's pixels, while the capture is still stamped
// with the ratio that the rest of the desktop's programs use.
class WithoutScaling {
public:
    WithoutScaling();
    ~WithoutScaling();
    WithoutScaling(const WithoutScaling &) = delete;
    WithoutScaling &operator=(const WithoutScaling &) = delete;

private:
    struct Saved {
        const char *name;
        std::optional<QByteArray> value;
    };
    std::vector<Saved> saved_;
};

} // namespace screencapture
