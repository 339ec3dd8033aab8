#pragma once
#include "formats/reason.h"

#include <QString>

// A reason put into words, in the user's language: the one place where the readers' and
// writers' reasons become text, for the program's messages and for its lines on standard error.
namespace ReasonText {

// The reason's text with its values in place; empty for no reason.
QString text(const Reason &reason);

// The text's pieces between its markers ("¿%"), joined by the values in order.
QString filled(const QString &text, const QStringList &values);

} // namespace ReasonText
