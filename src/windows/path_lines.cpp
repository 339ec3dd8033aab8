#include "windows/path_lines.h"

namespace PathLines {
namespace {

// Pieces that each end where a line may end: after a "/" or a blank, or at the text's end.
QStringList pieces(const QString &text)
{
    QStringList result;
    QString piece;
    for (const QChar c : text) {
        piece += c;
        if (c == QLatin1Char('/') || c.isSpace()) {
            result.append(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        result.append(piece);
    return result;
}

} // namespace

QStringList breakLines(const QString &text, int width, const std::function<int(const QString &)> &measure)
{
    QStringList lines;
    QString line;
    for (const QString &piece : pieces(text)) {
        if (measure(line + piece) <= width) {
            line += piece;
            continue;
        }
        if (!line.isEmpty()) {
            lines.append(line);
            line.clear();
        }
        if (measure(piece) <= width) {
            line = piece;
            continue;
        }
        // A name wider than the whole line is cut where the line is full, never between the
        // two halves of a character outside the basic plane.
        for (qsizetype i = 0; i < piece.size(); ++i) {
            const qsizetype length = piece.at(i).isHighSurrogate() && i + 1 < piece.size() ? 2 : 1;
            const QString character = piece.mid(i, length);
            i += length - 1;
            if (!line.isEmpty() && measure(line + character) > width) {
                lines.append(line);
                line.clear();
            }
            line += character;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace PathLines
