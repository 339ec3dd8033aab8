#pragma once
#include <QProxyStyle>

// A menu bar's style that fits more menus in a narrow window: no space between the menus, and
// each menu's title padded by 2 pixels on each side and 1 above and below instead of the
// platform style's wider padding. The highlight of an open menu covers its title and not the
// padding. Everything else is the application's style. The bar does not own it: give it a
// parent.
class CompactMenuBarStyle final : public QProxyStyle {
public:
    CompactMenuBarStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

    // Around each menu's title.
    static constexpr QMargins ItemPadding{2, 1, 2, 1};
};
