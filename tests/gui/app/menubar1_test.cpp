// The menu bar on its own: items, texts, shortcuts and the bars of the windows.
#include "gui_test_main.h"
#include "app/menubar1.h"
#include "shared/localisation.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// Gathers the menu titles in the order bar.menus() returns them, so the French and the English
// bars can be compared as whole lists.
QStringList titlesOf(const MenuBar1 &bar)
{
    QStringList titles;
    for (QMenu *menu : bar.menus())
        titles << menu->title();
    return titles;
}

} // namespace

// Tests MenuBar1 without the application around it; the one English bar is built the first time it
// is asked for and then kept for every later test and row.
class MenuBar1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<MenuBar1> english;

    // A bar built while the English table is installed: every text is looked up once, as the bar
    // is built.
    MenuBar1 &englishBar()
    {
        // The table is installed only while the bar is being built and removed right after, so
        // only that construction sees English and every other bar in this file is built with no
        // translation.
        if (!english) {
            QTranslator table;
            // A missing table stops the whole run rather than one test, since every English row
            // would fail on it.
            if (!Localisation::loadTable(table, QLocale(QLocale::English, QLocale::UnitedKingdom)))
                qFatal("the bundled English table is missing");
            QCoreApplication::installTranslator(&table);
            english = std::make_unique<MenuBar1>();
            QCoreApplication::removeTranslator(&table);
        }
        return *english;
    }

private slots:
    void barHoldsTheFourMenusInOrder();
    void itemsTextsAndShortcuts_data();
    void itemsTextsAndShortcuts();
    void itemsInEnglish_data();
    void itemsInEnglish();
    void onlyTheEighteenCommandsStartDisabled();
    void everyShortcutIsAnApplicationShortcutAndUnique();
    void shortcutTexts_data();
    void shortcutTexts();
    void windowsShareTheSameItems();
    void menusAskForEnablingBeforeShowing();
    void quitItemAsksForTheQuit();
    void standardItemsActOnTheFocusedTextWidget();
};

void MenuBar1Test::barHoldsTheFourMenusInOrder()
{
    MenuBar1 bar;
    QStringList names;
    for (QMenu *menu : bar.menus())
        names << menu->objectName();
    QCOMPARE(names, (QStringList{"FichMenu", "EditMenu", "CaptMenu", "AideMenu"}));
    // Without a translation installed the French texts apply.
    QCOMPARE(titlesOf(bar), (QStringList{"Fichier", "Édition", "Capture", "Aide"}));
    // "Capture" reads the same in both languages, so only the other three titles show that the
    // English table was used.
    QCOMPARE(titlesOf(englishBar()), (QStringList{"File", "Edit", "Capture", "Help"}));
    // 4 menus + 29 items and separators.
    QCOMPARE(bar.allItems().size(), 33);
}

// Each item in its menu's order, with its text in French and in English; the quit item reads
// "Quitter" in every language.
void MenuBar1Test::itemsTextsAndShortcuts_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("separator");

    // The row name is the item's objectName, which the test functions read back through
    // QTest::currentDataTag() to find the item; separator rows carry empty texts and shortcuts.
    const auto row = [](const char *name, const char *menu, const char *french, const char *english, const char *shortcut) {
        QTest::newRow(name) << QString::fromLatin1(menu) << QString::fromUtf8(french) << QString::fromUtf8(english)
                            << QString::fromLatin1(shortcut) << false;
    };
    const auto sep = [](const char *name, const char *menu) {
        QTest::newRow(name) << QString::fromLatin1(menu) << QString() << QString() << QString() << true;
    };
    // The rows must stay in each menu's own order and grouped by menu, because
    // itemsTextsAndShortcuts checks each item's position by counting rows.
    row("FichChoixLoupe", "FichMenu", "Choisir une application…", "Choose an Application…", "Ctrl+O");
    row("FichWinKey", "FichMenu", "Nom Code Touche", "Key Name and Code", "Ctrl+K");
    row("ApplePrefs", "FichMenu", "Préférences…", "Preferences…", "");
    sep("UntitledSeparator0", "FichMenu");
    row("FichierQuitter", "FichMenu", "Quitter", "Quitter", "Ctrl+Q");
    row("EditCut", "EditMenu", "Couper", "Cut", "Ctrl+X");
    row("EditCopy", "EditMenu", "Copier", "Copy", "Ctrl+C");
    row("EditPaste", "EditMenu", "Coller", "Paste", "Ctrl+V");
    row("EditClear", "EditMenu", "Effacer", "Clear", "");
    row("EditSelectAll", "EditMenu", "Tout sélectionner", "Select All", "Ctrl+A");
    sep("UntitledSeparator4", "EditMenu");
    row("CaptSelect", "CaptMenu", "Sélection", "Selection", "Ctrl+Shift+A");
    row("CaptFenetr", "CaptMenu", "Fenêtre", "Window", "Ctrl+Shift+W");
    row("CaptWinTransp", "CaptMenu", "Voile", "Veil", "Ctrl+Shift+V");
    row("CaptTtEcr", "CaptMenu", "Écran", "Screen", "Ctrl+Z");
    row("CaptTtEcrDiff", "CaptMenu", "Écran en différé", "Timed Screen", "Ctrl+Shift+Z");
    sep("UntitledSeparator1", "CaptMenu");
    row("CaptChoiFich", "CaptMenu", "Choisir Fichier…", "Choose File…", "Ctrl+Shift+I");
    sep("UntitledSeparator2", "CaptMenu");
    row("CaptEnreg", "CaptMenu", "Enregistrer…", "Save…", "Ctrl+S");
    row("CaptEnregSs", "CaptMenu", "Enregistrer sous…", "Save As…", "Ctrl+Shift+S");
    sep("UntitledSeparator3", "CaptMenu");
    row("WinCapt1erPlan", "CaptMenu", "Ramener au 1er plan", "Bring to Front", "");
    row("WinCaptMasque", "CaptMenu", "Fermer", "Close", "Ctrl+W");
    row("AideAide", "AideMenu", "Aide Vantrel", "Vantrel Help", "Ctrl+?");
    sep("UntitledSeparator", "AideMenu");
    row("AppleVMaJ", "AideMenu", "Vérifier les mises à jour…", "Check for Updates…", "");
    row("AppleDon", "AideMenu", "Faire un don…", "Make a Donation…", "");
    row("AppleApropos", "AideMenu", "À propos de Vantrel", "About Vantrel", "");
}

