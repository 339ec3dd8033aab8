// The opening on a later launch: the donation reminder, a stored colour with transparency,
// and the daily update check on the first launch of a new day.
#include "app_test_main.h"
#include "startup_support.h"

#include "app/app.h"
#include "app/prefs_file.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using PrefsFile::Key;

class WinMainStartupReminderTest : public QObject, private StartupHome {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(installStartupHome());

        // Yesterday at 23:59: today is a new day whatever the hour.
        const QDateTime yesterday(QDate::currentDate().addDays(-1), QTime(23, 59), Qt::LocalTime);
        // A stored backdrop picture comes back on the veil.
        const QString backdrop = base.filePath(QStringLiteral("backdrop.png"));
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(backdrop));
        const QList<PrefsFile::Entry> entries{
            {Key::DateLaunch, PrefsFile::dateText(yesterday)},
            {Key::CheminImageFond, Fncts::AbsPath_f(FileRef(backdrop), false)},
            {Key::DejaEnvoyeDon01, PrefsFile::boolText(false)},
            {Key::AutoCheckUpdate, PrefsFile::boolText(true)},
            {Key::BevButtFront, PrefsFile::boolText(false)},
            {Key::CouleurWT_Rect, QStringLiteral("&c11223380")},
        };
        QVERIFY(QDir().mkpath(fakes->folders.preferencesPath));
        QFile file(QDir(fakes->folders.preferencesPath).filePath(PrefsFile::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(PrefsFile::format(entries).toUtf8());
    }

    void laterLaunchShowsTheReminderAndChecksForUpdates()
    {
        WinMain &palette = winMain();
        // Nothing listens there: the request fails fast, and the automatic check stays silent.
        palette.VersionFileUrl = QUrl(QStringLiteral("http://127.0.0.1:9/Vantrel_V.txt"));
        QSignalSpy requests(palette.SocketVerMaJ, &platform::WebFetcher::finished);
        closeAboutWindowWhenShown(about);
        // No capture folder is stored: after a normal read the fallback to the Desktop is told.
        dialogs->answerButton(1);

        palette.show();

        // The reminder: the first line bold, underlined and 2 points larger, an empty line, then
        // the donation text; the "already given" button shown.
        QCOMPARE(about.times, 1);
        QVERIFY(about.dejaDonneVisible);
        QString body = Localisation::Infos_Text_Don();
        body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QCOMPARE(about.text, Localisation::Btn_FaireDon() + QStringLiteral("\n\n") + body);
        QVERIFY(about.firstLineBold);
        QVERIFY(about.firstLineUnderlined);
        QCOMPARE(about.firstLinePoints, about.bodyPoints + 2);

        // The stored colour had transparency: reported, then used opaque.
        QVERIFY(dialogs->plainMessages().contains(
            QStringLiteral("Error ! Please contact the authors, WinMain.Open - PrefsCharger\n"
                           "Can't select a color with transparency.")));
        QCOMPARE(palette.WT_RectColor, QColor(0x11, 0x22, 0x33));
        QCOMPARE(palette.StTextCoordMouse->text(), Localisation::Txt_Attente());

        QCOMPARE(winTransp().Backdrop().size(), QSize(8, 6));

        // The toggle was stored off: the veil stays hidden.
        QVERIFY(!palette.BevButtFront->isChecked());
        QVERIFY(app().initProg);

        // A new day with the daily check wanted: the automatic check, which reports only a
        // new version, fetched the version file.
        QVERIFY(!Fncts::AlertVerAjour);
        QTRY_COMPARE_WITH_TIMEOUT(requests.size(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!palette.TimerVerMaJ->isActive(), 5000);
        QVERIFY(Fncts::TexteVerMaJ.isEmpty());
    }
};

VANTREL_APP_TEST_MAIN(WinMainStartupReminderTest)
#include "winmain_startup_reminder_test.moc"
