// The opening when no preferences folder can be found or made: the message, then the quit
// sequence ends the program with exit code 0, writing nothing.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "shared/fncts_flags.h"

#include <QtTest>
#include <memory>

class WinMainStartupNoPrefsFolderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;
    FakeDialogs *dialogs = nullptr;

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        dialogs = &FakeDialogs::install();
        fakes->folders.preferencesPath.clear();
        // Nothing can be made under /proc.
        fakes->folders.applicationDirPath = QStringLiteral("/proc/vantrel-no-such-folder");
    }

    void reportsAndQuits()
    {
        WinMain &palette = winMain();
        QList<int> exitCodes;
        palette.QuitApplication = [&exitCodes](int exitCode) { exitCodes.append(exitCode); };

        palette.show();

        QCOMPARE(dialogs->plainMessages(),
                 QStringList{QStringLiteral("Error !\nPlease contact the authors.\n\n"
                                            "Impossible to create the Preferences folder.")});
        QCOMPARE(fakes->sound.beeps, 1);
        QVERIFY(!palette.isVisible());
        // The close ran the shut-down at once.
        QVERIFY(app().DrapOkQuit);
        QVERIFY(!app().initProg);
        QVERIFY(!Fncts::DrapMenu);
        QTRY_COMPARE_WITH_TIMEOUT(exitCodes, QList<int>{0}, 2000);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/vantrel-no-such-folder")));
    }
};

VANTREL_APP_TEST_MAIN(WinMainStartupNoPrefsFolderTest)
#include "winmain_startup_no_prefs_folder_test.moc"
