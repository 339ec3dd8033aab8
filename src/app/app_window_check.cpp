#include "app/app.h"

#include "shared/fncts_dialogs.h"

#include <QWidget>
#include <algorithm>

namespace {

// The windows the program has made, shown or hidden; menus, tooltips and the like are not
// windows of their own.
QStringList openWindowTitles()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        switch (widget->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Drawer:
        case Qt::Tool: windows.append(widget); break;
        default: break;
        }
    }
    // Qt keeps no front-to-back list: the active window first, then the shown ones, then the
    // hidden ones, each by title so that the message reads the same from one run to the next.
    QWidget *active = QApplication::activeWindow();
    std::stable_sort(windows.begin(), windows.end(), [active](QWidget *a, QWidget *b) {
        const auto rank = [active](QWidget *w) { return w == active ? 0 : w->isVisible() ? 1 : 2; };
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return a->windowTitle() < b->windowTitle();
    });
    QStringList titles;
    for (QWidget *window : windows)
        titles.append(window->windowTitle());
    return titles;
}

} // namespace

QString App::windowCheckMessage(const QStringList &titles)
{
    if (titles.size() <= 1)
        return {};
    QString message = QStringLiteral("Error ! Please contact the authors, PrefsCharger, Windows launched before read "
                                     "AffHelpTag !\n \n%1 windows :")
                          .arg(titles.size());
    for (const QString &title : titles)
        message += QStringLiteral("\n \u2022 '") + title + QLatin1Char('\'');
    return message;
}

// The preferences reader calls this right after it reads the help-tag setting: a window made
// before then would keep help tags that ignore the setting.
void App::CtrlOuvFenetres()
{
    const QString message = windowCheckMessage(openWindowTitles());
    if (!message.isEmpty())
        Fncts::PlainMessage(message);
}
