#pragma once
#include <QLabel>
#include <QString>
#include <cstdint>

class QWidget;

// The blocking label that every window carries. Member 0 is placed by the window's layout and
// never shown; when it opens it adds member 1, "LabBlockUI1", the window's overlay. While a
// dialog is a sheet of another window the overlay covers this whole window, so that a click on
// it only beeps.
class LabBlockUI : public QLabel {
    Q_OBJECT
public:
    static inline const QString SetName = QStringLiteral("LabBlockUI");
    static inline const QString OverlayName = QStringLiteral("LabBlockUI1");

    // Member 0, made by the window's layout with its design properties.
    LabBlockUI(std::int64_t index, QWidget *window);
    // A member made at run time: the window's next member, with member 0's design properties.
    explicit LabBlockUI(QWidget *window);

    std::int64_t index() const { return index_; }
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int tabIndex) { tabIndex_ = tabIndex; }

    // Edge locks: a label locked to two opposite edges grows and shrinks with its window.
    bool lockLeft() const { return lockLeft_; }
    bool lockTop() const { return lockTop_; }
    bool lockRight() const { return lockRight_; }
    bool lockBottom() const { return lockBottom_; }
    void setLocks(bool left, bool top, bool right, bool bottom);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyDesignProperties();
    void followWindow(QWidget &window);

    std::int64_t index_ = 0;
    int tabIndex_ = 0;
    bool lockLeft_ = true;
    bool lockTop_ = true;
    bool lockRight_ = false;
    bool lockBottom_ = false;
};

// The window's member with this index, or nil.
LabBlockUI *LabBlockUIMember(const QWidget &window, std::int64_t index);

// The last step of a window's layout: makes member 0 with the window's tab index and opens
// it, which adds the overlay above every control made before. Returns member 0.
LabBlockUI &AddLabBlockUI(QWidget &window, int tabIndex);

// The two handlers that every window binds to its members.
void LabBlockUI_Open(LabBlockUI &member);
bool LabBlockUI_MouseDown(LabBlockUI &member, int x, int y);

namespace Fncts {
// block true: covers every visible window but this one and returns true; returns false and
// changes nothing when the window is nil or hidden. block false: uncovers every visible
// window but this one and returns false.
bool CtrlDsFenetrDiag(QWidget *window, bool block);
} // namespace Fncts
