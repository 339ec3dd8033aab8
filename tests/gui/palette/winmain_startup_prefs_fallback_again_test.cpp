// A later start with the configuration folder still unusable: the settings are read from the
// fallback folder where the earlier launch wrote them, and the user, told once already, is not
// told again at every start.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "startup_support.h"

#include "app/app.h"
#include "app/prefs_file.h"
#include "palette/winmain.h"

#include <QtTest>
#include <memory>

class WinMainStartupPrefsFallbackAgainTest : public QObject {
    Q_OBJECT

    FallbackStart start;
    std::unique_ptr<FakePlatform> &fakes = start.fakes;
    FakeDialogs *&dialogs = start.dialogs;
    AboutSeen &about = start.about;

private slots:
    void initTestCase()
    {
        QVERIFY(start.setUp());
        QVERIFY(FallbackStart::writeSettings(fakes->folders.preferencesFallbackPath,
                                             {{PrefsFile::Key::DejaEnvoyeDon01, PrefsFile::boolText(true)}}));
    }

    void theSettingsAreReadWithoutTheNotice()
    {
        WinMain &palette = winMain();
        palette.QuitApplication = [](int) { QFAIL("the opening must not quit"); };
        closeAboutWindowWhenShown(about);
        dialogs->answerButton(1); // the notice of the capture folder, which the file does not name

        palette.show();

        QVERIFY(palette.IsOpened());
        QCOMPARE(app().DossierPref, FileRef(fakes->folders.preferencesFallbackPath));
        QVERIFY(app().DejaDonne);
        QCOMPARE(dialogs->plainMessages(), QStringList());
    }
};

VANTREL_APP_TEST_MAIN(WinMainStartupPrefsFallbackAgainTest)
#include "winmain_startup_prefs_fallback_again_test.moc"
