#pragma once
#include "formats/picture_result.h"

#include <QString>

// The message that tells why a picture did not open, in the user's language, with the reader's
// reason put into words by ReasonText.
namespace OpenFailure {

// The whole message naming the file; empty when nothing failed.
QString message(const QString &fileName, const PictureResult::Result &result);

} // namespace OpenFailure
