// The key-code window's lifetime: made when shown, placed at the stored place, storing its place
// and its state when it closes, destroyed then.
#include "app_test_main.h"
#include "fake_dialogs.h"
#include "fake_platform.h"

#include "app/app.h"
#include "windows/winkey.h"

#include <QPointer>
#include <QtTest>
#include <memory>

class WinKeyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;

private slots:
    void initTestCase()
    {
        fakes = std::make_unique<FakePlatform>();
        FakeDialogs::install();
    }

    // winKey() makes the window on demand as a stay-on-top tool window with 260×88 content.
    // Showing it sets WKeyAff and places it at the stored 40,70. Closing clears WKeyAff, stores
    // the new place and ends winKeyExists() at once.
    void opensWhereItWasAndStoresItsPlaceWhenClosed()
    {
        QVERIFY(!winKeyExists());
        app().WKeyAff = false;
        app().WKeyL = 40;
        app().WKeyT = 70;
        WinKey &key = winKey();
        QVERIFY(winKeyExists());
        QCOMPARE(key.windowType(), Qt::Tool);
        QVERIFY(key.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(key.Content->size(), QSize(260, 88));
        key.show();
        QVERIFY(app().WKeyAff);
        QCOMPARE(key.geometry().topLeft(), QPoint(40, 70));

        key.setGeometry(QRect(QPoint(123, 234), key.size()));
        // Goes null only when the object is destroyed, which happens once the deferred deletions
        // run.
        QPointer<WinKey> closed(&key);
        QVERIFY(key.close());
        QVERIFY(!app().WKeyAff);
        QCOMPARE(app().WKeyL, std::int16_t{123});
        QCOMPARE(app().WKeyT, std::int16_t{234});
        QVERIFY(!winKeyExists());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);

        WinKey &again = winKey();
        again.show();
        QCOMPARE(again.geometry().topLeft(), QPoint(123, 234));
        again.close();
    }

    // WKeyL is a 16-bit value, so x = 40000 keeps its low bits: 40000 − 65536 = −25536.
    void aPlaceBeyondSixteenBitsKeepsItsLowBits()
    {
        WinKey &key = winKey();
        key.show();
        key.setGeometry(QRect(QPoint(40000, 10), key.size()));
        // Some window systems refuse a place this far off; the test then has nothing to check.
        if (key.geometry().x() != 40000)
            QSKIP("the window system moved the window back");
        key.close();
        QCOMPARE(app().WKeyL, std::int16_t{-25536});
    }
};

VANTREL_APP_TEST_MAIN(WinKeyTest)
#include "winkey_test.moc"
