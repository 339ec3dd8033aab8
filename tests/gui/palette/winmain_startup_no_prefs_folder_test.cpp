// The opening when neither the preferences folder nor its fallback can be made: the message,
// then the quit sequence ends the program with exit code 0, writing nothing, not even beside
// the program.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_home.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "shared/fncts_flags.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class WinMainStartupNoPrefsFolderTest : public QObject, private FakeHome {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Nothing can be made under /proc. The program's own folder could be written, but
        // settings never go there.
        QVERIFY(installHome({&FakeFolders::applicationDirPath}));
        fakes->folders.preferencesPath = QStringLiteral("/proc/vantrel-no-such-folder/config");
        fakes->folders.preferencesFallbackPath = QStringLiteral("/proc/vantrel-no-such-folder/VantrelPrefs");
    }

    void reportsAndQuits()
    {
        WinMain &palette = winMain();
        QList<int> exitCodes;
        palette.QuitApplication = [&exitCodes](int exitCode) { exitCodes.append(exitCode); };

        palette.show();

        QCOMPARE(dialogs->plainMessages(), QStringList{QStringLiteral("Error !\nPlease contact the authors.\n\n"
                                                                      "Impossible to create the Preferences folder.")});
        QCOMPARE(fakes->sound.beeps, 1);
        QVERIFY(!palette.isVisible());
        // The close ran the shut-down at once.
        QVERIFY(app().DrapOkQuit());
        QVERIFY(!app().initProg);
        QVERIFY(!Fncts::InterfaceFree());
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 2000);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/vantrel-no-such-folder")));
        QVERIFY(QDir(fakes->folders.applicationDirPath).isEmpty());
    }
};

VANTREL_APP_TEST_MAIN(WinMainStartupNoPrefsFolderTest)
#include "winmain_startup_no_prefs_folder_test.moc"
