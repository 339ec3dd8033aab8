// The blocking label that every window carries, and the overlays that a sheet puts over the
// other windows. Plain QWidget windows stand in for the program's windows.
#include "gui_test_main.h"
#include "shared/fncts_dialogs.h"
#include "shared/lab_block_ui.h"

#include "fake_dialogs.h"
#include "fake_platform.h"

#include <QPushButton>
#include <QWidget>
#include <QtTest>
#include <memory>

namespace {

// A test window whose button fills the whole 300×200 client area, so any click that gets through
// lands on the button. The constructor can skip the blocking label, which leaves a window with no
// label to report, or skip showing the window, which leaves one that covering passes over. A shown
// window is waited on until it is exposed.
struct Window {
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    QPushButton *button = nullptr;

    explicit Window(const QString &title, bool withLabel = true, bool show = true)
    {
        widget->setWindowTitle(title);
        widget->resize(300, 200);
        button = new QPushButton(QStringLiteral("Under"), widget.get());
        button->setGeometry(0, 0, 300, 200);
        // Tab index 7 is the value that openingAddsTheOverlay later reads back from member 0.
        if (withLabel)
            AddLabBlockUI(*widget, 7);
        if (show) {
            widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        }
    }

    // Member 1 is the one that covering shows. A window counts as covered only when that member
    // exists and is visible, so a window with no label is never covered.
    LabBlockUI *overlay() const { return LabBlockUIMember(*widget, 1); }
    bool covered() const { return overlay() != nullptr && overlay()->isVisible(); }
};

// The shared start of every reported broken rule. Each expected message adds the routine's name
// and the rule after it.
const QString Report = QStringLiteral("Error !\nPlease contact the authors.\n");

} // namespace

class BlockingOverlayTest : public QObject {
    Q_OBJECT

private:
    // Counts beeps. init resets the count, so each test compares against zero or one.
    FakePlatform platform;
    FakeDialogs *dialogs = nullptr;

private slots:
    void init()
    {
        // Fresh dialogs for each test, so recorded messages and queued answers from one test never
        // reach the next. cleanup then checks that every queued answer was used.
        dialogs = &FakeDialogs::install();
        platform.sound.beeps = 0;
    }

    void cleanup() { QCOMPARE(dialogs->unusedAnswers(), 0); }

    void openingAddsTheOverlay()
    {
        // Left hidden so that only the members are checked. Opening makes exactly two: member 0,
        // "LabBlockUI", which keeps tab index 7, and member 1, "LabBlockUI1", a 16×16 square at
        // the origin. Both are hidden and hold a single space.
        Window w(QStringLiteral("Palette"), true, false);
        LabBlockUI *member0 = LabBlockUIMember(*w.widget, 0);
        LabBlockUI *member1 = LabBlockUIMember(*w.widget, 1);
        QVERIFY(member0 != nullptr);
        QVERIFY(member1 != nullptr);
        QCOMPARE(LabBlockUIMember(*w.widget, 2), nullptr);
        QCOMPARE(member0->objectName(), QStringLiteral("LabBlockUI"));
        QCOMPARE(member0->text(), QStringLiteral(" "));
        QCOMPARE(member0->tabIndex(), 7);
        QCOMPARE(member1->objectName(), QStringLiteral("LabBlockUI1"));
        QCOMPARE(member1->text(), QStringLiteral(" "));
        QCOMPARE(member1->geometry(), QRect(0, 0, 16, 16));
        QVERIFY(member1->isHidden());
        QVERIFY(member0->isHidden());

        // Opening again changes nothing; a third member is a broken rule, reported.
        LabBlockUI_Open(*member0);
        // A second open finds both members and adds none, so there is still no index 2 and no
        // report.
        QCOMPARE(LabBlockUIMember(*w.widget, 2), nullptr);
        QVERIFY(dialogs->plainMessages().isEmpty());
        // A hand-made third member takes index 2, and the next open reports it as a broken rule.
        auto *extra = new LabBlockUI(w.widget.get());
        QCOMPARE(extra->index(), 2);
        LabBlockUI_Open(*member0);
        QCOMPARE(dialogs->plainMessages(), QStringList{Report + QStringLiteral("LabBlockUI, LabBlockUI(2) is not Nil")});
    }

    void memberInsideAControlIsReportedButStillWorks()
    {
        QWidget window;
        auto *panel = new QWidget(&window);
        // Member 0 sits inside a panel rather than on the window itself. The open reports this,
        // yet member 1 is still made, with the window as its parent.
        auto *member0 = new LabBlockUI(0, panel);
        LabBlockUI_Open(*member0);
        QCOMPARE(dialogs->plainMessages(),
                 QStringList{Report + QStringLiteral("LabBlockUI, LabBlockUI(0).Parent is not Nil")});
        QVERIFY(LabBlockUIMember(window, 1) != nullptr);
        QCOMPARE(LabBlockUIMember(window, 1)->parentWidget(), &window);
    }

    void coveringNeedsAVisibleWindow()
    {
        Window a(QStringLiteral("A"));
        Window hidden(QStringLiteral("Hidden"), true, false);
        // With a null or hidden parent, the call returns false and covers nothing.
        QCOMPARE(Fncts::CtrlDsFenetrDiag(nullptr, true), false);
        QCOMPARE(Fncts::CtrlDsFenetrDiag(hidden.widget.get(), true), false);
        QVERIFY(!a.covered());
        QVERIFY(!hidden.covered());
    }

