/*
 * Builds two arrow buttons through makeArrow, stacks them flush in a vertical layout and re-emits
 * each button's clicks, auto-repeated ones included, as the widget's up and down signals.
 */
#include "shared/up_down_arrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *makeArrow(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    // Both buttons expand, so they share the widget's height, about 12 of the hinted 24 each, with
    // no spacing.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDownArrows::UpDownArrows(QWidget *parent)
    : QWidget(parent), up_(makeArrow(Qt::UpArrow, this)), down_(makeArrow(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &UpDownArrows::up);
    connect(down_, &QToolButton::clicked, this, &UpDownArrows::down);
}

QSize UpDownArrows::sizeHint() const { return {15, 24}; }
