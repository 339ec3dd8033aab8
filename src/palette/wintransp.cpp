#include "palette/wintransp.h"

#include "app/app_state.h"
#include "shared/open_failure.h"
#include "formats/picture_reader.h"
#include "shared/device_pixels.h"
#include "palette/winmain.h"
#include "platform/compositor.h"
#include "platform/monitor_named.h"
#include "platform/monitor_of_screen.h"
#include "platform/native_frame.h"
#include "platform/services.h"
#include "platform/window_stacking.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_small.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"
#include "shared/screen_follower.h"
#include "shared/whole_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHideEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

// Window opacity needs a compositing manager on X11; without one the veil stays opaque. Said
// once per run, the first time an opacity is set.
void warnOnceWithoutCompositor()
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return;
    if (platform::compositing() == platform::Compositing::Absent)
        std::fputs("vantrel: no compositing manager is running: the veil cannot be translucent and is shown "
                   "opaque. Start one (for instance xcompmgr) to see through it.\n",
                   stderr);
}

// The point under the pointer, taken from its position as the toolkit hands it over to the window:
// the pointer's pixel divided by the ratio, unrounded. The position it gives a widget is rounded
// to the nearest point, which at 300 % is the next point for a pixel two thirds into one.
std::int16_t coordOf(qreal position, qreal ratio) { return ShapeModel::toCoord(DevicePixels::pointUnder(position, ratio)); }

} // namespace

WinTransp::WinTransp() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WinTransp"));
    Layout();
    CreateControls();
    Event_Open();
}

WinTransp::~WinTransp() = default;

void WinTransp::Layout()
{
    setAttribute(Qt::WA_QuitOnClose, false);
    ApplyWindowFlags(false);
    setWindowTitle(QString());
    resize(DesignWidth, DesignHeight);
    setMinimumSize(DesignMinWidth, DesignMinHeight);
    setMaximumSize(DesignMaxSize, DesignMaxSize);
    // Every position reaches the palette's read-out, not only drags.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void WinTransp::CreateControls()
{
    TimerDrapWinT = new QTimer(this);
    TimerDrapWinT->setObjectName(QStringLiteral("TimerDrapWinT"));
    TimerDrapWinT->setSingleShot(true);
    TimerDrapWinT->setInterval(1);
    connect(TimerDrapWinT, &QTimer::timeout, this, &WinTransp::TimerDrapWinT_Action);
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](const QWindow *now) { KeepPaletteAbove(PaletteRisesWith(now)); });

    AddLabBlockUI(*this, 0);

    frameTimer_ = new QTimer(this);
    frameTimer_->setSingleShot(true);
    frameTimer_->setTimerType(Qt::PreciseTimer);
    connect(frameTimer_, &QTimer::timeout, this, &WinTransp::ShowFrame);

    // In full screen the veil takes its monitor's frame; as a window it keeps its pixels (it
    // measures in them) and is put back whole on a monitor like the program's other windows.
    new ScreenFollower(
        *this, [this](QSize) { FollowFullScreenMonitor(); }, ScreenFollower::Placement::WholeOnMonitor);
}

::LabBlockUI *WinTransp::LabBlockUI(std::int64_t index) const { return LabBlockUIMember(*this, index); }

void WinTransp::ApplyWindowFlags(bool frameless, const QRect &place)
{
    const Qt::WindowFlags flags = frameless ? Qt::Window | Qt::FramelessWindowHint
                                            : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (windowFlags() != flags) {
        if (isVisible() && windowHandle()) {
            // The shown veil is told to the window manager as it stands, framed or not: hiding it
            // and showing it again would have it managed anew, placed first at the corner of the
            // main monitor, where the toolkit would take it, for a moment, for one of that
            // monitor's windows and read its size in that monitor's points. It takes the
            // activation as a window shown again would.
            overrideWindowFlags(flags);
            windowHandle()->setFlags(flags);
            activateWindow();
        } else {
            setWindowFlags(flags);
        }
    }
    if (place.isValid())
        setGeometry(place);
}

void WinTransp::Event_Open()
{
    MouseDwn = false;
    DrapDess = false;
    shape_.MemX = -1;
    shape_.MemY = -1;
    EffDessForm(20, 20, false, false, false, false, true);
}

void WinTransp::TimerDrapWinT_Action() { app().initProg = true; }

