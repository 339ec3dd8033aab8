// The dialog routines against the scripted dialogs: results, texts, the busy flag, the cursor,
// the sheet decision and the starting folder.
#include "gui_test_main.h"
#include "busy_support.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_flags.h"

#include "fake_dialogs.h"
#include "fake_platform.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <stdexcept>

namespace {

// Wraps MyDialogBox with a fixed message and explanation and icon 0, so each slot varies only the
// captions and the parent; the value returned is whatever button number the scripted dialog
// reports.
std::int16_t ask(const QString &action, const QString &cancel = {}, const QString &alternate = {},
                 QWidget *parent = nullptr)
{
    return Fncts::MyDialogBox(QStringLiteral("Message"), QStringLiteral("Explanation"), action, cancel, alternate, 0,
                              parent);
}

} // namespace

// Each slot queues the answers FakeDialogs will give, calls the routines, then reads back the
// recorded requests in call order; cleanup then checks that every queued answer was taken and that
// no override cursor is left behind.
class DialogsRoutinesTest : public QObject {
    Q_OBJECT

private:
    // Its folders.documentsPath is where the routines start when they are given no item, as the
    // empty FileRef case in startingFolder shows.
    FakePlatform platform;
    // Points at the fake that init installs afresh for each slot, so the request indexes a slot
    // reads count only that slot's dialogs.
    FakeDialogs *dialogs = nullptr;
    // Holds the Documents folder and the files that startingFolder and chosenItemAndFilter create,
    // for as long as the test object lives.
    QTemporaryDir temp;

private slots:
    void init()
    {
        dialogs = &FakeDialogs::install();
        // Each slot starts with the interface free, which the "free" row of
        // busyFlagAndCursorWhileUp and the final checks of the nested and failing slots rely on.
        interfaceFreeAfresh();
        // Only the path is set here; startingFolder creates the folder when it needs it to exist.
        platform.folders.documentsPath = temp.filePath(QStringLiteral("Documents"));
    }

    void cleanup()
    {
        // An answer still queued means a routine showed fewer dialogs than the slot scripted.
        QCOMPARE(dialogs->unusedAnswers(), 0);
        // A cursor still overridden means a routine left its arrow cursor in place after the
        // dialog closed.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Buttons are numbered 1 for action, 2 for cancel and 3 for alternate, and 0 means closed some
    // other way; the routine hands the number back unchanged, and the two rows with empty captions
    // ask for a dialog that has only the action button.
    void resultByButton_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("alternate");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("expected");
        QTest::newRow("action") << "Cancel"
                                << "Other" << 1 << 1;
        QTest::newRow("cancel") << "Cancel"
                                << "Other" << 2 << 2;
        QTest::newRow("alternate") << "Cancel"
                                   << "Other" << 3 << 3;
        QTest::newRow("closed otherwise") << "Cancel"
                                          << "Other" << 0 << 0;
        QTest::newRow("only action, action") << ""
                                             << "" << 1 << 1;
        QTest::newRow("only action, closed") << ""
                                             << "" << 0 << 0;
    }

    void resultByButton()
    {
        QFETCH(QString, cancel);
        QFETCH(QString, alternate);
        QFETCH(int, pressed);
        QFETCH(int, expected);
        dialogs->answerButton(pressed);
        QCOMPARE(ask(QStringLiteral("Ok"), cancel, alternate), expected);
        // The last request is the dialog just shown; its title must be empty, and no plain message
        // may appear because the action caption is not empty.
        const platform::MessageRequest &asked = dialogs->requests().constLast().message;
        QCOMPARE(asked.actionCaption, QStringLiteral("Ok"));
        QCOMPARE(asked.cancelCaption, cancel);
        QCOMPARE(asked.alternateCaption, alternate);
        QCOMPARE(asked.title, QString());
        QVERIFY(dialogs->plainMessages().isEmpty());
    }

    void textsShown()
    {
        // answerButton returns the fake, so answers chain; this queues one answer for each of the
        // two calls below.
        dialogs->answerButton(1).answerButton(1);
        // An empty message is shown as a single blank, while an empty explanation stays empty; the
        // icon number 1 is passed through as given.
        Fncts::MyDialogBox(QString(), QString(), QStringLiteral("Ok"), {}, {}, 1, nullptr);
        const auto first = dialogs->requests().constLast().message;
        QCOMPARE(first.message, QStringLiteral(" "));
        QCOMPARE(first.explanation, QString());
        QCOMPARE(first.icon, 1);

        // Stored texts may break their lines with CR; shown, they break with LF.
        Fncts::MyDialogBox(QStringLiteral("a\rb"), QStringLiteral("c\r\nd"), QStringLiteral("Ok"), {}, {}, 0, nullptr);
        const auto second = dialogs->requests().constLast().message;
        QCOMPARE(second.message, QStringLiteral("a\nb"));
        QCOMPARE(second.explanation, QStringLiteral("c\nd"));
    }

