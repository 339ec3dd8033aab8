#pragma once
#include <QWidget>

class QToolButton;

// A pair of small arrow buttons stacked one above the other, as beside a numeric field.
// The buttons never take the focus, so the field beside them keeps it; holding one repeats.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

    QSize sizeHint() const override;

signals:
    void up();
    void down();

private:
    QToolButton *up_;
    QToolButton *down_;
};