void WinTransp::Event_Activate()
{
    AppState &application = app();
    if (!application.initProg)
        return;
    application.setWinCaptFront(false);
    application.initProg = false;
    if (winMain().SliderTransp->value() >= VeilOpacityThreshold)
        application.ChgBevButtFront(true);
    winMain().VerifCheckLoupe(false);
    TimerDrapWinT->start();
}

void WinTransp::Event_Deactivate()
{
    AppState &application = app();
    // The palette's backdrop dialog takes the activation for a while; the veil stays in front.
    if (!application.initProg || application.DrapDlgBox)
        return;
    application.initProg = false;
    application.ChgBevButtFront(false);
    TimerDrapWinT->start();
}

bool WinTransp::Event_CancelClose(bool appQuitting)
{
    AppState &application = app();
    if (!appQuitting)
        platform::dialogs().plainMessage(
            QStringLiteral("Error ! Please contact the authors.\nWinTransp.Close : appQuitting should be True !"));
    if (!application.DrapOkQuit())
        winMain().TimerQuit->start();
    return !application.DrapOkQuit();
}

void WinTransp::SetFullScreen(bool on)
{
    if (on == fullScreen_)
        return;
    if (on) {
        windowFrame_ = geometry();
        backToPixels_.reset();
        QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        fullScreen_ = true;
        fullScreenOn_ = screen;
        fullScreenMonitor_ = screen ? screen->name() : QString();
        // Before the window manager lifts the shown veil, which takes the activation now: a
        // click meant for the palette meanwhile would reach the veil.
        if (isVisible())
            KeepPaletteAbove(true);
        ApplyWindowFlags(true, screen ? screen->geometry() : QRect());
        if (screen) {
            pinnedFrame_ =
                platform::monitorOfScreen(platform::monitorPixels(), screen->geometry(), screen->devicePixelRatio());
            if (pinnedFrame_)
                platform::pinFrame(*this, *pinnedFrame_);
        }
        // The toolkit's screen may still have the geometry of a monitor since laid out again.
        FollowFullScreenMonitor();
    } else {
        fullScreen_ = false;
        fullScreenOn_.clear();
        fullScreenMonitor_.clear();
        pinnedFrame_.reset();
        KeepPaletteAbove(false);
        // The full-screen limits pin the size to the screen's; the window frame needs room.
        setMinimumSize(DesignMinWidth, DesignMinHeight);
        setMaximumSize(DesignMaxSize, DesignMaxSize);
        ApplyWindowFlags(false, windowFrame_);
        // The pixels it had in a window, on a monitor that may have gone meanwhile.
        if (windowPixels_)
            backToPixels_ = WindowPixels{WholeWindow::wholeOnMonitor(*this, *windowPixels_), 0};
    }
}

void WinTransp::TranspWin(std::int16_t PrCentTransp)
{
    int value = PrCentTransp;
    if (value < 0 || value > 100) {
        Fncts::BeepNbT(3);
        Fncts::PlainMessage(
            QStringLiteral("Error ! Please contact the authors.\nTranspWin, PrCentTransp should be ≥ 0 and ≤ 100 !"));
        value = 50;
    }
    QLabel &label = *winMain().StTextPCentTransp;
    QPalette palette = label.palette();
    if (value < VeilOpacityThreshold) {
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        label.setPalette(palette);
        app().ChgBevButtFront(false);
    } else {
        palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
        label.setPalette(palette);
        if (app().AppIsFront && isVisible())
            app().ChgBevButtFront(true);
    }
    label.setText(QString::number(value) + QStringLiteral("%"));
    warnOnceWithoutCompositor();
    WindowExtensions::Opacity(*this, static_cast<float>(static_cast<double>(value) / 100.0));
}

void WinTransp::AjouImgDeFond(const FileRef &file, bool remember)
{
    if (!Fncts::PasNil_Existe_Alias(file, true) || file.isFolder())
        return;
    // The reader of the capture window: every type that the dialog offers opens here too.
    PictureReader::Result read = PictureReader::read(file.path(), devicePixelRatioF());
    if (read.picture.isNull()) {
        // The former backdrop and the remembered file stay.
        platform::sound().beep();
        std::fprintf(stderr, "vantrel: backdrop: %s\n", qUtf8Printable(OpenFailure::message(file.path(), read)));
        return;
    }
    backdrop_ = std::move(read.picture);
    update();
    if (remember)
        winMain().ImgFondElt = Fncts::MemeItem(file);
}

void WinTransp::EffImgDeFond()
{
    backdrop_ = QImage();
    update();
    FileRef &remembered = winMain().ImgFondElt;
    if (Fncts::PasNil_Existe_Alias(remembered, true) && !remembered.isFolder())
        remembered = remembered.parent();
}