    void coversEveryOtherVisibleWindow()
    {
        Window parent(QStringLiteral("Parent"));
        Window b(QStringLiteral("B"));
        Window c(QStringLiteral("C"));
        Window hidden(QStringLiteral("Hidden"), true, false);

        // With a visible parent, the call returns true and covers every other visible window over
        // its whole client area. The parent itself and the hidden window stay uncovered.
        QCOMPARE(Fncts::CtrlDsFenetrDiag(parent.widget.get(), true), true);
        QVERIFY(!parent.covered());
        QVERIFY(b.covered());
        QVERIFY(c.covered());
        QVERIFY(!hidden.covered());
        QCOMPARE(b.overlay()->geometry(), QRect(QPoint(0, 0), b.widget->size()));

        // The overlay follows its window while it covers it.
        b.widget->resize(420, 260);
        // QTRY_COMPARE waits through the event loop for the overlay to take the new 420×260 size.
        QTRY_COMPARE(b.overlay()->geometry(), QRect(0, 0, 420, 260));

        // A click on it only beeps: the control under it never sees it.
        QSignalSpy clicked(b.button, &QPushButton::clicked);
        // The overlay takes the click: one beep, and the button under it gets no clicked signal.
        QTest::mouseClick(b.overlay(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(platform.sound.beeps, 1);
        QCOMPARE(clicked.count(), 0);

        // Uncovering returns false. Each overlay goes back to 16×16 with its right and bottom
        // locks off, which is why resizing b afterwards leaves it small.
        QCOMPARE(Fncts::CtrlDsFenetrDiag(parent.widget.get(), false), false);
        for (const Window *w : {&b, &c}) {
            QVERIFY(!w->covered());
            QCOMPARE(w->overlay()->size(), QSize(16, 16));
            QVERIFY(!w->overlay()->lockRight());
            QVERIFY(!w->overlay()->lockBottom());
        }
        b.widget->resize(300, 200);
        QCOMPARE(b.overlay()->size(), QSize(16, 16));
        QVERIFY(dialogs->plainMessages().isEmpty());

        // Once uncovered, the button gets clicks again.
        QTest::mouseClick(b.button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    void windowHiddenDuringTheSheetComesBackUncovered()
    {
        Window parent(QStringLiteral("Parent"));
        Window b(QStringLiteral("B"));
        Fncts::CtrlDsFenetrDiag(parent.widget.get(), true);
        b.widget->hide();
        Fncts::CtrlDsFenetrDiag(parent.widget.get(), false);
        b.widget->show();
        // b is hidden while covered and shown only after the sheet ends, and it comes back without
        // the overlay.
        QVERIFY(!b.covered());
    }

    void brokenWindowsAreReportedByTitle()
    {
        Window parent(QStringLiteral("Parent"));
        Window bare(QStringLiteral("Bare"), false);
        Window twice(QStringLiteral("Twice"));
        // Twice gets a second label under the overlay name. Bare has no label at all. Each is
        // reported once by window title, so there are exactly two reports. Twice is still covered,
        // and the extra label is never shown.
        auto *second = new LabBlockUI(twice.widget.get());
        second->setObjectName(LabBlockUI::OverlayName);

        QCOMPARE(Fncts::CtrlDsFenetrDiag(parent.widget.get(), true), true);
        const QStringList reports = dialogs->plainMessages();
        QVERIFY(reports.contains(Report + QStringLiteral("CtrlDsFenetrDiag, there is not 'LabBlockUI' in window 'Bare'")));
        QVERIFY(reports.contains(
            Report + QStringLiteral("CtrlDsFenetrDiag, there is more than one 'LabBlockUI' in window 'Twice'")));
        QCOMPARE(reports.size(), 2);
        QVERIFY(twice.covered());
        QVERIFY(!second->isVisible());

        Fncts::CtrlDsFenetrDiag(parent.widget.get(), false);
        QVERIFY(!twice.covered());
        QVERIFY(!second->isVisible());
    }

    void overlayNotLockedTopLeftIsReportedAndMended()
    {
        Window parent(QStringLiteral("Parent"));
        Window b(QStringLiteral("B"));
        // With the locks set so the overlay is not locked left and top, covering reports it and
        // turns the left lock back on.
        b.overlay()->setLocks(false, true, false, false);
        Fncts::CtrlDsFenetrDiag(parent.widget.get(), true);
        QCOMPARE(dialogs->plainMessages(),
                 QStringList{Report + QStringLiteral("CtrlDsFenetrDiag, 'LabBlockUI' should be Lock Left and Lock Top")});
        QVERIFY(b.overlay()->lockLeft());
        Fncts::CtrlDsFenetrDiag(parent.widget.get(), false);
    }

    void dialogRoutinesCoverOnlyForASheet()
    {
        Window parent(QStringLiteral("Parent"));
        Window b(QStringLiteral("B"));
        // Answers are used in call order, and each checks the covering while its dialog is up. A
        // box or folder dialog with a parent is a sheet and covers b, but never the parent. A box
        // with no parent covers nothing. After each sheet returns, b is uncovered again.
        dialogs->answerButton(1, [&](const FakeDialogs::Request &) {
            QVERIFY(b.covered());
            QVERIFY(!parent.covered());
        });
        dialogs->answerPath(QString(), [&](const FakeDialogs::Request &) { QVERIFY(b.covered()); });
        dialogs->answerButton(1, [&](const FakeDialogs::Request &) { QVERIFY(!b.covered()); });
        Fncts::MyDialogBox(QStringLiteral("Sheet"), {}, QStringLiteral("Ok"), {}, {}, 0, parent.widget.get());
        QVERIFY(!b.covered());
        Fncts::MyDialogFolder(FileRef(), QStringLiteral("Folder"), parent.widget.get());
        QVERIFY(!b.covered());
        Fncts::MyDialogBox(QStringLiteral("Modal"), {}, QStringLiteral("Ok"), {}, {}, 0, nullptr);
    }
};

VANTREL_QTEST_MAIN(BlockingOverlayTest)
#include "blocking_overlay_test.moc"
