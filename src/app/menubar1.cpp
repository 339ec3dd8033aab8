/*
 * Builds the four menus once, each from a table of item designs, and keeps every action in items_
 * so that any item can be found by name. attachTo gives each window a bar of its own whose QMenus
 * hold these same QActions, so one action's state shows in every window. Command items start
 * disabled, and enablingNeeded is emitted whenever a menu is about to open and on Ctrl key
 * presses, so that its receivers can set their state. The standard editing items instead follow
 * the focused widget: they are enabled from its slots and they call those slots by name. An
 * application-wide event filter, installed by the constructor and removed by the destructor, lets
 * an enabled command's shortcut win over the focused widget.
 */
#include "app/menubar1.h"

#include "shared/localisation.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// Decides how buildMenu wires an item: Command starts disabled and joins commandItems_, Standard
// forwards to the focused widget, Quit emits quitRequested, and Separator only gets its name.
enum class Kind { Command, Standard, Separator, Quit };

// Marks the bar that attachTo made, so that a second call for the same window finds it among the
// window's direct children.
const QString kBarName = QStringLiteral("MenuBar1");

// The separator gets a name so that item() can find it, and it has an owner so that it is deleted
// with that owner.
QAction *makeSeparator(QObject *owner, const QString &name)
{
    auto *action = new QAction(owner);
    action->setObjectName(name);
    action->setSeparator(true);
    return action;
}

} // namespace

// One row of a menu's table; rows that give no role keep NoRole.
struct MenuBar1::ItemDesign {
    QString name;
    Kind kind;
    QString text;
    QString shortcut;
    QAction::MenuRole role = QAction::NoRole;
};

// Without a QApplication no filter is installed, and the command shortcuts then get no priority
// over widgets.
MenuBar1::MenuBar1(QObject *parent) : QObject(parent)
{
    // Each builder fills a fixed slot of menus_, but it appends to items_, so this order of calls
    // is the order of allItems().
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    if (qApp)
        qApp->installEventFilter(this);
}

// The model menus are deleted by menus_, and the actions are deleted as children of this object.
MenuBar1::~MenuBar1()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

// File menu. Linux has no application menu: the preferences and quit items live here.
void MenuBar1::Untitled0()
{
    buildMenu(0, QStringLiteral("FichMenu"), Localisation::Menu_Fichier(),
              {
                  {QStringLiteral("FichChoixLoupe"), Kind::Command, Localisation::Menu_FichChLoupe(),
                   QStringLiteral("Cmd+O")},
                  {QStringLiteral("FichWinKey"), Kind::Command, Localisation::Menu_WinKey(), QStringLiteral("Cmd+K")},
                  {QStringLiteral("ApplePrefs"), Kind::Command, Localisation::Menu_Preferences(), QString(),
                   QAction::PreferencesRole},
                  {QStringLiteral("UntitledSeparator0"), Kind::Separator, {}, {}},
                  {QStringLiteral("FichierQuitter"), Kind::Quit, QStringLiteral("Quitter"), QStringLiteral("Cmd+Cmd+Q"),
                   QAction::QuitRole},
              });
}

// Edit menu. Its separator is left last once the application-menu items have gone to the
// Help menu; the menu collapses it.
void MenuBar1::Untitled1()
{
    // Cut, Copy, Paste and Select All are Standard items, enabled by refreshStandardItems; Clear
    // is a command like any other.
    buildMenu(1, QStringLiteral("EditMenu"), Localisation::Menu_Edit(),
              {
                  {QStringLiteral("EditCut"), Kind::Standard, Localisation::Menu_EditCut(), QStringLiteral("Cmd+X")},
                  {QStringLiteral("EditCopy"), Kind::Standard, Localisation::Menu_EditCopy(), QStringLiteral("Cmd+C")},
                  {QStringLiteral("EditPaste"), Kind::Standard, Localisation::Menu_EditPaste(), QStringLiteral("Cmd+V")},
                  {QStringLiteral("EditClear"), Kind::Command, Localisation::Menu_EditClear(), QString()},
                  {QStringLiteral("EditSelectAll"), Kind::Standard, Localisation::Menu_EditSelectAll(),
                   QStringLiteral("Cmd+A")},
                  {QStringLiteral("UntitledSeparator4"), Kind::Separator, {}, {}},
              });
}

