#include "shared/button_press_kept.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QGuiApplication>

namespace ButtonPressKept {
namespace {

class Keeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the end of the window's activation while the button is still held: a focus taken
        // by the keyboard or by another widget of the window ends the press as it should.
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason
            && QGuiApplication::mouseButtons() != Qt::NoButton)
            if (const auto *button = qobject_cast<QAbstractButton *>(watched); button && button->isDown())
                return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepAcrossDeactivation(QCoreApplication &application) { application.installEventFilter(new Keeper(&application)); }

} // namespace ButtonPressKept
