#include "shared/fncts_small.h"

#include "platform/services.h"
#include "platform/window_stacking.h"
#include "shared/up_down_arrows.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QSysInfo>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace Fncts {
namespace {

using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 60>>;

// Order in which top-level windows are raised: the floating and always-on-top ones end up
// above the plain ones, as they were before the application went to the back.
int raiseLayer(const QWidget &window)
{
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return 2;
    return window.windowType() == Qt::Tool ? 1 : 0;
}

bool isRaisable(const QWidget &window)
{
    const Qt::WindowType type = window.windowType();
    return window.isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

// The vertical nudge of one control kind, tested in this order; nullopt leaves the control alone.
std::optional<int> verticalNudge(const QWidget &control)
{
    if (qobject_cast<const QLineEdit *>(&control))
        return -1;
    if (qobject_cast<const QTextEdit *>(&control))
        return 0;
    if (qobject_cast<const QLabel *>(&control))
        return 0;
    if (qobject_cast<const QSlider *>(&control))
        return 2;
    if (qobject_cast<const QProgressBar *>(&control))
        return 0;
    if (qobject_cast<const UpDownArrows *>(&control))
        return -1;
    return std::nullopt;
}

} // namespace

void Pause(std::uint16_t ticks)
{
    const auto deadline = std::chrono::steady_clock::now() + Tick(ticks);
    // Sleeping, not spinning: other threads (the rotation worker) run meanwhile, but the
    // event loop of this thread does not.
    while (std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_until(deadline);
}

void BeepNbT(std::int16_t count)
{
    if (count <= 0)
        return;
    platform::sound().beep();
    for (std::int16_t i = 2; i <= count; ++i) {
        Pause(10);
        platform::sound().beep();
        std::this_thread::yield();
    }
}

void PressPapTxt(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

std::vector<QWidget *> RaiseOrder(std::vector<QWidget *> windows, const QList<quintptr> &stacking)
{
    // A window the server does not list (not made native yet, or no X server at all) goes to
    // the bottom of its layer, in the order given.
    const auto place = [&stacking](const QWidget *window) {
        const WId id = window->internalWinId();
        return id == 0 ? qsizetype(-1) : stacking.indexOf(quintptr(id));
    };
    std::stable_sort(windows.begin(), windows.end(), [&place](const QWidget *a, const QWidget *b) {
        if (raiseLayer(*a) != raiseLayer(*b))
            return raiseLayer(*a) < raiseLayer(*b);
        return place(a) < place(b);
    });
    return windows;
}

void AppliAuPplan()
{
    std::vector<QWidget *> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (isRaisable(*window))
            windows.push_back(window);
    }
    if (windows.empty())
        return;
    // Raised bottom first in the order they stand, so that each keeps its place among the
    // others: the capture window stays above the veil, or below it, as the user left them.
    windows = RaiseOrder(std::move(windows), platform::windowStacking());
    for (QWidget *window : windows)
        window->raise();

    QWidget *active = QApplication::activeWindow();
    if (active == nullptr || !isRaisable(*active))
        active = windows.back();
    active->activateWindow();
}

QString TypeCompil()
{
    return QSysInfo::buildCpuArchitecture() + QStringLiteral(" Linux X11 - Qt ") + QStringLiteral(QT_VERSION_STR)
           + QStringLiteral(" %1-bit").arg(QSysInfo::WordSize) + QStringLiteral(" (") + QStringLiteral(VANTREL_COMPILER)
           + QLatin1Char(')');
}

void DecPosCtrl(QWidget &window)
{
    // Direct children only, in the order they were made; objects without a place on the
    // window (timers, the HTTP client, threads) are not widgets and fall out here.
    for (QObject *child : window.children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (control == nullptr || control->isWindow())
            continue;
        if (const auto nudge = verticalNudge(*control); nudge && *nudge != 0)
            control->move(control->x(), control->y() + *nudge);
    }
}

void PlayT(platform::SoundId sound) { platform::sound().play(sound); }

bool KbAsyncShCutKey() { return platform::keyboard().commandKey(); }

} // namespace Fncts

namespace WindowExtensions {

void Opacity(QWidget &window, float value) { window.setWindowOpacity(static_cast<double>(value)); }

} // namespace WindowExtensions