// The event plumbing: Qt's events to the window's handlers.

bool WinTransp::event(QEvent *event)
{
    if (fullScreen_ && (event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal))
        QTimer::singleShot(0, this, &WinTransp::KeepFullScreenFit);
    // A held-up program may read a click on the veil and one on the toggle, which hides it,
    // before it hears of the veil's activation by the first: the hidden veil then turns nothing
    // on, or the toggle would say it is shown.
    if (event->type() == QEvent::WindowActivate && isVisible()) {
        active_ = true;
        KeepPaletteAbove(fullScreen_);
        Event_Activate();
    } else if (event->type() == QEvent::WindowDeactivate) {
        LetGoOfActivation();
    } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Minimised while another window was active, the veil lets go of no activation: the
        // toggle says it is put away all the same, and its next click brings it back.
        app().ChgBevButtFront(false);
    }
    return QWidget::event(event);
}

void WinTransp::KeepFullScreenFit()
{
    // Each time the window manager takes a window anew (the veil shown again, or made anew), it
    // may show it for a moment at the corner of the main monitor: the toolkit then takes the veil
    // for one of that monitor's and reads the full-screen size that follows in that monitor's
    // points (1280 x 1024 points on a monitor at 300 %, three times too large), and keeps it when
    // it finds the veil's monitor again. Once it agrees on the monitor, the veil is given its
    // monitor's size in points again.
    if (!fullScreen_ || !fullScreenOn_ || !windowHandle() || windowHandle()->screen() != fullScreenOn_)
        return;
    const std::optional<QRect> screen = FullScreenPoints();
    if (!screen || size() == screen->size())
        return;
    setGeometry(*screen);
    if (pinnedFrame_)
        platform::pinFrame(*this, *pinnedFrame_);
}

std::optional<QRect> WinTransp::FullScreenPoints() const
{
    if (!fullScreenOn_)
        return std::nullopt;
    // The toolkit keeps a screen's geometry when its monitor is laid out again within one grab
    // of the server; the server's pixels are the monitor's own. Points start on the monitor's
    // first pixel and are its size at the ratio, rounded, as the toolkit has a screen's.
    if (!pinnedFrame_)
        return fullScreenOn_->geometry();
    const QSizeF points = QSizeF(pinnedFrame_->size()) / fullScreenOn_->devicePixelRatio();
    return QRect(pinnedFrame_->topLeft(), points.toSize());
}

void WinTransp::FollowFullScreenMonitor()
{
    if (!fullScreen_)
        return;
    const std::optional<platform::NamedMonitor> monitor =
        platform::namedOrMain(platform::namedMonitors(), fullScreenMonitor_);
    if (!monitor)
        return;
    fullScreenMonitor_ = monitor->name;
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto screen = std::find_if(screens.cbegin(), screens.cend(),
                                     [&monitor](const QScreen *each) { return each->name() == monitor->name; });
    if (screen != screens.cend())
        fullScreenOn_ = *screen;
    if (pinnedFrame_ == monitor->pixels || !fullScreenOn_)
        return;
    pinnedFrame_ = monitor->pixels;
    const std::optional<QRect> points = FullScreenPoints();
    if (!points)
        return;
    // The full-screen veil cannot be resized: its limits are its frame.
    setMaximumSize(DesignMaxSize, DesignMaxSize);
    setMinimumSize(points->size());
    setMaximumSize(points->size());
    setGeometry(*points);
    platform::pinFrame(*this, *pinnedFrame_);
}

void WinTransp::KeepPaletteAbove(bool above)
{
    if (above == paletteAbove_ && !(above && paletteAboveUnmapped_))
        return;
    paletteAbove_ = above;
    paletteAboveUnmapped_ = false;
    platform::setTransientFor(winMain(), above ? this : nullptr);
}

bool WinTransp::PaletteRisesWith(const QWindow *focus) const
{
    // Left for another program, the veil is lifted again by the click that makes it active,
    // before the program hears of it: the palette is named transient beforehand, and rises with
    // it. Not while another of the program's windows has the focus, the palette included: a
    // window manager keeps a full-screen window lifted while one of its transients has the focus,
    // over the key-code window too.
    return fullScreen_ && isVisible() && !isMinimized() && (focus == nullptr || focus == windowHandle());
}

