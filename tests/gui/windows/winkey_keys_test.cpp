// The key-code window's read-outs: the name of the key held (from the keyboard's state at that
// moment), the code of the text typed and that text between grey quotes.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "platform/mac_key_codes.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"
#include "windows/key_names.h"
#include "windows/winkey.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {

// The quotes around the typed character must carry exactly this foreground colour;
// verifyQuotesGrey compares each quote's colour against it.
const QColor grey(0xAA, 0xAA, 0xAA);

// Returns the foreground colour of the character at position. It places a cursor one step past
// that character, because charFormat reports the format of the character just before the cursor.
QColor colourAt(const QTextEdit &area, int position)
{
    QTextCursor cursor(area.document());
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat().foreground().color();
}

} // namespace

// Each test opens the key-code window and sets the fake keyboard's keys and modifiers. It then
// sends synthetic events straight to the text area and reads back the three read-outs. cleanup
// resets that state and destroys the window, so every test starts from a newly made window.
class WinKeyKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    // Set once in initTestCase from the installed fake dialogs. Tests read its plain messages to
    // check whether an error was reported.
    FakeDialogs *dialogs = nullptr;

    // Every test goes through here, so the window is shown, and has its start read-outs, before
    // any event reaches it.
    WinKey &openWindow()
    {
        WinKey &key = winKey();
        key.show();
        return key;
    }

    // A key struck on the physical key with this macOS code, as the X server reports it.
    void strike(WinKey &key, int macCode, int qtKey, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // When the macOS code has no X keycode, the event carries 0 as its native scan code.
        const auto scanCode = static_cast<quint32>(platform::xKeycodeForMacKey(macCode).value_or(0));
        // Both press and release go through sendEvent, so they are handled before strike returns
        // and the read-outs can be checked at once. The native virtual key and native modifiers
        // stay 0.
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, scanCode, 0, 0, text);
        QApplication::sendEvent(key.TxtAreaTouch, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, scanCode, 0, 0, text);
        QApplication::sendEvent(key.TxtAreaTouch, &release);
    }

    // Checks, in this order, the key-name label, the code label and the whole plain text of the
    // area, quotes and all.
    void verifyShown(WinKey &key, const QString &name, const QString &code, const QString &area)
    {
        QCOMPARE(key.StTextNomsTouchs->text(), name);
        QCOMPARE(key.StTextCodeAsc->text(), code);
        QCOMPARE(key.TxtAreaTouch->toPlainText(), area);
    }

    void verifyQuotesGrey(const QTextEdit &area)
    {
        // characterCount includes the document's closing paragraph separator, so count − 2 is the
        // index of the closing quote. For example, "'a'" gives a count of 4 and last = 2.
        const int last = area.document()->characterCount() - 2;
        QCOMPARE(colourAt(area, 0), grey);
        // Every character between the quotes must be black. Paragraph separators are skipped, such
        // as the newline in the start state "'\n'".
        for (int i = 1; i < last; ++i)
            if (area.document()->characterAt(i) != QChar::ParagraphSeparator)
                QCOMPARE(colourAt(area, i), QColor(Qt::black));
        QCOMPARE(colourAt(area, last), grey);
        // The mask drops the vertical alignment bits, so only horizontal centring is required.
        QCOMPARE(area.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

private slots:
    // The fake platform exists before any window is made. The stored place 30,60 is where the
    // window opens.
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        app().WKeyL = 30;
        app().WKeyT = 60;
    }

    // The keyboard state is cleared so that no key left down makes the next window open showing
    // "##". Running the deferred deletions destroys the closed window, so the next winKey() makes
    // a fresh one.
    void cleanup()
    {
        fakes->keyboard.keysDown.clear();
        fakes->keyboard.modifiersDown = {};
        if (winKeyExists())
            winKey().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Before any key is struck, the window reads as though Return had been pressed alone. The
    // cursor at position 2 sits after the newline and before the closing quote.
    void startStateIsReturnWithGreyQuotes()
    {
        WinKey &key = openWindow();
        verifyShown(key, QStringLiteral("Enter"), QStringLiteral("13"), QStringLiteral("'\n'"));
        verifyQuotesGrey(*key.TxtAreaTouch);
        QCOMPARE(key.StTextNomsTouchs->toolTip(), Localisation::StTxtNomsTouchs_HT());
        QCOMPARE(key.TxtAreaTouch->textCursor().position(), 2);
    }

    // Each row gives the key the fake keyboard reports as held, the event's Qt key, text and
    // modifiers, and the name and code expected. The name follows the key held and Shift adds a ⇧
    // prefix, while the code follows the text typed.
    void keysAreNamedFromTheKeyboardState_data()
    {
        QTest::addColumn<int>("macCode");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("a") << 0 << int(Qt::Key_A) << "a" << 0 << "a"
                           << "97";
        QTest::newRow("shift a") << 0 << int(Qt::Key_A) << "A" << int(Qt::ShiftModifier) << "\u21E7 a"
                                 << "65";
        QTest::newRow("shift 1") << 18 << int(Qt::Key_Exclam) << "!" << int(Qt::ShiftModifier) << "\u21E7 1"
                                 << "33";
        QTest::newRow("comma") << 43 << int(Qt::Key_Comma) << "," << 0 << ","
                               << "44";
        QTest::newRow("grave") << 50 << int(Qt::Key_QuoteLeft) << "`" << 0 << "`"
                               << "96";
        // The key has no name of its own, so only the Shift sign and a blank are shown.
        QTest::newRow("keypad equals has no name") << 81 << int(Qt::Key_Equal) << "=" << int(Qt::ShiftModifier) << "\u21E7 "
                                                   << "61";
        // With empty text the code is a negative number: here −2302 for Left, and −2251 for the
        // Menu key below.
        QTest::newRow("left arrow types the Mac's arrow") << 123 << int(Qt::Key_Left) << "" << 0 << "Left"
                                                          << "-2302";
        QTest::newRow("tab stays in the window") << 48 << int(Qt::Key_Tab) << "\t" << 0 << "Tab"
                                                 << "9";
        QTest::newRow("keypad enter") << 76 << int(Qt::Key_Enter) << "\r" << 0 << "Keypad Enter"
                                      << "3";
        QTest::newRow("menu key types the Mac's menu key") << 110 << int(Qt::Key_Menu) << "" << 0 << ""
                                                           << "-2251";
        // The name comes from the key held (code 12, named "q"), not from the text. The code is
        // the whole code point 128512, not one UTF-16 unit.
        QTest::newRow("emoji beyond 16 bits") << 12 << int(Qt::Key_unknown) << "\U0001F600" << 0 << "q"
                                              << "128512";
    }

    void keysAreNamedFromTheKeyboardState()
    {
        QFETCH(int, macCode);
        QFETCH(int, qtKey);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, name);
        QFETCH(QString, code);
        WinKey &key = openWindow();
        // Set before the strike, because the window reads the keyboard state at the moment the
        // event arrives.
        fakes->keyboard.keysDown = {macCode};
        fakes->keyboard.modifiersDown = Qt::KeyboardModifiers(modifiers);
        // Counted before the strike so the test can check that a named key does not beep.
        const int beeps = fakes->sound.beeps;
        strike(key, macCode, qtKey, text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(key.StTextNomsTouchs->text(), name);
        QCOMPARE(key.StTextCodeAsc->text(), code);
        // KeyNames' count must be 3: quote, character, quote. So the emoji, two UTF-16 units, has
        // to count as one.
        QCOMPARE(KeyNames::characterCount(key.TxtAreaTouch->toPlainText()), 3);
        // Focus stays in the area, including after Tab. It can only be checked while the window is
        // active.
        QVERIFY(key.TxtAreaTouch->hasFocus() || !key.isActiveWindow());
        verifyQuotesGrey(*key.TxtAreaTouch);
        QCOMPARE(fakes->sound.beeps, beeps);
        QVERIFY(dialogs->plainMessages().isEmpty());
    }

    // The key struck need not be listed as down: with none listed, Return still reads Enter/13.
    // Once another key is held as well, every read-out becomes "##" and exactly one beep sounds.
    void returnAloneAndWithAKeyDown()
    {
        WinKey &key = openWindow();
        fakes->keyboard.keysDown = {};
        strike(key, 36, Qt::Key_Return, QStringLiteral("\r"));
        verifyShown(key, QStringLiteral("Enter"), QStringLiteral("13"), QStringLiteral("'\n'"));

        const int beeps = fakes->sound.beeps;
        fakes->keyboard.keysDown = {0};
        strike(key, 36, Qt::Key_Return, QStringLiteral("\r"));
        verifyShown(key, QStringLiteral("##"), QStringLiteral("##"), QStringLiteral("##"));
        QCOMPARE(fakes->sound.beeps, beeps + 1);
    }

    // Two keys held give "##" and one beep. The next stroke with a single key held brings back the
    // normal read-outs and the grey quotes.
    void twoKeysDownThenTheNextKeyAlone()
    {
        WinKey &key = openWindow();
        const int beeps = fakes->sound.beeps;
        fakes->keyboard.keysDown = {0, 11};
        strike(key, 11, Qt::Key_B, QStringLiteral("b"));
        verifyShown(key, QStringLiteral("##"), QStringLiteral("##"), QStringLiteral("##"));
        QCOMPARE(fakes->sound.beeps, beeps + 1);

        fakes->keyboard.keysDown = {2};
        strike(key, 2, Qt::Key_D, QStringLiteral("d"));
        verifyShown(key, QStringLiteral("d"), QStringLiteral("100"), QStringLiteral("'d'"));
        verifyQuotesGrey(*key.TxtAreaTouch);
    }

    // After "a", a Shift stroke with no other key held leaves the read-outs of "a" in place.
    void aModifierAloneChangesNothing()
    {
        WinKey &key = openWindow();
        fakes->keyboard.keysDown = {0};
        strike(key, 0, Qt::Key_A, QStringLiteral("a"));
        fakes->keyboard.keysDown = {};
        fakes->keyboard.modifiersDown = Qt::ShiftModifier;
        strike(key, 56, Qt::Key_Shift, QString(), Qt::ShiftModifier);
        verifyShown(key, QStringLiteral("a"), QStringLiteral("97"), QStringLiteral("'a'"));
    }

    // What an input method hands over (a dead key then a letter) is shown as typed keys, one
    // character after the other, and never goes into the text area itself.
    void charactersFromTheInputMethodAreShownAsKeys()
    {
        WinKey &key = openWindow();
        fakes->keyboard.keysDown = {14};
        // A pre-edit string alone changes nothing: the start read-outs remain.
        QInputMethodEvent preedit(QStringLiteral("^"), {});
        QApplication::sendEvent(key.TxtAreaTouch, &preedit);
        verifyShown(key, QStringLiteral("Enter"), QStringLiteral("13"), QStringLiteral("'\n'"));

        // Committed text is read like a stroke: the name comes from the key held (14) and the code
        // from the character, so ê gives 234.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("\u00EA"));
        QApplication::sendEvent(key.TxtAreaTouch, &composed);
        verifyShown(key, QStringLiteral("e"), QStringLiteral("234"), QStringLiteral("'\u00EA'"));
        verifyQuotesGrey(*key.TxtAreaTouch);

        fakes->keyboard.keysDown = {};
        // With two characters committed, each one is taken in turn and only the last stays. With
        // no key held, the name is empty. No error is reported, unlike a two-character text passed
        // to TxtAreaTouch_KeyDown.
        QInputMethodEvent two;
        two.setCommitString(QStringLiteral("^q"));
        QApplication::sendEvent(key.TxtAreaTouch, &two);
        verifyShown(key, QString(), QStringLiteral("113"), QStringLiteral("'q'"));
        QVERIFY(dialogs->plainMessages().isEmpty());
    }

    // Keys without Ctrl are claimed by the area before any shortcut or the menu bar sees them;
    // with Ctrl they stay free for the commands' shortcuts.
    void onlyCtrlKeysAreLeftToTheShortcuts()
    {
        // A ShortcutOverride that the area accepts is kept from the shortcuts. Alt, Escape and F10
        // are claimed, and Ctrl combinations, with or without Shift, are not.
        WinKey &key = openWindow();
        struct Case {
            int qtKey;
            Qt::KeyboardModifiers modifiers;
            bool claimed;
        };
        for (const Case &c : {Case{Qt::Key_Alt, Qt::AltModifier, true}, Case{Qt::Key_F, Qt::AltModifier, true},
                              Case{Qt::Key_Escape, Qt::NoModifier, true}, Case{Qt::Key_F10, Qt::NoModifier, true},
                              Case{Qt::Key_K, Qt::ControlModifier, false},
                              Case{Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier, false}}) {
            QKeyEvent override(QEvent::ShortcutOverride, c.qtKey, c.modifiers);
            // Key events start out accepted, so the flag is cleared first. Its value afterwards
            // then reflects only the area's choice.
            override.ignore();
            QApplication::sendEvent(key.TxtAreaTouch, &override);
            QCOMPARE(override.isAccepted(), c.claimed);
        }
    }

    // Neither a right click nor the Menu key offers the text area's own menu.
    void noContextMenu_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("right click") << int(QContextMenuEvent::Mouse);
        QTest::newRow("menu key") << int(QContextMenuEvent::Keyboard);
    }

    void noContextMenu()
    {
        QFETCH(int, reason);
        WinKey &key = openWindow();
        // A menu may pop up and return, or run an event loop of its own until it closes: it is
        // looked for in both places, and closed.
        QPointer<QWidget> popup;
        // Keeps the first popup it finds and closes it. It is called both from inside a nested
        // loop and after sendEvent returns.
        const auto lookForMenu = [&popup] {
            if (!popup)
                popup = QApplication::activePopupWidget();
            if (popup)
                popup->close();
        };
        QTimer nestedLoop; // stopped with the test, whether or not it fired
        nestedLoop.setSingleShot(true);
        connect(&nestedLoop, &QTimer::timeout, lookForMenu);
        // A zero-delay timeout can only fire while an event loop runs. During sendEvent, that loop
        // can only be one started by a menu of its own.
        nestedLoop.start(0);
        const QPoint at = key.TxtAreaTouch->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Reason(reason), at, key.TxtAreaTouch->mapToGlobal(at));
        // The text area takes context-menu events on its viewport, not on the area widget itself.
        QApplication::sendEvent(key.TxtAreaTouch->viewport(), &menu);
        const bool seen = QApplication::activePopupWidget() != nullptr;
        // Closes any menu still open before the verdict, so none outlives the test.
        lookForMenu();
        QVERIFY2(!seen, "a menu opened");
    }

    // A two-character text given straight to the key handler is still accepted (true). Exactly one
    // error message is added. Len(Touch) is 4 because it counts the quotes in 'xy'. The code 120
    // is that of the first character, x, and the name is empty.
    void aTextOfTwoCharactersIsReportedAndShown()
    {
        WinKey &key = openWindow();
        const qsizetype before = dialogs->plainMessages().size();
        QVERIFY(key.TxtAreaTouch_KeyDown(QStringLiteral("xy")));
        const QStringList messages = dialogs->plainMessages();
        QCOMPARE(messages.size(), before + 1);
        QCOMPARE(messages.last(),
                 QStringLiteral("Error ! Please contact the authors.\nAffichTouch\nTouch = 'xy'\nLen(Touch) = 4"));
        verifyShown(key, QString(), QStringLiteral("120"), QStringLiteral("'xy'"));
        verifyQuotesGrey(*key.TxtAreaTouch);
    }

    void openedWhileAKeyIsDown()
    {
        // A key other than a modifier is already down when the window opens, so the opening
        // read-outs are "##" with one beep.
        fakes->keyboard.keysDown = {40};
        fakes->keyboard.modifiersDown = Qt::ControlModifier;
        const int beeps = fakes->sound.beeps;
        WinKey &key = openWindow();
        verifyShown(key, QStringLiteral("##"), QStringLiteral("##"), QStringLiteral("##"));
        QCOMPARE(fakes->sound.beeps, beeps + 1);
    }

    // With only Ctrl held, the modifier's name comes before the start key's name: "Ctrl Enter".
    void openedWithOnlyCommandDown()
    {
        fakes->keyboard.modifiersDown = Qt::ControlModifier;
        WinKey &key = openWindow();
        verifyShown(key, QStringLiteral("Ctrl Enter"), QStringLiteral("13"), QStringLiteral("'\n'"));
    }

    void theKeyCommandClosesAndReopensWhereItWas()
    {
        interfaceFreeAfresh();
        app().WKeyAff = false;
        // The command toggles the window. The first call makes it and sets WKeyAff.
        App::instance().FichWinKey_Action();
        QVERIFY(winKeyExists());
        QVERIFY(app().WKeyAff);
        WinKey &key = winKey();
        key.setGeometry(QRect(QPoint(77, 88), key.size()));
        // The second call closes it, clears WKeyAff and stores its top-left, 77,88, in
        // WKeyL/WKeyT.
        App::instance().FichWinKey_Action();
        QVERIFY(!app().WKeyAff);
        QVERIFY(!winKeyExists());
        QCOMPARE(app().WKeyL, std::int16_t{77});
        QCOMPARE(app().WKeyT, std::int16_t{88});
        // Runs the closed window's pending deletion, so the third call makes a new window that
        // opens at the stored place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::instance().FichWinKey_Action();
        QCOMPARE(winKey().geometry().topLeft(), QPoint(77, 88));
    }
};

VANTREL_APP_TEST_MAIN(WinKeyKeysTest)
#include "winkey_keys_test.moc"
