// The opening when the configuration folder cannot be made (here a file stands in its place):
// the settings go to the fallback folder, the user is told where, and settings that an earlier
// version kept beside the program are taken over there.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "startup_support.h"

#include "app/app.h"
#include "app/prefs_file.h"
#include "palette/winmain.h"

#include <QtTest>
#include <memory>

class WinMainStartupPrefsFallbackTest : public QObject, private FallbackHome {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(installFallbackHome());
        // An earlier version's settings beside the program: a later launch, so no about window.
        QVERIFY(writeSettings(QDir(fakes->folders.applicationDirPath).filePath(QStringLiteral("VantrelPrefs")),
                              {{PrefsFile::Key::DejaEnvoyeDon01, PrefsFile::boolText(true)},
                               {PrefsFile::Key::BevButtFront, PrefsFile::boolText(false)}}));
    }

    void settingsGoToTheFallbackAndTheUserIsTold()
    {
        const WinMain &palette = openPalette();

        QVERIFY(palette.IsOpened());
        const QString fallback = fakes->folders.preferencesFallbackPath;
        QCOMPARE(app().DossierPref, FileRef(fallback));
        QVERIFY(QFileInfo(QDir(fallback).filePath(PrefsFile::FileName)).isFile());
        QCOMPARE(dialogs->plainMessages().size(), 1);
        const QString notice = dialogs->plainMessages().constFirst();
        QCOMPARE(notice, QStringLiteral("Le dossier des réglages “%1” ne peut pas être créé ou écrit. Vantrel garde ses "
                                        "réglages dans “%2”.")
                             .arg(fakes->folders.preferencesPath, fallback));
        // The taken-over settings were read: a later launch that has already donated.
        QCOMPARE(about.times, 0);
        QVERIFY(app().DejaDonne);
        QVERIFY(QFileInfo(fakes->folders.preferencesPath).isFile());
    }
};

VANTREL_APP_TEST_MAIN(WinMainStartupPrefsFallbackTest)
#include "winmain_startup_prefs_fallback_test.moc"
