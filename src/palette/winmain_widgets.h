#pragma once
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "shared/event_canvas.h"

#include <functional>

class QPainter;

// A read-out label of the palette that reports its presses and releases, with the position
// relative to the label, so that a click on a value can copy it. Its text is always shown
// whole: a text wider than the label (a position on an 8K screen, or left of the main one) is
// drawn in a font made smaller until it fits, never cut.
class ReadOutLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Returns true to claim the press; only a claimed press reports its release.
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseUp;

    // The font the text is drawn in: the label's own, or a smaller one that fits its width.
    QFont fittedFont() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool pressClaimed_ = false;
};

// A canvas of the palette: it hands its painting and mouse presses to the window. While disabled,
// clicks go through it to what lies beneath.
//
// A canvas that lies on the face of another control (the colour swatch on its button) is given
// `clickTarget`: the control that a click on the canvas is meant for at that moment. The canvas
// then takes every click on the pixels it paints, whatever is stacked between it and that
// control, and hands the press, the drags and the release (and the help tag's request) to the
// target. A target that returns nothing leaves the click to the canvas.
//
// Which pixels those are is decided in pixels, not in points: at a fractional ratio the toolkit
// rounds the pointer to the nearest point before it picks a widget, so that a canvas painted on
// pixels 128 to 152 at 125 % would take the clicks on 127 to 151. The canvas watches the presses
// of its window, whose positions are not rounded yet: a press on a pixel it paints is the
// target's, and one that the toolkit would give it on a pixel it does not paint goes to what lies
// beneath.
class PaletteCanvas final : public EventCanvas {
    Q_OBJECT
public:
    explicit PaletteCanvas(QWidget *parent = nullptr);

    std::function<QWidget *()> clickTarget;

    // The pixels of its window that the canvas is painted on.
    QRect paintedPixels() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateMouseTransparency();
    void watchWindow();
    // Who takes a press at that position of the window, in points unrounded: nothing when the
    // toolkit's own choice stands.
    QWidget *receiverAt(const QPointF &position);
    // Sends a copy of the mouse event to the target, at the same global position.
    static bool forward(QWidget &target, const QMouseEvent &event);
    // Sends a copy of a mouse event of the window to the receiver: on the target, a press on the
    // canvas's pixels lands on the canvas's face, whatever the rounding.
    void forwardFromWindow(QWidget &receiver, const QMouseEvent &event);
    QPointer<QWidget> clickHeldBy_; // the target of the press under way
    QPointer<QObject> watchedWindow_;
};