void MenuBar1::Untitled2()
{
    // Cmd+Z here is a capture command, not undo: while it is enabled the event filter lets it beat
    // a text field's own Ctrl+Z.
    buildMenu(
        2, QStringLiteral("CaptMenu"), Localisation::Menu_Capt(),
        {
            {QStringLiteral("CaptSelect"), Kind::Command, Localisation::Menu_CaptSelect(), QStringLiteral("Cmd+Shift+A")},
            {QStringLiteral("CaptFenetr"), Kind::Command, Localisation::Menu_CaptFenetr(), QStringLiteral("Cmd+Shift+W")},
            {QStringLiteral("CaptWinTransp"), Kind::Command, Localisation::Menu_CaptWinTransp(),
             QStringLiteral("Cmd+Shift+V")},
            {QStringLiteral("CaptTtEcr"), Kind::Command, Localisation::Menu_CaptTtEcr(), QStringLiteral("Cmd+Z")},
            {QStringLiteral("CaptTtEcrDiff"), Kind::Command, Localisation::Menu_CaptTtEcrDiff(),
             QStringLiteral("Cmd+Shift+Z")},
            {QStringLiteral("UntitledSeparator1"), Kind::Separator, {}, {}},
            {QStringLiteral("CaptChoiFich"), Kind::Command, Localisation::Menu_CaptChoiFich(),
             QStringLiteral("Cmd+Shift+I")},
            {QStringLiteral("UntitledSeparator2"), Kind::Separator, {}, {}},
            {QStringLiteral("CaptEnreg"), Kind::Command, Localisation::Menu_CaptEnreg(), QStringLiteral("Cmd+S")},
            {QStringLiteral("CaptEnregSs"), Kind::Command, Localisation::Menu_CaptEnregSs(), QStringLiteral("Cmd+Shift+S")},
            {QStringLiteral("UntitledSeparator3"), Kind::Separator, {}, {}},
            {QStringLiteral("WinCapt1erPlan"), Kind::Command, Localisation::Menu_WinCapt1erPlan(), QString()},
            {QStringLiteral("WinCaptMasque"), Kind::Command, Localisation::Btn_Fermer(), QStringLiteral("Cmd+W")},
        });
}

// Help menu, with the items that an application menu would hold elsewhere.
void MenuBar1::Untitled3()
{
    buildMenu(3, QStringLiteral("AideMenu"), Localisation::Menu_Aide(),
              {
                  {QStringLiteral("AideAide"), Kind::Command, Localisation::Menu_AideAide(), QStringLiteral("Cmd+?")},
                  {QStringLiteral("UntitledSeparator"), Kind::Separator, {}, {}},
                  {QStringLiteral("AppleVMaJ"), Kind::Command, Localisation::Menu_AppleVMaJ(), QString()},
                  {QStringLiteral("AppleDon"), Kind::Command, Localisation::Btn_FaireDon(), QString()},
                  {QStringLiteral("AppleApropos"), Kind::Command, Localisation::Menu_AppleApropos(), QString(),
                   QAction::AboutRole},
              });
}

