#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// Cutting a path into lines for a label of fixed width, kept apart from the window so that it
// runs without a display.
namespace PathLines {

// The lines of text, each no wider than width as measure gives it: a line ends after a "/" or a
// blank where one allows it, and anywhere in a name too long for a line of its own. Joined
// again, the lines give the text back unchanged.
QStringList breakLines(const QString &text, int width, const std::function<int(const QString &)> &measure);

} // namespace PathLines
