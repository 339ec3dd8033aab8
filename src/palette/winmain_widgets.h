#pragma once
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "windows/event_canvas.h"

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
// then takes every click on its whole area, whatever is stacked between it and that control,
// and hands the press, the drags and the release (and the help tag's request) to the target,
// at the same place on the screen. A target that returns nothing leaves the click to the canvas.
class PaletteCanvas final : public EventCanvas {
    Q_OBJECT
public:
    explicit PaletteCanvas(QWidget *parent = nullptr);

    std::function<QWidget *()> clickTarget;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateMouseTransparency();
    // Sends a copy of the mouse event to the target, at the same global position.
    static bool forward(QWidget &target, const QMouseEvent &event);
    QPointer<QWidget> clickHeldBy_; // the target of the press under way
};
