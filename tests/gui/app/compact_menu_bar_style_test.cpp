// The palette's compact menu bar: its menus side by side with no gap, each title padded by 2
// pixels on each side and 1 above and below, and the highlight of an open menu kept off the
// side padding, so that neighbouring titles stay apart; with the palette's four menus at the palette's text size, all of
// them fit in its 170 pixels.
#include "app_test_main.h"

#include "shared/compact_menu_bar_style.h"

#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QtTest>

class CompactMenuBarStyleTest : public QObject {
    Q_OBJECT

    // The palette's bar: its four menus, its text three quarters of the application's size.
    static void makePaletteBar(QMenuBar &bar)
    {
        for (const char *title : {"Fichier", "Édition", "Capture", "Aide"})
            bar.addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("x"));
        QFont font = bar.font();
        font.setPointSizeF(font.pointSizeF() * 0.75);
        bar.setFont(font);
        auto *style = new CompactMenuBarStyle;
        style->setParent(&bar);
        bar.setStyle(style);
        bar.resize(170, bar.heightForWidth(170));
    }

    // The bar as drawn, with the menu `open` (if any) drawn highlighted as the bar draws it.
    static QImage drawn(QMenuBar &bar, QAction *open)
    {
        QImage image(bar.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        bar.render(&image);
        if (open) {
            QPainter painter(&image);
            QStyleOptionMenuItem item;
            item.initFrom(&bar);
            item.rect = bar.actionGeometry(open);
            item.text = open->text();
            item.menuRect = bar.rect();
            item.state |= QStyle::State_Selected | QStyle::State_Sunken | QStyle::State_Enabled;
            painter.setFont(bar.font());
            bar.style()->drawControl(QStyle::CE_MenuBarItem, &item, &painter, &bar);
        }
        return image;
    }

private slots:
    void menusSitSideBySideWithTheirTitlesPadded()
    {
        QMenuBar bar;
        makePaletteBar(bar);
        const QList<QAction *> menus = bar.actions();
        const QFontMetrics metrics(bar.font());
        int right = 0;
        for (QAction *menu : menus) {
            const QRect cell = bar.actionGeometry(menu);
            QCOMPARE(cell.left(), right);
            QCOMPARE(cell.size(), metrics.size(Qt::TextShowMnemonic, menu->text()) + QSize(4, 2));
            right = cell.right() + 1;
        }
        // All four in view: no overflow button.
        QVERIFY(right <= 170);
        QVERIFY(bar.actionGeometry(menus.last()).isValid());
    }

    void theHighlightCoversTheTitleNotTheSidePadding()
    {
        QMenuBar bar;
        makePaletteBar(bar);
        QAction *open = bar.actions().at(1);
        const QImage closed = drawn(bar, nullptr);
        const QImage highlighted = drawn(bar, open);
        const QRect cell = bar.actionGeometry(open);
        const QRect title = cell.marginsRemoved(CompactMenuBarStyle::ItemPadding);
        const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
        int highlightedInTitle = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                if (x >= title.left() && x <= title.right()) {
                    if (!title.contains(x, y))
                        continue;
                    highlightedInTitle += qRed(highlighted.pixel(x, y)) == qRed(highlight)
                                          && qGreen(highlighted.pixel(x, y)) == qGreen(highlight)
                                          && qBlue(highlighted.pixel(x, y)) == qBlue(highlight);
                } else {
                    QVERIFY2(highlighted.pixel(x, y) == closed.pixel(x, y),
                             qPrintable(QStringLiteral("%1,%2 in %3,%4 %5x%6")
                                            .arg(x)
                                            .arg(y)
                                            .arg(cell.x())
                                            .arg(cell.y())
                                            .arg(cell.width())
                                            .arg(cell.height())));
                }
            }
        }
        QVERIFY2(highlightedInTitle > title.width() * title.height() / 4,
                 qPrintable(QStringLiteral("%1 highlighted pixels").arg(highlightedInTitle)));
    }
};

VANTREL_APP_TEST_MAIN(CompactMenuBarStyleTest)
#include "compact_menu_bar_style_test.moc"
