#pragma once
#include <QSize>

class QMenuBar;
class QWidget;

// A window laid out as the program's menu bar above a content area of the designed size, in
// which the controls stand at their designed places. The user cannot resize such a window.
struct FixedContent {
    QMenuBar *bar = nullptr;
    QWidget *content = nullptr;
};

FixedContent makeFixedContent(QWidget &window, const QSize &contentSize);
