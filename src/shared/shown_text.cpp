#include "shared/shown_text.h"

#include <QCoreApplication>

namespace ShownText {

QString keyName(Qt::KeyboardModifier modifier)
{
    // The context and the source texts under which Qt translates the modifiers of the
    // shortcuts that it shows in menus, so that both read the same.
    switch (modifier) {
    case Qt::ControlModifier: return QCoreApplication::translate("QShortcut", "Ctrl");
    case Qt::AltModifier: return QCoreApplication::translate("QShortcut", "Alt");
    case Qt::MetaModifier: return QCoreApplication::translate("QShortcut", "Meta");
    case Qt::ShiftModifier: return QCoreApplication::translate("QShortcut", "Shift");
    default: return {};
    }
}

QString lineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString of(QString text)
{
    // Command, Option and Control stand for Ctrl, Alt and Meta here, as in the menu shortcuts.
    text.replace(QChar(0x2318), keyName(Qt::ControlModifier));
    text.replace(QChar(0x2325), keyName(Qt::AltModifier));
    text.replace(QChar(0x2303), keyName(Qt::MetaModifier));
    return lineBreaks(std::move(text));
}

} // namespace ShownText
