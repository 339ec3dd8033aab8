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

class WinMainStartupPrefsFallbackAgainTest : public QObject, private FallbackHome {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(installFallbackHome());
        QVERIFY(writeSettings(fakes->folders.preferencesFallbackPath,
                              {{PrefsFile::Key::DejaEnvoyeDon01, PrefsFile::boolText(true)}}));
    }

    void theSettingsAreReadWithoutTheNotice()
    {
        const WinMain &palette = openPalette();

        QVERIFY(palette.IsOpened());
        QCOMPARE(app().DossierPref, FileRef(fakes->folders.preferencesFallbackPath));
        QVERIFY(app().DejaDonne);
        QCOMPARE(dialogs->plainMessages(), QStringList());
    }
};

VANTREL_APP_TEST_MAIN(WinMainStartupPrefsFallbackAgainTest)
#include "winmain_startup_prefs_fallback_again_test.moc"
