// The window check runs as the preferences reader meets each "Afficher HelpTag" line, with the
// windows that the lines before it have made: in the writer's order only the palette exists and
// nothing is said; after an "Auto Check Update" line, which makes the preferences window, the
// check names both windows; a second help-tag line checks again.
#include "app_test_main.h"
#include "fake_home.h"

#include "app/app.h"
#include "app/prefs_file.h"
#include "palette/winmain.h"
#include "shared/localisation.h"
#include "windows/winpref.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using PrefsFile::Key;

class WindowCheckOrderTest : public QObject, private FakeHome {
    Q_OBJECT

    QStringList windowChecks() const
    {
        QStringList found;
        for (const QString &text : dialogs->plainMessages())
            if (text.contains(QStringLiteral("Windows launched before read AffHelpTag")))
                found.append(text);
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(installHomeWithPreferences());
        app().DateDuJour = QDateTime::currentDateTime();
    }

    // One read only: the windows it makes exist for the rest of the process.
    void eachHelpTagLineChecksTheWindowsMadeBeforeIt()
    {
        winMain(); // the palette, whose opening runs the reader
        QFile file(QDir(fakes->folders.preferencesPath).filePath(PrefsFile::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(PrefsFile::format({{Key::DejaEnvoyeDon01, QStringLiteral("True")},
                                      {Key::AfficherHelpTag, QStringLiteral("True")},
                                      {Key::AutoCheckUpdate, QStringLiteral("True")},
                                      {Key::AfficherHelpTag, QStringLiteral("False")}})
                       .toUtf8());
        file.close();

        QVERIFY(!app().PrefsCharger());

        const QStringList checks = windowChecks();
        QCOMPARE(checks.size(), 1);
        const QString &check = checks.constFirst();
        QVERIFY2(check.contains(QStringLiteral("2 windows :")) && check.contains(QStringLiteral("\n \u2022 'Vantrel'"))
                     && check.contains(QStringLiteral("\n \u2022 '") + Localisation::Menu_Preferences()
                                       + QLatin1Char('\'')),
                 qPrintable(check));
        // The check changes nothing: the later line's setting holds.
        QVERIFY(!app().AffHelpTag);
        QVERIFY(winPref().CheckBoxAutoUpdt->isChecked());
        QVERIFY(!winPref().CheckBoxAffHlpTg->isChecked());
    }
};

VANTREL_APP_TEST_MAIN(WindowCheckOrderTest)
#include "window_check_order_test.moc"