    // With an empty action caption the routine first shows a plain error message naming the call,
    // then still shows the dialog; one button answer is enough because the plain message takes
    // none, so requests[0] is the plain message and requests[1] is the dialog.
    void emptyActionCaptionIsReportedThenShown()
    {
        dialogs->answerButton(1);
        QCOMPARE(ask(QString()), std::int16_t(1));
        QCOMPARE(dialogs->requests().size(), 2);
        QCOMPARE(dialogs->requests()[0].kind, FakeDialogs::Kind::Plain);
        QCOMPARE(dialogs->requests()[0].text,
                 QStringLiteral("Error !\nPlease contact the authors.\nMy DialogBox, BtnAct = ''"));
        QCOMPARE(dialogs->requests()[1].message.actionCaption, QString());
    }

    // before is the InterfaceFree() value expected once the routines return; the "already busy"
    // row holds a BusyScope for the whole slot.
    void busyFlagAndCursorWhileUp_data()
    {
        QTest::addColumn<bool>("before");
        QTest::newRow("free") << true;
        QTest::newRow("already busy") << false;
    }

    void busyFlagAndCursorWhileUp()
    {
        QFETCH(bool, before);
        // Held in an optional so the scope exists only in the busy row, and it lasts past the
        // final check.
        std::optional<Fncts::BusyScope> busy;
        if (!before)
            busy.emplace();
        // The callback runs while the dialog is up, and each dialog shown in this slot must have
        // the arrow override cursor at that moment.
        dialogs->answerButton(1, [](const FakeDialogs::Request &) {
            QVERIFY(QGuiApplication::overrideCursor() != nullptr);
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        });
        // With an empty path the folder dialog returns without a choice.
        dialogs->answerPath(QString());
        ask(QStringLiteral("Ok"));
        Fncts::MyDialogFolder(FileRef(), QStringLiteral("Folder"), nullptr);
        // Each dialog saw the interface busy, whatever its state was before the call.
        for (const auto &request : dialogs->requests())
            QCOMPARE(request.interfaceFree, false);
        // Afterwards the flag is back to its starting value: free again in the "free" row, still
        // busy under the outer scope in the other.
        QCOMPARE(Fncts::InterfaceFree(), before);
    }

    // The inner load dialog opens from the outer dialog's callback; when it returns, the flag and
    // the cursor must still show busy because the outer dialog is still up, and only the outer
    // routine's return frees the interface.
    void nestedDialogsKeepTheOuterValue()
    {
        dialogs->answerButton(2, [](const FakeDialogs::Request &) {
            // A timer's handler opens a second dialog while the first is up.
            QCOMPARE(Fncts::MyDialogLoad(FileRef(), QStringLiteral("Inner"), QString(), nullptr), FileRef());
            QCOMPARE(Fncts::InterfaceFree(), false);
            QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        });
        dialogs->answerPath(QString());
        QCOMPARE(ask(QStringLiteral("Ok"), QStringLiteral("Cancel")), std::int16_t(2));
        // Two requests: the outer message at index 0 and the inner load at index 1.
        QCOMPARE(dialogs->requests().size(), 2);
        QCOMPARE(dialogs->requests()[1].interfaceFree, false);
        QCOMPARE(Fncts::InterfaceFree(), true);
    }

