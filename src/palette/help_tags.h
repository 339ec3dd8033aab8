#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// The help tags (tooltips) of one window's visual controls, remembered the first time the window
// applies the help-tag preference, so that they can be blanked and put back exactly later.
// Entry n of each list belongs to the n-th visual control, in member order.
class HelpTags {
public:
    struct Control {
        QString name; // a set member's name carries its index: "LabBlockUI0"
        QPointer<QWidget> widget;
    };

    // Applies the preference `show` to the controls, as the window's AffMasqHelpTag routine:
    // - nothing remembered yet: remembers every control's name and tag (the arguments are not
    //   looked at), then blanks the tags when `show` is false;
    // - `name` empty: every control shows its remembered tag, or an empty one when `show` is false;
    // - `name` given: that control's remembered tag becomes `text`, shown at once when `show` is
    //   true; an unknown name, or a non-empty tag met while tags are hidden, is reported.
    void apply(const QList<Control> &controls, bool show, const QString &name, const QString &text);

    bool isFilled() const { return !tags_.isEmpty(); }
    const QStringList &names() const { return names_; }
    const QStringList &tags() const { return tags_; }

    // Sets a tooltip from a stored text: CR line breaks become LF.
    static void setTag(QWidget &widget, const QString &text);
    // A stored text as it is shown (ShownText::of): lines break with LF, keys named as printed here.
    static QString shownText(QString text);

private:
    QStringList names_; // MemRctCtrlNom
    QStringList tags_;  // MemHlpTgTxt
};
