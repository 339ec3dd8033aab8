// The check, while the preferences are read, that no window but the palette has been made yet.
#include "app_test_main.h"
#include "fake_dialogs.h"

#include "app/app.h"
#include "app/menubar1.h"

#include <QMenu>
#include <QtTest>
#include <memory>

class WindowCheckTest : public QObject {
    Q_OBJECT

    FakeDialogs *dialogs = nullptr;

private slots:
    void initTestCase()
    {
        dialogs = &FakeDialogs::install();
        App::instance().menuBar1(); // its menus are popups, not windows
    }

    void messageText_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral(
            "Error ! Please contact the authors, PrefsCharger, Windows launched before read AffHelpTag !\n \n");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("the palette alone") << QStringList{"Vantrel"} << QString();
        QTest::newRow("two") << QStringList{"Vantrel", "Préférences…"}
                             << head + "2 windows :\n • 'Vantrel'\n • 'Préférences…'";
        QTest::newRow("untitled window") << QStringList{"Vantrel", "", "Capture"}
                                         << head + "3 windows :\n • 'Vantrel'\n • ''\n • 'Capture'";
    }

    void messageText()
    {
        QFETCH(QStringList, titles);
        QFETCH(QString, message);
        QCOMPARE(App::windowCheckMessage(titles), message);
    }

    void silentWithOneWindowShownOrHidden()
    {
        QWidget palette;
        palette.setWindowTitle(QStringLiteral("Vantrel"));
        app().CtrlOuvFenetres();
        QVERIFY(dialogs->plainMessages().isEmpty());
    }

    void namesEveryWindowMadeBeforeTheSetting()
    {
        QWidget palette;
        palette.setWindowTitle(QStringLiteral("Vantrel"));
        palette.show();
        QWidget prefs; // made hidden, as the preferences reader makes it
        prefs.setWindowTitle(QStringLiteral("Préférences…"));
        QMenu popup; // not a window of its own
        app().CtrlOuvFenetres();
        QCOMPARE(dialogs->plainMessages().size(), 1);
        const QString shown = dialogs->plainMessages().constFirst();
        QVERIFY(shown.endsWith(QStringLiteral("2 windows :\n • 'Vantrel'\n • 'Préférences…'")));
        // It changes nothing: both windows stay as they were.
        QVERIFY(palette.isVisible());
        QVERIFY(!prefs.isVisible());
    }
};

VANTREL_APP_TEST_MAIN(WindowCheckTest)
#include "window_check_test.moc"