// The menu's own action is appended before its items, so allItems() lists each menu and then its
// items; index must be below 4.
void MenuBar1::buildMenu(std::size_t index, const QString &name, const QString &title, const std::vector<ItemDesign> &items)
{
    // The model menu has no parent widget, so this unique_ptr is what deletes it.
    auto menu = std::make_unique<QMenu>(title);
    menu->setObjectName(name);
    menu->setSeparatorsCollapsible(true);
    // Giving the menu's action the menu's name is what lets item("EditMenu") and the like return
    // it.
    menu->menuAction()->setObjectName(name);
    items_.append(menu->menuAction());
    // Signal-to-signal: opening the model menu asks the receivers to update the commands' state.
    connect(menu.get(), &QMenu::aboutToShow, this, &MenuBar1::enablingNeeded);

    for (const ItemDesign &design : items) {
        QAction *action = nullptr;
        if (design.kind == Kind::Separator) {
            action = makeSeparator(this, design.name);
        } else {
            // Item texts are the system's own: a "&" in a translation is shown, not a mnemonic.
            QString text = design.text;
            // The copy is needed because design is const; "A & B" becomes "A && B", which the menu
            // shows as "A & B".
            action = new QAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")), this);
            action->setObjectName(design.name);
            action->setMenuRole(design.role);
            action->setShortcut(shortcutFromText(design.shortcut));
            // This applies to every item that has a shortcut, the standard items and Quit
            // included, not only to commands.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        switch (design.kind) {
        case Kind::Command:
            // Enabled only by the application's enabling rule, never by default.
            action->setEnabled(false);
            // Only the actions in commandItems_ are scanned by isEnabledCommandKey, so only
            // commands take keys away from the focused widget.
            commandItems_.append(action);
            break;
        case Kind::Standard:
            // The name is captured by value; the final else serves EditSelectAll, the only other
            // Standard item in the tables.
            connect(action, &QAction::triggered, this, [this, name = design.name] {
                if (name == QLatin1String("EditCut"))
                    editStandard("cut()");
                else if (name == QLatin1String("EditCopy"))
                    editStandard("copy()");
                else if (name == QLatin1String("EditPaste"))
                    editStandard("paste()");
                else
                    editStandard("selectAll()");
            });
            break;
        case Kind::Quit: connect(action, &QAction::triggered, this, &MenuBar1::quitRequested); break;
        case Kind::Separator: break;
        }
        menu->addAction(action);
        items_.append(action);
    }
    // Connected after enablingNeeded, so when the Edit menu opens the command update runs first
    // and the standard items are refreshed second.
    if (index == 1)
        connect(menu.get(), &QMenu::aboutToShow, this, &MenuBar1::refreshStandardItems);
    menus_[index] = std::move(menu);
}

// Slots 0 to 3 in bar order: File, Edit, Capture, Help.
QList<QMenu *> MenuBar1::menus() const { return {menus_[0].get(), menus_[1].get(), menus_[2].get(), menus_[3].get()}; }

// A linear scan by object name in which the first match wins; each typed getter in the header pays
// for one scan.
QAction *MenuBar1::item(const QString &name) const
{
    for (QAction *action : items_)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

QList<QAction *> MenuBar1::allItems() const { return items_; }

// "Cmd+Shift+A" splits into Cmd, Shift and A, sets both flags and builds "Ctrl+Shift+A"; "Cmd+?"
// builds "Ctrl+?".
QKeySequence MenuBar1::shortcutFromText(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QStringList tokens = text.split(QLatin1Char('+'));
    // "Cmd+?" splits into "Cmd" and "?"; a key that is itself "+" would leave an empty last token.
    const QString key = tokens.last().isEmpty() ? QStringLiteral("+") : tokens.last();
    bool ctrl = false;
    bool shift = false;
    // The last token is the key and is never read as a modifier; any token other than Cmd or Shift
    // before it is ignored.
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i] == QLatin1String("Cmd"))
            ctrl = true;
        else if (tokens[i] == QLatin1String("Shift"))
            shift = true;
    }
    QString portable;
    if (ctrl)
        portable += QStringLiteral("Ctrl+");
    if (shift)
        portable += QStringLiteral("Shift+");
    portable += key;
    // PortableText makes "Ctrl" and "Shift" be read as Qt's fixed English names, whatever the
    // locale.
    return QKeySequence(portable, QKeySequence::PortableText);
}

