// The application's style hands the menu bars' overflow icon over only when it is drawn: the
// icon drawn is still the platform style's own, and every other icon comes straight from it.
#include "app_test_main.h"

#include "app/deferred_icon_style.h"

#include <QImage>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolButton>
#include <QtTest>

class DeferredIconStyleTest : public QObject {
    Q_OBJECT

    static QImage drawn(const QIcon &icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

private slots:
    void iconsAreTheBaseStylesOwn_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("overflow, horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("overflow, vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("another icon") << int(QStyle::SP_DialogOkButton);
    }

    void iconsAreTheBaseStylesOwn()
    {
        QFETCH(int, which);
        const auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(style);
        const auto pixmap = static_cast<QStyle::StandardPixmap>(which);
        const QIcon icon = style->standardIcon(pixmap);
        QVERIFY(!icon.isNull());
        QCOMPARE(drawn(icon), drawn(style->baseStyle()->standardIcon(pixmap)));
    }

    // A menu bar too narrow for its menus shows its overflow button with the icon.
    void aNarrowMenuBarShowsItsOverflowIcon()
    {
        QWidget window;
        auto *bar = new QMenuBar(&window);
        for (const char *title : {"Fichier", "Edition", "Capture", "Aide"})
            bar->addMenu(QString::fromLatin1(title));
        bar->setGeometry(0, 0, 60, 24);
        window.resize(60, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QToolButton *overflow = bar->findChild<QToolButton *>();
        QVERIFY(overflow);
        QTRY_VERIFY(overflow->isVisible());
        QVERIFY(!overflow->icon().isNull());
        QVERIFY(!drawn(overflow->icon()).isNull());
    }
};

VANTREL_APP_TEST_MAIN(DeferredIconStyleTest)
#include "deferred_icon_style_test.moc"
