// The about window: what it shows, its refusal of every close but through its buttons, the busy
// flag it takes and gives back, its links and its donation buttons.
#include "busy_support.h"
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_small.h"
#include "shared/localisation.h"
#include "shared/settings.h"
#include "shared/event_canvas.h"
#include "windows/wininfos.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

// Tests the about window through the fake platform, which counts beeps and records the URLs handed
// to the desktop. Most slots open the window with openFreshWindow; the modal slot uses exec.
// Clicking OK hands back the busy flag and makes winInfosExists false at once, while the object
// itself goes only when deferred deletes run.
class WinInfosTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;

    // An about window shown without a modal loop, with the user interface free before it.
    WinInfos &openFreshWindow()
    {
        // A window left over from an earlier slot is closed with OK and deleted, so winInfos()
        // builds a new one.
        if (winInfosExists()) {
            winInfos().BoutonOk->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The interface is freed before showing, so the window takes the flag from a free state
        // and can hand it back.
        interfaceFreeAfresh();
        WinInfos &infos = winInfos();
        infos.show();
        return infos;
    }

private slots:
    void initTestCase()
    {
        // The fake lives for the whole run; the slots read its beep count and its opened URLs.
        fakes = std::make_unique<FakePlatform>();
        FakeDialogs::install();
    }

    void showsTheVersionTheTextAndTheLicence()
    {
        WinInfos &infos = openFreshWindow();
        QCOMPARE(infos.windowTitle(), Localisation::Menu_AppleApropos());
        QCOMPARE(infos.StaticTextVersion->text(), QApplication::applicationVersion());
        QVERIFY(infos.windowModality() == Qt::ApplicationModal);
        QVERIFY(!(infos.windowFlags() & Qt::WindowCloseButtonHint));
        const QString text = infos.TexteInfo->toPlainText();
        // LicenceNotice starts with three line breaks ("\n \n \n", five characters), and mid(5)
        // drops exactly those, so the shown text ends with the rest of the notice.
        QVERIFY(text.endsWith(WinInfos::LicenceNotice().mid(5)));
        QVERIFY(WinInfos::LicenceNotice().startsWith(QStringLiteral("\n \n \n")));
        QVERIFY(text.contains(QStringLiteral("GNU General Public License")));
        QVERIFY(text.contains(QStringLiteral("the Vantrel developers")));
        QVERIFY(text.contains(QStringLiteral("either version 3")));
        QVERIFY(infos.TexteInfo->isReadOnly());
        QVERIFY(!text.contains(QLatin1Char('\r')));
        // The keys are those of this keyboard: Ctrl and Alt where the stored text has ⌘ and ⌥.
        QVERIFY(Localisation::Infos_Texte().contains(QChar(0x2318)));
        // The stored text carries key symbols that the shown text must not; the shown text names
        // Ctrl and Alt instead.
        QVERIFY(!text.contains(QChar(0x2318)) && !text.contains(QChar(0x2325)));
        QVERIFY(text.contains(QStringLiteral("Ctrl clic dessine un ovale")));
        QVERIFY(text.contains(QStringLiteral("Alt clic centre le rectangle")));
        // Only the second web and mail links are shown; the first ones and the already-donated
        // button stay hidden.
        QVERIFY(infos.Web2->isVisible());
        QVERIFY(infos.Email2->isVisible());
        QVERIFY(!infos.Web1->isVisible());
        QVERIFY(!infos.Email1->isVisible());
        QVERIFY(!infos.BevButtDejDon->isVisible());
        QCOMPARE(infos.Web2->text(), Settings::WebSite);
        QCOMPARE(infos.Email2->text(), Settings::MailAddress);
        QCOMPARE(infos.size(), QSize(430, 480));
    }

    void refusesEveryCloseButItsButtonsAndGivesBackTheBusyFlag()
    {
        WinInfos &infos = openFreshWindow();
        QPointer<WinInfos> window(&infos);
        QVERIFY(!Fncts::InterfaceFree());
        QVERIFY(infos.busy.has_value());

        // Three refusals, each with one beep: close() returns false, Escape does nothing, and
        // Event_CancelClose(true) returns true to cancel. The window stays up and keeps the flag.
        const int beeps = fakes->sound.beeps;
        QVERIFY(!infos.close());
        QTest::keyClick(&infos, Qt::Key_Escape);
        QVERIFY(infos.Event_CancelClose(true));
        QCOMPARE(fakes->sound.beeps - beeps, 3);
        QVERIFY(window);
        QVERIFY(infos.isVisible());
        QVERIFY(!Fncts::InterfaceFree());
        QVERIFY(winInfosExists());

        // OK frees the flag and ends winInfosExists right away, but the QPointer only clears after
        // the deferred delete runs.
        infos.BoutonOk->click();
        QVERIFY(Fncts::InterfaceFree());
        QVERIFY(!winInfosExists());
        // Closing with OK does not record a donation.
        QVERIFY(!app().DejaDonne);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    void aBusyInterfaceStaysBusyAfterwards()
    {
        // The scope is taken before the window opens, so the window handing back its flag does not
        // free the interface.
        const Fncts::BusyScope busy;
        WinInfos &infos = winInfos();
        infos.show();
        infos.BoutonOk->click();
        QVERIFY(!Fncts::InterfaceFree());
    }

    void modalRunEndsWithTheOkButton()
    {
        // A window still waiting for deletion is removed first, so exec runs on a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        interfaceFreeAfresh();
        // The timer fires inside exec's loop, while the about window is the active modal widget;
        // close is refused there too, and OK ends exec.
        QTimer::singleShot(0, [] {
            auto *infos = qobject_cast<WinInfos *>(QApplication::activeModalWidget());
            QVERIFY(infos);
            QVERIFY(!Fncts::InterfaceFree());
            QVERIFY(!infos->close());
            infos->BoutonOk->click();
        });
        winInfos().exec();
        QVERIFY(!winInfosExists());
        QVERIFY(Fncts::InterfaceFree());
    }

    void donationButtons()
    {
        // The already-donated button sets DejaDonne without opening a page; the donation button
        // sets it and opens DonationPage once; both close the window and free the interface.
        app().DejaDonne = false;
        fakes->desktop.openedUrls.clear();
        openFreshWindow().BevButtDejDon->click();
        QVERIFY(app().DejaDonne);
        QVERIFY(fakes->desktop.openedUrls.isEmpty());
        QVERIFY(!winInfosExists());

        app().DejaDonne = false;
        openFreshWindow().BevButtDon->click();
        QVERIFY(app().DejaDonne);
        QCOMPARE(fakes->desktop.openedUrls, QList<QUrl>{QUrl(Settings::DonationPage)});
        QVERIFY(Settings::DonationPage.endsWith(QStringLiteral("/site/VirIvoz.html?Vantrel")));
        QVERIFY(!winInfosExists());
        QVERIFY(Fncts::InterfaceFree());
    }

    void linksOpenOnAReleaseInside()
    {
        WinInfos &infos = openFreshWindow();
        fakes->desktop.openedUrls.clear();

        // A real click on the web link.
        QTest::mouseClick(infos.Web2, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(fakes->desktop.openedUrls, QList<QUrl>{QUrl(infos.Web2->text())});

        // The edges count as inside; one point beyond does not.
        const int w = infos.Web2->width();
        const int h = infos.Web2->height();
        // A press at (0, 0) and a release at (w, h) still opens the link, so the right and bottom
        // edges count as inside; one pixel beyond any edge opens nothing and resets the cursor to
        // the arrow.
        const QList<QPoint> inside{{w, h}, {0, 0}};
        const QList<QPoint> outside{{-1, -1}, {w + 1, 0}, {0, h + 1}};
        for (const QPoint &p : inside) {
            fakes->desktop.openedUrls.clear();
            // The press handler returns true, which marks the press as taken.
            QVERIFY(infos.Web2_MouseDown(0, 0));
            infos.Web2_MouseUp(p.x(), p.y());
            QCOMPARE(fakes->desktop.openedUrls.size(), 1);
        }
        for (const QPoint &p : outside) {
            fakes->desktop.openedUrls.clear();
            infos.setCursor(Qt::PointingHandCursor);
            QVERIFY(infos.Web2_MouseDown(0, 0));
            infos.Web2_MouseUp(p.x(), p.y());
            QVERIFY(fakes->desktop.openedUrls.isEmpty());
            QCOMPARE(infos.cursor().shape(), Qt::ArrowCursor);
        }

        // A release without a press changes nothing, not even the cursor.
        infos.setCursor(Qt::PointingHandCursor);
        // Without a press first, none of the three release handlers opens anything or touches the
        // cursor.
        infos.Web2_MouseUp(1, 1);
        infos.Email2_MouseUp(1, 1);
        infos.CanvDevLogo_MouseUp(1, 1);
        QVERIFY(fakes->desktop.openedUrls.isEmpty());
        QCOMPARE(infos.cursor().shape(), Qt::PointingHandCursor);

        // A press and release on the logo canvas opens DevToolPage.
        QVERIFY(infos.CanvDevLogo_MouseDown(0, 0));
        infos.CanvDevLogo_MouseUp(3, 3);
        QCOMPARE(fakes->desktop.openedUrls, QList<QUrl>{QUrl(Settings::DevToolPage)});

        // Pointer feedback, only over an enabled control.
        infos.Link_MouseEnter(*infos.Email2);
        QCOMPARE(infos.cursor().shape(), Qt::PointingHandCursor);
        infos.Link_MouseExit(*infos.Email2);
        QCOMPARE(infos.cursor().shape(), Qt::ArrowCursor);
        infos.Email2->setEnabled(false);
        infos.Link_MouseEnter(*infos.Email2);
        QCOMPARE(infos.cursor().shape(), Qt::ArrowCursor);
        infos.Email2->setEnabled(true);
        infos.BoutonOk->click();
    }

    void mailLinkAddressesTheLabelWithTheSubject()
    {
        WinInfos &infos = openFreshWindow();
        fakes->desktop.openedUrls.clear();
        QVERIFY(infos.Email2_MouseDown(0, 0));
        infos.Email2_MouseUp(2, 2);
        QCOMPARE(fakes->desktop.openedUrls.size(), 1);
        // The address goes in the mailto path; the Subject, read fully decoded, is "A propos de "
        // followed by the program name, the version, a blank and TypeCompil().
        const QUrl url = fakes->desktop.openedUrls.first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), Settings::MailAddress);
        const QString subject = QUrlQuery(url).queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded);
        QCOMPARE(subject, QStringLiteral("A propos de Vantrel ") + QApplication::applicationVersion() + QStringLiteral(" ")
                              + Fncts::TypeCompil());
        // Blanks and parentheses travel encoded.
        QVERIFY(!url.toEncoded().contains(' '));
        infos.BoutonOk->click();
    }
};

VANTREL_APP_TEST_MAIN(WinInfosTest)
#include "wininfos_test.moc"
