// A button held down keeps its press when its window's activation ends before the release, and
// only then: a focus taken otherwise still ends the press.
#include "gui_test_main.h"
#include "shared/button_press_kept.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class ButtonPressKeptTest : public QObject {
    Q_OBJECT

private slots:
    // Installed once on the application for every test in the class.
    void initTestCase() { ButtonPressKept::keepAcrossDeactivation(*qApp); }

    // Only ActiveWindowFocusReason keeps the press. The clicked column is both the expected down
    // state after the focus-out and whether the release then emits clicked.
    void pressAcrossFocusOut_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("activation ended") << Qt::ActiveWindowFocusReason << true;
        QTest::newRow("mouse elsewhere") << Qt::MouseFocusReason << false;
        QTest::newRow("tab") << Qt::TabFocusReason << false;
        QTest::newRow("other") << Qt::OtherFocusReason << false;
    }

    void pressAcrossFocusOut()
    {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(bool, clicked);
        QWidget window;
        window.resize(200, 100);
        auto *button = new QPushButton(QStringLiteral("Ok"), &window);
        button->setGeometry(10, 10, 80, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSignalSpy clicks(button, &QAbstractButton::clicked);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(button->isDown());
        // The focus-out is sent straight to the button, so the test picks the reason exactly
        // instead of switching windows.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(button, &out);
        QCOMPARE(button->isDown(), clicked);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(clicks.count(), clicked ? 1 : 0);
    }

    void focusOutWithNoButtonHeld()
    {
        // The activation ending after the release is no press to keep.
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("Ok"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // setDown with no mouse press holds no button, so even an ended activation drops the down
        // state.
        button->setDown(true);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(button, &out);
        QVERIFY(!button->isDown());
    }
};

VANTREL_QTEST_MAIN(ButtonPressKeptTest)
#include "button_press_kept_test.moc"
