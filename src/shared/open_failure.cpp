/*
 * Builds the message shown when a picture did not open. The failure kind picks a localised
 * sentence, and for some kinds the reader's reason from ReasonText is added in parentheses. The
 * result is then set, with the file name, into the outer not-opened sentence. A result with no
 * failure gives an empty message.
 */
#include "shared/open_failure.h"

#include "shared/reason_text.h"
#include "shared/localisation.h"

namespace OpenFailure {

QString message(const QString &fileName, const PictureResult::Result &result)
{
    using PictureResult::Failure;
    using ReasonText::filled;
    const QString reason = ReasonText::text(result.detail);
    // An empty reason adds nothing, so no empty parentheses follow the sentence.
    const QString detail = reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
    QString why;
    switch (result.failure) {
    case Failure::None: return QString();
    case Failure::Unreadable: why = Localisation::Msg_PictureUnreadable() + detail; break;
    case Failure::UnknownFormat: why = Localisation::Msg_PictureUnknownFormat(); break;
    case Failure::Damaged: why = Localisation::Msg_PictureDamaged() + detail; break;
    // Here the reader's own reason is the whole explanation, with no general sentence before it.
    case Failure::Unsupported: why = reason; break;
    case Failure::TooLarge: {
        // A file too large for any picture is refused by its size, before its pixels are known.
        if (!reason.isEmpty()) {
            why = reason;
            break;
        }
        // The product is taken in 64 bits so large sizes do not overflow int, then rounded up to
        // whole MiB: 5000×4000×4 = 80,000,000 bytes, plus 1,048,575, shifted right by 20, gives
        // 77.
        const qint64 mib = (qint64(result.size.width()) * result.size.height() * result.bytesPerPixel + (1 << 20) - 1)
                           >> 20;
        why = filled(Localisation::Msg_PictureTooLarge(),
                     {QString::number(result.size.width()), QString::number(result.size.height()),
                      QString::number(result.bytesPerPixel), QString::number(mib),
                      QString::number(PictureResult::AllocationLimitMiB)});
        break;
    }
    }
    return filled(Localisation::Msg_PictureNotOpened(), {fileName, why});
}

} // namespace OpenFailure
