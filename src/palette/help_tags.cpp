/*
 * Remembers a window's tooltips on the first call to apply, then hides, restores or replaces them
 * by control position. The lists names_ and tags_ are filled together once, in control order, and
 * after that are only rewritten in place. A later call either walks every position or, for a named
 * change, searches the names case-insensitively. Unknown names and unexpected tooltips are
 * reported through the platform's plain-message dialog.
 */
#include "palette/help_tags.h"

#include "platform/services.h"
#include "shared/shown_text.h"

#include <QWidget>

namespace {
const QString ErrorLine = QStringLiteral("Error ! Please contact the authors, AffMasqHelpTag :");
}

QString HelpTags::shownText(QString text) { return ShownText::of(std::move(text)); }

void HelpTags::setTag(QWidget &widget, const QString &text) { widget.setToolTip(shownText(text)); }

void HelpTags::apply(const QList<Control> &controls, bool show, const QString &name, const QString &text)
{
    // First call: the recorded names and tags line up with the controls by index, and a null
    // widget records an empty tag.
    if (tags_.isEmpty()) {
        for (const Control &control : controls) {
            names_.append(control.name);
            tags_.append(control.widget ? control.widget->toolTip() : QString());
            if (!show && control.widget)
                control.widget->setToolTip(QString());
        }
        return;
    }

    if (name.isEmpty()) {
        // The window never adds or removes controls after the first call, so position n is
        // the same control; a shorter list (a control gone) is walked only as far as both go.
        const qsizetype count = std::min(controls.size(), tags_.size());
        for (qsizetype n = 0; n < count; ++n) {
            if (QWidget *widget = controls.at(n).widget)
                setTag(*widget, show ? tags_.at(n) : QString());
        }
        return;
    }

    // Linear search in which the first match wins, so with duplicate names only the earliest entry
    // is updated.
    qsizetype n = -1;
    for (qsizetype i = 0; i < names_.size() && n < 0; ++i) {
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            n = i;
    }
    if (n < 0) {
        platform::dialogs().plainMessage(ErrorLine + QLatin1Char('\n') + name + QLatin1Char('\n')
                                         + QStringLiteral("iNbre = -1"));
        return;
    }
    // The stored tag changes even when no widget is found below, so a later restore shows the new
    // text.
    tags_[n] = text;
    // The list passed now may be shorter than the remembered one, and past its end there is no
    // widget to update.
    QWidget *widget = n < controls.size() ? controls.at(n).widget.data() : nullptr;
    if (!widget)
        return;
    // While tags are hidden, the new text is only stored; a widget that still shows a tooltip is
    // reported.
    if (show) {
        setTag(*widget, text);
    } else if (!widget->toolTip().isEmpty()) {
        platform::dialogs().plainMessage(ErrorLine + QLatin1Char('\n') + name
                                         + QStringLiteral("' helptag should be empty '' :") + QLatin1Char('\n')
                                         + QLatin1Char('\'') + widget->toolTip() + QLatin1Char('\''));
    }
}
