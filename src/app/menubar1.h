#pragma once
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The application's one menu bar: File, Edit, Capture and Help, 33 items counting the four
// menus and the six separators. Linux has no global menu bar, so every window that shows menus
// gets its own QMenuBar (attachTo) made of the same QActions: an item's enabled state, text and
// shortcut are therefore the same over every window, and the command shortcuts are application
// shortcuts.
class MenuBar1 : public QObject {
    Q_OBJECT
public:
    explicit MenuBar1(QObject *parent = nullptr);
    ~MenuBar1() override;

    // The four menus, in the order of the bar.
    QMenu *FichMenu() const { return menus_[0].get(); }
    QMenu *EditMenu() const { return menus_[1].get(); }
    QMenu *CaptMenu() const { return menus_[2].get(); }
    QMenu *AideMenu() const { return menus_[3].get(); }
    QList<QMenu *> menus() const;

    // Any item of the bar by its name: a menu's own action, an item or a separator; nullptr
    // for an unknown name.
    QAction *item(const QString &name) const;
    // Every item in the order in which it was built: each menu, then its items.
    QList<QAction *> allItems() const;

    // The application's commands.
    QAction *FichChoixLoupe() const { return item(QStringLiteral("FichChoixLoupe")); }
    QAction *FichWinKey() const { return item(QStringLiteral("FichWinKey")); }
    QAction *EditClear() const { return item(QStringLiteral("EditClear")); }
    QAction *AppleApropos() const { return item(QStringLiteral("AppleApropos")); }
    QAction *AppleVMaJ() const { return item(QStringLiteral("AppleVMaJ")); }
    QAction *AppleDon() const { return item(QStringLiteral("AppleDon")); }
    QAction *ApplePrefs() const { return item(QStringLiteral("ApplePrefs")); }
    QAction *CaptSelect() const { return item(QStringLiteral("CaptSelect")); }
    QAction *CaptFenetr() const { return item(QStringLiteral("CaptFenetr")); }
    QAction *CaptWinTransp() const { return item(QStringLiteral("CaptWinTransp")); }
    QAction *CaptTtEcr() const { return item(QStringLiteral("CaptTtEcr")); }
    QAction *CaptTtEcrDiff() const { return item(QStringLiteral("CaptTtEcrDiff")); }
    QAction *CaptChoiFich() const { return item(QStringLiteral("CaptChoiFich")); }
    QAction *CaptEnreg() const { return item(QStringLiteral("CaptEnreg")); }
    QAction *CaptEnregSs() const { return item(QStringLiteral("CaptEnregSs")); }
    QAction *WinCapt1erPlan() const { return item(QStringLiteral("WinCapt1erPlan")); }
    QAction *WinCaptMasque() const { return item(QStringLiteral("WinCaptMasque")); }
    QAction *AideAide() const { return item(QStringLiteral("AideAide")); }
    // The standard items.
    QAction *EditCut() const { return item(QStringLiteral("EditCut")); }
    QAction *EditCopy() const { return item(QStringLiteral("EditCopy")); }
    QAction *EditPaste() const { return item(QStringLiteral("EditPaste")); }
    QAction *EditSelectAll() const { return item(QStringLiteral("EditSelectAll")); }
    QAction *FichierQuitter() const { return item(QStringLiteral("FichierQuitter")); }

    // Gives the window a menu bar of its own showing these menus: the window's QMainWindow menu
    // bar, else the menu bar of its layout, else a bar laid at its top. Returns the bar, which
    // the window owns; calling it again for the same window returns the bar it already has.
    QMenuBar *attachTo(QWidget &window);

    // "Cmd+Shift+A" -> Ctrl+Shift+A: Command is Ctrl here, and a repeated modifier counts once
    // ("Cmd+Cmd+Q" is Ctrl+Q). Empty text, empty sequence.
    static QKeySequence shortcutFromText(const QString &text);

    // Enables the standard editing items from the focused widget: Copy and Select All for any
    // text widget, Cut and Paste for an editable one.
    void refreshStandardItems();

signals:
    // A menu is about to open or a command shortcut is about to be matched: the commands'
    // enabled state must be brought up to date now.
    void enablingNeeded();
    // The quit item was chosen.
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ItemDesign;
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void buildMenu(std::size_t index, const QString &name, const QString &title, const std::vector<ItemDesign> &items);
    void editStandard(const char *slot);
    bool isEnabledCommandKey(const QKeySequence &keys) const;

    std::unique_ptr<QMenu> menus_[4];
    QList<QAction *> items_;        // every item, menus' actions included, in building order
    QList<QAction *> commandItems_; // the 18 items without automatic enabling
};
