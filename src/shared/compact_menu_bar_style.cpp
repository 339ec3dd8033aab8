/*
 * Narrows menu bar items through three overrides that must agree: sizeFromContents adds
 * ItemPadding to each title's size, and drawControl removes the same margins from the item's
 * rectangle before the base style paints, so the highlight stays inside the padding.
 */
#include "shared/compact_menu_bar_style.h"

#include <QStyleOptionMenuItem>

// Built without a base style, the proxy follows the application's style (and does not own it).
CompactMenuBarStyle::CompactMenuBarStyle() = default;

int CompactMenuBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // Zero spacing puts the padded items edge to edge.
    if (metric == PM_MenuBarItemSpacing)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize CompactMenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                            const QWidget *widget) const
{
    if (type == CT_MenuBarItem)
        return contentsSize.grownBy(ItemPadding);
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

void CompactMenuBarStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    if (element == CE_MenuBarItem) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            // A copy, so the caller's option keeps its rectangle; an option of another type is
            // drawn unchanged.
            QStyleOptionMenuItem inner(*item);
            inner.rect = item->rect.marginsRemoved(ItemPadding);
            QProxyStyle::drawControl(element, &inner, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
