// Without the web module beside the program, the update check reports a failed exchange, as a
// network error is reported, and standard error says why once however often the check runs.
// The network libraries are never loaded then.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"
#include "stderr_capture.h"

#include "palette/winmain.h"
#include "shared/fncts_flags.h"
#include "shared/localisation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The module path and address are set on the shared palette before any check; the network library
// must stay out of the process from before the first check to after the second.
class UpdateNoModuleTest : public QObject, private FakeHome {
    Q_OBJECT

    static bool networkLoaded()
    {
        // Reads the process's own memory map; a mapping whose path contains libQt6Network means
        // the library is loaded, and an unreadable map counts as not loaded.
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Network");
    }

private slots:
    void initTestCase()
    {
        installFakes();
        interfaceFreeAfresh();
        Fncts::AlertVerAjour = true;
    }

    void aMissingModuleIsAFailedExchangeToldOnce()
    {
        // The path names a file that does not exist in a fresh temporary directory.
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("vantrel-web.so"));
        WinMain &palette = winMain();
        palette.SocketVerMaJ->setModulePath(missing);
        palette.VersionFileUrl = QUrl(QStringLiteral("https://vantrel.example/Vantrel_V.txt"));
        QVERIFY(!networkLoaded());
        StderrCapture said;

        // Two runs: the second shows the standard-error line is not repeated; the record starts
        // empty, so the message count equals the run number.
        for (int check = 1; check <= 2; ++check) {
            dialogs->answerButton(1);
            palette.GetVersionFile();
            QTRY_COMPARE_WITH_TIMEOUT(dialogs->requestsOf(FakeDialogs::Kind::Message).size(), check, 5000);
            const platform::MessageRequest shown = dialogs->requestsOf(FakeDialogs::Kind::Message).constLast().message;
            QCOMPARE(shown.message, Localisation::Txt_Ver_MaJ_impo());
            QCOMPARE(shown.explanation,
                     QStringLiteral("Server Error ") + QString::number(int(platform::WebError::UnknownNetworkError)));
            QTRY_VERIFY_WITH_TIMEOUT(!palette.TimerVerMaJ->isActive(), 5000);
        }

        const QString text = QString::fromStdString(said.text());
        // Once across both runs, naming the missing file's full path.
        QCOMPARE(text.count(QStringLiteral("update check")), 1);
        QVERIFY2(text.contains(missing), qPrintable(text));
        // No request is left outstanding after the two failures.
        QCOMPARE(palette.SocketVerMaJ->pending(), 0);
        QVERIFY(!networkLoaded());
    }
};

VANTREL_APP_TEST_MAIN(UpdateNoModuleTest)
#include "update_no_module_test.moc"
