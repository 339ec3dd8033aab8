#pragma once
#include "formats/picture_result.h"

#include <QString>

// The message that tells why a picture did not open, in the user's language. The picture
// readers stay free of the program's texts and give their reasons in English; each reason they
// give is looked up here by its English form, with the values it holds carried over, and one
// that has no localised text (the system's or Qt's own words) is shown as it came.
namespace OpenFailure {

// The reason alone, localised.
QString reason(const QString &readerReason);

// The whole message naming the file; empty when nothing failed.
QString message(const QString &fileName, const PictureResult::Result &result);

} // namespace OpenFailure