void MenuBar1::refreshStandardItems()
{
    QWidget *focus = QApplication::focusWidget();
    // A capability is judged by the focused widget's meta-object having that slot; with no focus
    // widget every check is false.
    const auto has = [focus](const char *signature) { return focus && focus->metaObject()->indexOfMethod(signature) >= 0; };
    const bool text = has("copy()");
    // The && stops before focus is read when there is no focus; a widget that has no readOnly
    // property yields false and so counts as editable.
    const bool editable = text && !focus->property("readOnly").toBool();
    // For a read-only QTextEdit, Copy and Select All are enabled while Cut and Paste are disabled.
    EditCut()->setEnabled(editable && has("cut()"));
    EditCopy()->setEnabled(text);
    EditPaste()->setEnabled(editable && has("paste()"));
    EditSelectAll()->setEnabled(has("selectAll()"));
}

void MenuBar1::editStandard(const char *slot)
{
    QWidget *focus = QApplication::focusWidget();
    // The check is made again when the item is triggered, because the focus may have moved since
    // the menu was refreshed.
    if (!focus || focus->metaObject()->indexOfMethod(slot) < 0)
        return;
    QByteArray method(slot);
    method.chop(2); // "copy()" -> "copy"
    // invokeMethod takes the bare method name, so the "()" is removed first.
    QMetaObject::invokeMethod(focus, method.constData());
}

QMenuBar *MenuBar1::attachTo(QWidget &window)
{
    // A bar made earlier for this window is returned as it is, and nothing is added to it.
    if (auto *existing = window.findChild<QMenuBar *>(kBarName, Qt::FindDirectChildrenOnly))
        return existing;
    auto *bar = new QMenuBar(&window);
    bar->setObjectName(kBarName);
    // Menus of the window's own, holding the shared items: a QMenu shows under one bar only.
    for (const QMenu *model : menus()) {
        // The new menu is owned by the bar; model->actions() brings the separators too, so the
        // layout matches the model's.
        auto *menu = bar->addMenu(model->title());
        menu->setObjectName(model->objectName());
        menu->setSeparatorsCollapsible(true);
        menu->addActions(model->actions());
        // Opening a window's menu triggers the same updates as opening a model menu would.
        connect(menu, &QMenu::aboutToShow, this, &MenuBar1::enablingNeeded);
        if (model == EditMenu())
            connect(menu, &QMenu::aboutToShow, this, &MenuBar1::refreshStandardItems);
    }
    if (auto *main = qobject_cast<QMainWindow *>(&window))
        main->setMenuBar(bar);
    else if (QLayout *layout = window.layout())
        layout->setMenuBar(bar);
    else {
        // A window with neither a main-window bar nor a layout gets the bar set once at its top,
        // at its full width and its size hint's height.
        bar->setGeometry(0, 0, window.width(), bar->sizeHint().height());
        bar->show();
    }
    return bar;
}

bool MenuBar1::isEnabledCommandKey(const QKeySequence &keys) const
{
    // Disabled commands are skipped, so their keys fall through to the focused widget; only an
    // ExactMatch counts.
    for (const QAction *action : commandItems_)
        if (action->isEnabled() && action->shortcut().matches(keys) == QKeySequence::ExactMatch)
            return true;
    return false;
}

bool MenuBar1::eventFilter(QObject *watched, QEvent *event)
{
    // Before Qt matches a key against the shortcuts it lets the focused widget claim the key
    // (a text field claims Ctrl+Z, Ctrl+A, Ctrl+K...). The commands' shortcuts come first, as
    // the menu bar's do elsewhere, but only while their item is enabled, which is brought up to
    // date here because the busy flag changes without telling anyone.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Every command shortcut in the tables includes Cmd, which becomes Ctrl, so no key without
        // Control can match one.
        if (key->modifiers().testFlag(Qt::ControlModifier)) {
            emit enablingNeeded();
            // Returning true keeps the override event from the focused widget, which then cannot
            // claim the key, and the shortcut is matched instead.
            if (isEnabledCommandKey(QKeySequence(key->keyCombination())))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