    // An exception thrown from the callback stands for a dialog that fails; the routines let it
    // pass out to the caller yet still restore the flag and the cursor.
    void failingDialogRestoresFlagAndCursor()
    {
        const auto fail = [](const FakeDialogs::Request &) { throw std::runtime_error("dialog failed"); };
        // One throwing answer for ask and one for MyDialogSave.
        dialogs->answerButton(1, fail).answerPath(QStringLiteral("/x"), fail);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ask(QStringLiteral("Ok")));
        QCOMPARE(Fncts::InterfaceFree(), true);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Fncts::MyDialogSave(FileRef(), QStringLiteral("Save"), QString(),
                                                                         QStringLiteral("a.png"), nullptr));
        QCOMPARE(Fncts::InterfaceFree(), true);
    }

    // A parent is passed on only when it is shown; a hidden parent, like no parent, is recorded as
    // nullptr, which gives a free-standing dialog. Answers are queued in call order: button,
    // button, path, button.
    void sheetOnlyOfAVisibleParent()
    {
        QWidget shown;
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QWidget hidden;
        dialogs->answerButton(1).answerButton(1).answerPath(QString()).answerButton(1);
        ask(QStringLiteral("Ok"), {}, {}, &shown);
        ask(QStringLiteral("Ok"), {}, {}, &hidden);
        Fncts::MyDialogLoad(FileRef(), QStringLiteral("Open"), QString(), &shown);
        ask(QStringLiteral("Ok"));
        QCOMPARE(dialogs->requests()[0].parent.data(), &shown);
        QCOMPARE(dialogs->requests()[1].parent.data(), nullptr);
        QCOMPARE(dialogs->requests()[2].parent.data(), &shown);
        QCOMPARE(dialogs->requests()[3].parent.data(), nullptr);
    }

    void startingFolder()
    {
        // Documents must exist on disk for the case with no starting item.
        QVERIFY(QDir().mkpath(platform.folders.documentsPath));
        const QString folder = temp.filePath(QStringLiteral("Captures"));
        QVERIFY(QDir().mkpath(folder));
        // A real file, so the start can be an existing file as well as a folder.
        const QString file = QDir(folder).filePath(QStringLiteral("Capt 1.png"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        // Start item, the initial folder expected for all three dialogs, and the name the save
        // dialog is expected to suggest.
        struct Case {
            FileRef start;
            QString folder;
            QString suggested;
        };
        // A folder starts in itself with the given name suggested; a file, existing or not, starts
        // in its folder with its own name suggested; no item starts in Documents; the root starts
        // in itself.
        const Case cases[] = {
            {FileRef(folder), folder, QStringLiteral("Given.png")},
            {FileRef(file), folder, QStringLiteral("Capt 1.png")},
            // An item that does not exist yet still starts in its folder.
            {FileRef(QDir(folder).filePath(QStringLiteral("New.png"))), folder, QStringLiteral("New.png")},
            {FileRef(), platform.folders.documentsPath, QStringLiteral("Given.png")},
            // The root has no parent, but it is a plain folder: the first rule applies.
            {FileRef(QStringLiteral("/")), QStringLiteral("/"), QStringLiteral("Given.png")},
        };
        for (const Case &c : cases) {
            // One empty answer for each of the save, load and folder dialogs, so each returns an
            // empty FileRef.
            dialogs->answerPath(QString()).answerPath(QString()).answerPath(QString());
            QCOMPARE(Fncts::MyDialogSave(c.start, QStringLiteral("Save as"), QString(), QStringLiteral("Given.png"),
                                         nullptr),
                     FileRef());
            Fncts::MyDialogLoad(c.start, QStringLiteral("Open"), QString(), nullptr);
            Fncts::MyDialogFolder(c.start, QStringLiteral("Folder"), nullptr);
            const auto &requests = dialogs->requests();
            // In call order, size-3 is the save request, size-2 the load request and the last one
            // the folder request.
            const auto &save = requests[requests.size() - 3].file;
            QCOMPARE(save.initialFolder, c.folder);
            QCOMPARE(save.suggestedName, c.suggested);
            QCOMPARE(save.prompt, QStringLiteral("Save as"));
            QCOMPARE(save.title, QString());
            QCOMPARE(requests[requests.size() - 2].file.initialFolder, c.folder);
            // The load dialog gets no suggested name.
            QCOMPARE(requests[requests.size() - 2].file.suggestedName, QString());
            QCOMPARE(requests.constLast().file.initialFolder, c.folder);
            QCOMPARE(requests.constLast().kind, FakeDialogs::Kind::Folder);
        }
    }

    // A symbolic link chosen in the load dialog comes back with the link's own path, not its
    // target's, and is reported by isAlias.
    void chosenItemAndFilter()
    {
        const QString target = temp.filePath(QStringLiteral("target.png"));
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString link = temp.filePath(QStringLiteral("link.png"));
        QVERIFY(QFile::link(target, link));

        // The link answers the load dialog; the temporary folder answers the folder dialog.
        dialogs->answerPath(link).answerPath(temp.path());
        const FileRef chosen =
            Fncts::MyDialogLoad(FileRef(), QStringLiteral("Open"), QStringLiteral("Pictures (*.png)"), nullptr);
        QCOMPARE(chosen.path(), link);
        QVERIFY(chosen.isAlias());
        // A filter text that names no registered group is taken as a name filter already.
        QCOMPARE(dialogs->requests().constLast().file.filter, QStringLiteral("Pictures (*.png)"));
        QCOMPARE(Fncts::MyDialogFolder(FileRef(), QStringLiteral("Folder"), nullptr), FileRef(temp.path()));
        // The folder dialog is given no filter.
        QCOMPARE(dialogs->requests().constLast().file.filter, QString());
    }

    void plainMessageShowsLineFeeds()
    {
        // A plain message also turns CR into LF before it is shown.
        Fncts::PlainMessage(QStringLiteral("Error !\rPlease contact the authors."));
        QCOMPARE(dialogs->plainMessages(), QStringList{QStringLiteral("Error !\nPlease contact the authors.")});
    }
};

VANTREL_QTEST_MAIN(DialogsRoutinesTest)
#include "dialogs_routines_test.moc"
