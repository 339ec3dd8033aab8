/*
 * Exercises small shared helpers on real widgets. DecPosCtrl shifts controls vertically by an
 * amount that depends on the kind of widget. UpDownArrows signals without taking focus.
 * PressPapTxt writes to the clipboard, and Opacity sets a window's opacity. RaiseOrder sorts
 * windows into a raise order by layer and by a stacking list, and AppliAuPplan activates a window
 * without taking the focus from the one that is active. Each slot builds its own widgets and
 * shares no state with the others.
 */
#include "gui_test_main.h"
#include "shared/fncts_small.h"
#include "shared/up_down_arrows.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class SmallWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // All controls start at (7, 10). DecPosCtrl moves the line edit and the arrows up 1 to 9 and
    // the slider down 2 to 12. The label, the button, the text area, the progress bar, the
    // container and the field inside the container stay at 10, and no x ever changes.
    void nudgesControlsByKind()
    {
        QWidget window;
        auto *field = new QLineEdit(&window);
        auto *slider = new QSlider(Qt::Horizontal, &window);
        auto *arrows = new UpDownArrows(&window);
        auto *label = new QLabel(&window);
        auto *button = new QPushButton(&window);
        auto *area = new QTextEdit(&window);
        auto *progress = new QProgressBar(&window);
        auto *container = new QWidget(&window);
        auto *nestedField = new QLineEdit(container);
        // A QTimer is a child object but not a widget.
        new QTimer(&window); // no place on the window: skipped
        const QList<QWidget *> controls{field, slider, arrows, label, button, area, progress, container, nestedField};
        for (QWidget *control : controls)
            control->move(7, 10);

        Fncts::DecPosCtrl(window);
        const QList<int> expected{9, 12, 9, 10, 10, 10, 10, 10, 10};
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QCOMPARE(controls.at(i)->y(), expected.at(i));
            QCOMPARE(controls.at(i)->x(), 7);
        }

        // The routine keeps no memory: a second call moves them again.
        Fncts::DecPosCtrl(window);
        // A second call applies the same steps again: 9 goes to 8, 12 goes to 14, and 9 goes to 8.
        QCOMPARE(field->y(), 8);
        QCOMPARE(slider->y(), 14);
        QCOMPARE(arrows->y(), 8);
    }

    void arrowsSignalWithoutTakingFocus()
    {
        UpDownArrows arrows;
        QSignalSpy ups(&arrows, &UpDownArrows::up);
        QSignalSpy downs(&arrows, &UpDownArrows::down);
        // With NoFocus, clicking the arrows leaves the keyboard focus where it was; each click
        // emits one up or one down signal.
        QCOMPARE(arrows.upButton()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(arrows.downButton()->focusPolicy(), Qt::NoFocus);
        arrows.upButton()->click();
        arrows.upButton()->click();
        arrows.downButton()->click();
        QCOMPARE(ups.count(), 2);
        QCOMPARE(downs.count(), 1);
    }

    void clipboardTakesTheText()
    {
        // The clipboard is filled first, so the comparison proves the call replaced the text.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Fncts::PressPapTxt(QStringLiteral("120, 45"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("120, 45"));
    }

    void opacityIsPassedOn()
    {
        QWidget window;
        WindowExtensions::Opacity(window, 0.2F);
        // 0.2 is compared within 0.01, while 1.0 is compared exactly.
        QVERIFY(qAbs(window.windowOpacity() - 0.2) < 0.01);
        WindowExtensions::Opacity(window, 1.0F);
        QCOMPARE(window.windowOpacity(), 1.0);
    }

    // The windows are raised in the order the X server stacks them, layer by layer, so that
    // none swaps places with another; one the server does not list goes to its layer's bottom.
    void raiseOrderKeepsTheStacking()
    {
        QWidget a, b, c, unlisted;
        QWidget floating(nullptr, Qt::Tool);
        QWidget onTop(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        for (QWidget *w : {&a, &b, &c, &unlisted, &floating, &onTop}) {
            w->show();
            // The stacking list is made of native window ids, so each window needs one.
            QVERIFY(w->internalWinId() != 0);
        }
        const auto id = [](const QWidget &w) { return quintptr(w.internalWinId()); };
        const QList<quintptr> stacking{id(onTop), id(c), id(floating), id(a), id(b)};
        const std::vector<QWidget *> given{&onTop, &a, &floating, &b, &unlisted, &c};
        const std::vector<QWidget *> expected{&unlisted, &c, &a, &b, &floating, &onTop};
        // Layers go plain, then Tool, then stays-on-top. Within the plain layer the unlisted
        // window comes first, then c, a and b in the order of the stacking list.
        QVERIFY(Fncts::RaiseOrder(given, stacking) == expected);
        // No X server: the layers alone, in the order given.
        const std::vector<QWidget *> layersOnly{&a, &b, &unlisted, &c, &floating, &onTop};
        // With an empty stacking list each layer keeps the given order: a, b, unlisted and c among
        // the plain windows.
        QVERIFY(Fncts::RaiseOrder(given, {}) == layersOnly);
    }

    void bringsTheApplicationForward()
    {
        // Nothing visible: nothing to do, and no harm done.
        QWidget hidden;
        // With only a hidden window the call must return without failing.
        Fncts::AppliAuPplan();

        QWidget plain;
        QWidget floating(nullptr, Qt::Tool);
        plain.show();
        floating.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QVERIFY(QTest::qWaitForWindowExposed(&floating));
        Fncts::AppliAuPplan();
        QTRY_VERIFY(QApplication::activeWindow() != nullptr);
        QVERIFY(QApplication::activeWindow() != &hidden);

        // The window the user was in keeps the focus.
        plain.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &plain);
        Fncts::AppliAuPplan();
        // The short wait lets a late change of the active window show before the check.
        QTest::qWait(20);
        QCOMPARE(QApplication::activeWindow(), &plain);
    }
};

VANTREL_QTEST_MAIN(SmallWidgetsTest)
#include "small_widgets_test.moc"
