// Where no browser, mail program or file manager is set up, the user is told what could not be
// opened, with the address or the path on its own so that it can be copied; where one is, nothing
// is said. Covers the about window's links and donation button, the help page, the donation
// command and the reveal after saving.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_home.h"
#include "fake_platform.h"

#include "app/app.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_paths.h"
#include "shared/localisation.h"
#include "shared/settings.h"
#include "windows/wininfos.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

class OpenFailuresTest : public QObject, private FakeHome {
    Q_OBJECT


    static WinInfos &freshAbout()
    {
        WinInfos &infos = winInfos();
        infos.show();
        return infos;
    }

private slots:
    void initTestCase() { QVERIFY(installHome()); }

    void told_data()
    {
        QTest::addColumn<std::function<void()>>("open");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("buttonsBefore"); // dialogs answered before the failure is told

        QTest::newRow("about: web link") << std::function<void()>([] {
            WinInfos &infos = freshAbout();
            QTest::mouseClick(infos.Web2, Qt::LeftButton, {}, QPoint(3, 3));
            infos.BoutonOk->click();
        }) << Localisation::Msg_OpenWebFailed()
                                         << Settings::WebSite << 0;
        QTest::newRow("about: mail link") << std::function<void()>([] {
            WinInfos &infos = freshAbout();
            QTest::mouseClick(infos.Email2, Qt::LeftButton, {}, QPoint(3, 3));
            infos.BoutonOk->click();
        }) << Localisation::Msg_OpenMailFailed()
                                          << Settings::MailAddress << 0;
        QTest::newRow("about: donation button") << std::function<void()>([] { freshAbout().BevButtDon->click(); })
                                                << Localisation::Msg_OpenWebFailed() << Settings::DonationPage << 0;
        QTest::newRow("help page") << std::function<void()>([] { App::instance().AideAide_Action(); })
                                   << Localisation::Msg_OpenWebFailed() << Settings::HelpPage << 1;
        QTest::newRow("donation command") << std::function<void()>([] { App::instance().AppleDon_Action(); })
                                          << Localisation::Msg_OpenWebFailed() << Settings::DonationPage << 0;
        const QString saved = base.filePath(QStringLiteral("Capt saved.png"));
        QTest::newRow("reveal after saving") << std::function<void()>([saved] {
            QFile file(saved);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            Fncts::RevealEltFinder(FileRef(saved));
        }) << Localisation::Msg_RevealFailed()
                                             << saved << 0;
    }

    void told()
    {
        QFETCH(std::function<void()>, open);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(int, buttonsBefore);

        for (const bool programSetUp : {true, false}) {
            fakes->desktop.succeeds = programSetUp;
            interfaceFreeAfresh();
            App::instance().Event_EnableMenuItems();
            const qsizetype asked = dialogs->requestsOf(FakeDialogs::Kind::Message).size();
            for (int i = 0; i < buttonsBefore; ++i)
                dialogs->answerButton(3); // the help notice's "FAQ"
            if (!programSetUp)
                dialogs->answerButton(1);
            open();
            // Told from the event loop, once the opener has given up.
            QTRY_COMPARE(dialogs->requestsOf(FakeDialogs::Kind::Message).size(),
                         asked + buttonsBefore + (programSetUp ? 0 : 1));
            QCoreApplication::processEvents();
            QCOMPARE(dialogs->unusedAnswers(), 0);
            if (programSetUp)
                continue;
            const platform::MessageRequest told = dialogs->requestsOf(FakeDialogs::Kind::Message).last().message;
            QCOMPARE(told.message, message);
            QCOMPARE(told.explanation, shown);
            QCOMPARE(told.actionCaption, Localisation::Btn_Ok());
            QVERIFY(told.cancelCaption.isEmpty());
            QVERIFY(!told.parent);
        }
        fakes->desktop.succeeds = true;
    }
};

VANTREL_APP_TEST_MAIN(OpenFailuresTest)
#include "open_failures_test.moc"
