#pragma once
#include <QSize>

#include <functional>

class QMenuBar;
class QWidget;

// A window laid out as the program's menu bar above a content area of the designed size, in
// which the controls stand at their designed places. The user cannot resize such a window.
// attachBar puts the program's menu bar on the window once its column is laid out (the
// application's attachMenuBar).
struct FixedContent {
    QMenuBar *bar = nullptr;
    QWidget *content = nullptr;
};

FixedContent makeFixedContent(QWidget &window, const QSize &contentSize,
                              const std::function<QMenuBar *(QWidget &)> &attachBar);
