#pragma once
#include "options.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>

class QRubberBand;

namespace screencapture {

class X11Screen;

// A full-screen window over every monitor showing the frozen screen, on which the user drags a
// rectangle or clicks a window. Esc or a right click cancels.
class Picker : public QWidget {
    Q_OBJECT
public:
    Picker(const QImage &frozen, Mode mode, const X11Screen &screen);

    // The part of the frozen image chosen, in its pixels; nothing when cancelled.
    const std::optional<QRect> &chosen() const { return chosen_; }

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
    void grabInput(int attemptsLeft);
    void finish(std::optional<QRect> chosen);
    QRect toImage(const QRect &logical) const;
    QRect toLogical(const QRect &pixels) const;
    void highlightWindowUnderPointer();

    QImage frozen_;
    Mode mode_;
    const X11Screen &screen_;
    qreal ratio_ = 1.0;
    QRubberBand *band_ = nullptr;
    std::optional<QPoint> dragStart_;
    std::optional<QRect> highlighted_; // image pixels
    std::optional<QRect> chosen_;
    bool done_ = false;
};

} // namespace screencapture