void WinTransp::showEvent(QShowEvent *event)
{
    // The window manager may make the full-screen veil active as it shows it, and lift it at
    // once, before the program hears of it: the palette rises with it from the start.
    if (PaletteRisesWith(QGuiApplication::focusWindow())) {
        KeepPaletteAbove(true);
        paletteAboveUnmapped_ = true;
    }
    QWidget::showEvent(event);
}

void WinTransp::hideEvent(QHideEvent *event)
{
    KeepPaletteAbove(false);
    // Shown again, the veil is where the user finds it then.
    backToPixels_.reset();
    QWidget::hideEvent(event);
}

bool WinTransp::eventFilter(QObject *watched, QEvent *event)
{
    // The gate that the veil's activation change closes is held for the events that the change
    // itself brings, not for the user's next click. A quick click (a touchpad tap) can reach
    // the program together with the activation change it causes, before the timer's turn: the
    // gate opens first, as it would have with a slower click, so that the click is never lost
    // and the toggle never left disagreeing with the veil.
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // A window manager minimises a window's transients with it: the palette, transient for
        // the active full-screen veil, goes with a veil that the user minimises, and the veil has
        // often let go of it by the time the palette hears of it. The palette itself offers no
        // minimising: while the full-screen veil is shown, it comes back at once.
        if (fullScreen_ && isVisible() && watched == &winMain() && winMain().isMinimized()) {
            KeepPaletteAbove(false);
            WinMain &palette = winMain();
            palette.setWindowState(palette.windowState() & ~Qt::WindowMinimized);
            palette.show();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (TimerDrapWinT->isActive()) {
            TimerDrapWinT->stop();
            TimerDrapWinT_Action();
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

bool WinTransp::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    // Only while shown: once hidden the window manager lets go of the window and moves it
    // where its frame stood, which is not where the user saw it.
    if (paletteAboveUnmapped_ && platform::mappedNotice(*this, eventType, message))
        KeepPaletteAbove(true);
    if (isVisible()) {
        if (const std::optional<QRect> frame = platform::configuredFrame(*this, eventType, message)) {
            KeepGivenSize(frame->size());
            if (!fullScreen_) {
                TakeBackWindowPixels(*frame);
                LearnWindowPixels(*frame);
            }
            const bool resized = !nativeFrame_ || nativeFrame_->size() != frame->size();
            nativeFrame_ = frame;
            // The toolkit keeps only the last of a run of size notices: the uncovering of the new
            // pixels may have been handled before this one, while the veil still measured itself
            // by the old size and found nothing beyond its buffer.
            if (resized)
                PaintBeyondBuffer();
        }
    }
    // The toolkit writes its own size hints again with every change of limits, place or size
    // (and when it shows the window): the full-screen veil's pixels are pinned again over them,
    // and the windowed veil keeps the size in pixels that the user gave it.
    if (platform::sizeHintsChanged(*this, eventType, message)) {
        if (pinnedFrame_) {
            platform::pinFrame(*this, *pinnedFrame_);
        } else if (const int step = platform::stepByPixels(*this); step > 1 && nativeFrame_) {
            // The window manager may read the toolkit's step before the single pixels: the size
            // it then rounds down to the step goes back to the one the veil had.
            givenSize_ = GivenSize{nativeFrame_->size(), step};
        }
    }
    if (const std::optional<QRect> exposed = platform::exposedArea(*this, eventType, message)) {
        const std::vector<QRect> beyond = BeyondBuffer();
        if (std::any_of(beyond.begin(), beyond.end(),
                        [&exposed](const QRect &strip) { return strip.intersects(*exposed); }))
            PaintBeyondBuffer();
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void WinTransp::KeepGivenSize(const QSize &now)
{
    if (!givenSize_)
        return;
    const GivenSize given = *givenSize_;
    givenSize_.reset();
    const auto roundedDown = [&given](int size, int was) { return size <= was && size > was - given.step; };
    if (now != given.pixels && roundedDown(now.width(), given.pixels.width())
        && roundedDown(now.height(), given.pixels.height()))
        platform::resizeFrame(*this, given.pixels);
}

void WinTransp::TakeBackWindowPixels(const QRect &now)
{
    if (!backToPixels_)
        return;
    if (now == backToPixels_->pixels || backToPixels_->asks >= MostAsksForWindowPixels) {
        backToPixels_.reset();
        return;
    }
    ++backToPixels_->asks;
    platform::placeFrame(*this, backToPixels_->pixels);
}

void WinTransp::LearnWindowPixels(const QRect &now)
{
    // While the window manager is still being asked for the pixels to go back to, a notice
    // tells only a step on the way.
    if (!backToPixels_)
        windowPixels_ = now;
}

void WinTransp::TakeNativeFrame()
{
    if (!isVisible())
        return;
    if (const std::optional<QRect> frame = platform::currentFrame(*this)) {
        nativeFrame_ = frame;
        if (!fullScreen_)
            LearnWindowPixels(*frame);
    }
}

void WinTransp::LetGoOfActivation()
{
    if (!active_)
        return;
    active_ = false;
    Event_Deactivate();
}

void WinTransp::paintEvent(QPaintEvent *event)
{
    // A paint that the veil did not ask for (shown, uncovered, recoloured, or rendered into a
    // picture) may leave there a shape other than the one the veil last painted, or none: the
    // next change paints that area again whole.
    if (!paintingChange_)
        stale_ += event->region();
    {
        QPainter painter(this);
        paintArea_ = event->region();
        Event_Paint(painter);
        paintArea_ = QRegion();
    }
    // A paint along the far edges, that of the whole veil among them, paints the pixels beyond the
    // toolkit's buffer too: they show the same backdrop and shape.
    const QRect edges = rect().adjusted(0, 0, -1, -1);
    if (event->region().boundingRect().right() >= edges.right()
        || event->region().boundingRect().bottom() >= edges.bottom())
        PaintBeyondBuffer();
}

std::vector<QRect> WinTransp::BeyondBuffer() const
{
    // Where the server gave the veil more pixels than its size in points scaled back (1024 rows
    // at 300 % are 341 points, 1023 pixels), the toolkit's buffer does not reach the last ones.
    if (!isVisible() || !nativeFrame_)
        return {};
    return DevicePixels::beyondBuffer(size(), nativeFrame_->size(), devicePixelRatioF());
}

bool WinTransp::ReachesBeyondBuffer(const QRegion &points) const
{
    const std::vector<QRect> beyond = BeyondBuffer();
    return std::any_of(beyond.begin(), beyond.end(), [this, &points](const QRect &strip) {
        return points.intersects(DevicePixels::pointsOver(strip, devicePixelRatioF()));
    });
}

void WinTransp::PaintBeyondBuffer()
{
    // The veil paints those pixels itself, as the points they lie in.
    const qreal ratio = devicePixelRatioF();
    for (const QRect &strip : BeyondBuffer()) {
        QImage pixels(strip.size(), QImage::Format_RGB32);
        {
            QPainter painter(&pixels);
            // The veil's points, scaled as in the toolkit's buffer and shifted to the strip.
            painter.setTransform(QTransform(ratio, 0, 0, ratio, -strip.left(), -strip.top()));
            paintArea_ = DevicePixels::pointsOver(strip, ratio);
            Event_Paint(painter);
            paintArea_ = QRegion();
        }
        platform::putPixels(*this, pixels, strip.topLeft());
    }
}

void WinTransp::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const FrameChange change(*this);
    const QPointF at = event->scenePosition();
    if (Event_MouseDown(coordOf(at.x(), devicePixelRatioF()), coordOf(at.y(), devicePixelRatioF())))
        event->accept();
}

void WinTransp::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->scenePosition();
    const std::int16_t x = coordOf(at.x(), devicePixelRatioF());
    const std::int16_t y = coordOf(at.y(), devicePixelRatioF());
    const FrameChange change(*this);
    if (MouseDwn)
        Event_MouseDrag(x, y);
    else
        Event_MouseMove(x, y);
    event->accept();
}

void WinTransp::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !MouseDwn) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const FrameChange change(*this);
    const QPointF at = event->scenePosition();
    Event_MouseUp(coordOf(at.x(), devicePixelRatioF()), coordOf(at.y(), devicePixelRatioF()));
    event->accept();
}

void WinTransp::keyPressEvent(QKeyEvent *event)
{
    const FrameChange change(*this);
    if (Event_KeyDown(event->text()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void WinTransp::closeEvent(QCloseEvent *event)
{
    const bool appQuitting = quitRequestInProgress();
    if (!appQuitting && event->spontaneous()) {
        // The window manager's close (Alt+F4): the user means to put the veil away, as the
        // palette's toggle does, not to quit the application.
        event->ignore();
        hide();
        app().ChgBevButtFront(false);
        return;
    }
    if (Event_CancelClose(appQuitting))
        event->ignore();
    else
        event->accept();
}

WinTransp &winTransp()
{
    static QPointer<WinTransp> instance;
    if (!instance)
        instance = new WinTransp;
    return *instance;
}
