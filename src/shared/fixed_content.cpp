#include "shared/fixed_content.h"

#include "shared/screen_follower.h"

#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

FixedContent makeFixedContent(QWidget &window, const QSize &contentSize,
                              const std::function<QMenuBar *(QWidget &)> &attachBar)
{
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);
    FixedContent made;
    made.bar = attachBar(window);
    made.content = new QWidget(&window);
    made.content->setObjectName(QStringLiteral("Content"));
    made.content->setFixedSize(contentSize);
    column->addWidget(made.content);
    // The same size in points on every monitor: moved onto one of another ratio, the window
    // would keep its size in pixels, and its limits with it.
    keepFixedSizeInPoints(window);
    return made;
}
