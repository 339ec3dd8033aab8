/*
 * Returns one numbered piece of a text split at the piece marker, empty pieces kept so positions
 * hold; a number below 1 or past the last piece shows an error and returns empty.
 */
#include "shared/fncts_text.h"

#include "platform/services.h"

#include <QStringList>

namespace Fncts {

QString FracTexte(const QString &text, std::int16_t piece)
{
    if (piece >= 1) {
        const QStringList pieces = text.split(PieceMarker.toString(), Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (piece <= pieces.size())
            return pieces.at(piece - 1);
    }
    platform::dialogs().plainMessage(QStringLiteral("Error ! Please contact the authors.\nFracTexte. Partie = %1\n \n%2")
                                         .arg(QString::number(piece), text));
    return {};
}

} // namespace Fncts
