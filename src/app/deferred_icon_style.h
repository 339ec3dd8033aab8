#pragma once
#include <QProxyStyle>

// The application's style: the platform's own, except that the overflow button of each menu
// bar gets its icon when the button is first drawn instead of when the bar is built. Reading
// that icon loads every image-format plugin, which would otherwise hold up the palette's first
// appearance for an icon that its bar, wide enough for all its menus, never shows.
class DeferredIconStyle final : public QProxyStyle {
public:
    DeferredIconStyle();
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override;
};