void MenuBar1Test::itemsTextsAndShortcuts()
{
    QFETCH(QString, menu);
    QFETCH(QString, french);
    QFETCH(QString, shortcut);
    QFETCH(bool, separator);
    // A single static bar serves all rows, so positions are counted within the same menus from one
    // row to the next.
    static MenuBar1 bar;
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QAction *item = bar.item(name);
    QVERIFY(item);
    QCOMPARE(item->objectName(), name);
    QCOMPARE(item->isSeparator(), separator);
    QCOMPARE(item->text(), french);
    QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
    QVERIFY(item->isVisible());
    // In its menu, and in the menu's place in the building order.
    QMenu *owner = nullptr;
    for (QMenu *m : bar.menus())
        if (m->actions().contains(item))
            owner = m;
    QVERIFY(owner);
    QCOMPARE(owner->objectName(), menu);

    // The order of the data rows is the order of the items in their menus.
    static QString lastMenu;
    static int nextIndex = 0;
    if (menu != lastMenu) {
        lastMenu = menu;
        nextIndex = 0;
    }
    QCOMPARE(owner->actions().indexOf(item), nextIndex++);
}

// Reuses the same table; only its english and shortcut columns are read.
void MenuBar1Test::itemsInEnglish_data() { itemsTextsAndShortcuts_data(); }

void MenuBar1Test::itemsInEnglish()
{
    QFETCH(QString, english);
    QFETCH(QString, shortcut);
    QAction *item = englishBar().item(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(item);
    QCOMPARE(item->text(), english);
    // The keys do not change with the language.
    QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
}

// Both lists are sorted before comparing, so order does not matter; everything else that allItems
// returns, the four menus and the separators included, must start enabled.
void MenuBar1Test::onlyTheEighteenCommandsStartDisabled()
{
    MenuBar1 bar;
    const QStringList commands{"FichChoixLoupe", "FichWinKey",    "EditClear",    "AppleApropos", "AppleVMaJ",
                               "AppleDon",       "ApplePrefs",    "CaptSelect",   "CaptFenetr",   "CaptWinTransp",
                               "CaptTtEcr",      "CaptTtEcrDiff", "CaptChoiFich", "CaptEnreg",    "CaptEnregSs",
                               "WinCapt1erPlan", "WinCaptMasque", "AideAide"};
    QStringList disabled;
    for (QAction *item : bar.allItems())
        if (!item->isEnabled())
            disabled << item->objectName();
    disabled.sort();
    QStringList expected = commands;
    expected.sort();
    QCOMPARE(disabled, expected);
    // Each command has its accessor of the same name.
    QCOMPARE(bar.CaptSelect(), bar.item("CaptSelect"));
    QCOMPARE(bar.WinCaptMasque()->objectName(), QStringLiteral("WinCaptMasque"));
    QCOMPARE(bar.FichierQuitter()->objectName(), QStringLiteral("FichierQuitter"));
    // An unknown name gives a null action.
    QVERIFY(!bar.item("NoSuchItem"));
}

// A shortcut already seen fails with its keys printed; 17 is the number of rows in the items table
// that have a shortcut.
void MenuBar1Test::everyShortcutIsAnApplicationShortcutAndUnique()
{
    MenuBar1 bar;
    QSet<QString> seen;
    for (QAction *item : bar.allItems()) {
        if (item->shortcut().isEmpty())
            continue;
        // The same QActions are shared by every window's bar, and the application context lets
        // their keys work from whichever of the application's windows is active.
        QCOMPARE(item->shortcutContext(), Qt::ApplicationShortcut);
        const QString keys = item->shortcut().toString(QKeySequence::PortableText);
        QVERIFY2(!seen.contains(keys), qPrintable(keys));
        seen.insert(keys);
    }
    // There is no undo item: Ctrl+Z is the screen capture.
    QCOMPARE(seen.size(), 17);
}

// In Qt's portable text "Ctrl" stands for the key macOS labels Command, so each "Cmd" text is
// expected back as "Ctrl"; an empty text gives an empty sequence.
void MenuBar1Test::shortcutTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("portable");
    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("letter") << "Cmd+O"
                            << "Ctrl+O";
    QTest::newRow("shift") << "Cmd+Shift+A"
                           << "Ctrl+Shift+A";
    QTest::newRow("repeated command counts once") << "Cmd+Cmd+Q"
                                                  << "Ctrl+Q";
    QTest::newRow("question mark") << "Cmd+?"
                                   << "Ctrl+?";
}

