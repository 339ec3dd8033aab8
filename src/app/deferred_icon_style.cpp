/*
 * Defers the base style's two toolbar-extension icons: standardIcon returns an icon whose engine
 * asks the base style only when the icon is first painted or measured. Every engine call goes
 * through real(), which fetches the icon once and reuses it afterwards.
 */
#include "app/deferred_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// Stands for one of the style's icons and asks the style for it on first use.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    // A clone starts unloaded and asks the style for the icon itself.
    QIconEngine *clone() const override { return new DeferredIconEngine(style_, which_); }

private:
    // Once the style is destroyed, the QPointer is null: loading is skipped, loaded_ stays false,
    // and the empty icon is returned.
    const QIcon &real()
    {
        if (!loaded_ && style_) {
            icon_ = style_->standardIcon(which_);
            loaded_ = true;
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool loaded_ = false;
};

} // namespace

DeferredIconStyle::DeferredIconStyle() = default;

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    // Only these two pixmaps are deferred; every other one goes straight to the proxy's base
    // style.
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}
