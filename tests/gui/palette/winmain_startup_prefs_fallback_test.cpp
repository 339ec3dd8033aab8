// The opening when the configuration folder cannot be made (here a file stands in its place):
// the settings go to the fallback folder, the user is told where, and settings that an earlier
// version kept beside the program are taken over there.
#include "app_test_main.h"
#include "startup_support.h"

#include "app/app.h"
#include "app/prefs_file.h"
#include "palette/winmain.h"

#include <QtTest>
#include <memory>

class WinMainStartupPrefsFallbackTest : public QObject, private StartupHome {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(installStartupHome());
        QFile blocker(fakes->folders.preferencesPath);
        QVERIFY(blocker.open(QIODevice::WriteOnly));

        // An earlier version's settings beside the program: a later launch, so no about window.
        const QString old = QDir(fakes->folders.applicationDirPath).filePath(QStringLiteral("VantrelPrefs"));
        QVERIFY(QDir().mkpath(old));
        QFile file(QDir(old).filePath(PrefsFile::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(PrefsFile::format({{PrefsFile::Key::DejaEnvoyeDon01, PrefsFile::boolText(true)},
                                      {PrefsFile::Key::BevButtFront, PrefsFile::boolText(false)}})
                       .toUtf8());
    }

    void settingsGoToTheFallbackAndTheUserIsTold()
    {
        WinMain &palette = winMain();
        palette.QuitApplication = [](int) { QFAIL("the opening must not quit"); };
        closeAboutWindowWhenShown(about);
        dialogs->answerButton(1); // the notice of the capture folder, which the old file does not name

        palette.show();

        QVERIFY(palette.IsOpened());
        const QString fallback = fakes->folders.preferencesFallbackPath;
        QCOMPARE(app().DossierPref, FileRef(fallback));
        QVERIFY(QFileInfo(QDir(fallback).filePath(PrefsFile::FileName)).isFile());
        QCOMPARE(dialogs->plainMessages().size(), 1);
        const QString notice = dialogs->plainMessages().constFirst();
        QVERIFY2(notice.contains(fallback) && notice.contains(fakes->folders.preferencesPath), qPrintable(notice));
        // The taken-over settings were read: a later launch that has already donated.
        QCOMPARE(about.times, 0);
        QVERIFY(app().DejaDonne);
        QVERIFY(QFileInfo(fakes->folders.preferencesPath).isFile());
    }
};

VANTREL_APP_TEST_MAIN(WinMainStartupPrefsFallbackTest)
#include "winmain_startup_prefs_fallback_test.moc"