void MenuBar1Test::shortcutTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, portable);
    QCOMPARE(MenuBar1::shortcutFromText(text).toString(QKeySequence::PortableText), portable);
}

// Covers the three kinds of windows: a QMainWindow, a plain widget with a layout and a bare widget
// with none.
void MenuBar1Test::windowsShareTheSameItems()
{
    MenuBar1 bar;
    QMainWindow main;
    QWidget plain;
    auto *layout = new QVBoxLayout(&plain);
    layout->addWidget(new QLineEdit);
    QWidget bare;

    for (QWidget *window : {static_cast<QWidget *>(&main), &plain, &bare}) {
        QMenuBar *windowBar = bar.attachTo(*window);
        QVERIFY(windowBar);
        QCOMPARE(bar.attachTo(*window), windowBar); // once per window
        const QList<QAction *> menus = windowBar->actions();
        QCOMPARE(menus.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(menus[i]->text(), bar.menus()[i]->title());
            QCOMPARE(menus[i]->menu()->actions(), bar.menus()[i]->actions()); // the very same QActions
        }
    }
    // The bar goes into the window's own menu-bar place: the main window's menuBar() and the
    // layout's menuBar().
    QCOMPARE(main.menuBar(), bar.attachTo(main));
    QCOMPARE(layout->menuBar(), bar.attachTo(plain));

    // A change of state shows over every window at once.
    bar.CaptEnreg()->setEnabled(true);
    // Index 2 is the Capture menu and 8 is CaptEnreg (CaptSelect 0 through CaptTtEcrDiff 4,
    // separator 5, CaptChoiFich 6, separator 7); it starts disabled, so seeing it enabled through
    // another window's bar shows the state is shared.
    QVERIFY(bar.attachTo(bare)->actions()[2]->menu()->actions()[8]->isEnabled());
}

// Emitting aboutToShow by hand stands for opening the menu; both the bar's own Capture menu and
// the copy in an attached window must raise enablingNeeded, once each.
void MenuBar1Test::menusAskForEnablingBeforeShowing()
{
    MenuBar1 bar;
    QWidget window;
    QMenuBar *windowBar = bar.attachTo(window);
    QSignalSpy spy(&bar, &MenuBar1::enablingNeeded);
    emit bar.CaptMenu()->aboutToShow();
    QCOMPARE(spy.count(), 1);
    emit windowBar->actions()[2]->menu()->aboutToShow();
    QCOMPARE(spy.count(), 2);
}

// Triggering the quit item raises quitRequested exactly once.
void MenuBar1Test::quitItemAsksForTheQuit()
{
    MenuBar1 bar;
    QSignalSpy spy(&bar, &MenuBar1::quitRequested);
    bar.FichierQuitter()->trigger();
    QCOMPARE(spy.count(), 1);
}

// The window is shown and activated because focus only lands in an active window, and each
// QTRY_COMPARE waits for it; refreshStandardItems is called after every focus change, as the items
// do not follow focus here by themselves.
void MenuBar1Test::standardItemsActOnTheFocusedTextWidget()
{
    MenuBar1 bar;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(QStringLiteral("hello"));
    auto *area = new QTextEdit;
    area->setReadOnly(true);
    area->setPlainText(QStringLiteral("read only"));
    layout->addWidget(field);
    layout->addWidget(area);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();

    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    bar.refreshStandardItems();
    QVERIFY(bar.EditCut()->isEnabled());
    QVERIFY(bar.EditPaste()->isEnabled());
    bar.EditSelectAll()->trigger();
    QCOMPARE(field->selectedText(), QStringLiteral("hello"));
    // Cut empties the field and Paste must bring "hello" back, so this step relies on the
    // clipboard holding what Cut put there.
    bar.EditCut()->trigger();
    QCOMPARE(field->text(), QString());
    bar.EditPaste()->trigger();
    QCOMPARE(field->text(), QStringLiteral("hello"));

    // A read-only text area can be copied from and selected but not changed, so Cut and Paste go
    // off while Copy and Select All stay on.
    area->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), area);
    bar.refreshStandardItems();
    QVERIFY(!bar.EditCut()->isEnabled());
    QVERIFY(!bar.EditPaste()->isEnabled());
    QVERIFY(bar.EditCopy()->isEnabled());
    QVERIFY(bar.EditSelectAll()->isEnabled());
}

VANTREL_QTEST_MAIN(MenuBar1Test)
#include "menubar1_test.moc"
