// Flipping the capture window's image on the main thread, and turning it on a worker thread whose
// progress and end come back through the palette's relay timer.
#include "capture/wincapt.h"

#include "app/app_state.h"
#include "platform/services.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_rotation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <new>
#include <utility>

namespace {

constexpr int RelayBusyRetryMs = 20;
constexpr int ProgressPeriodMs = 100;
constexpr int EndDelayMs = 10;

// The worker: turns the picture it was handed and gives the result back to the window, queued.
// It is the window's child, so it goes with the window; a turn still running then is asked to
// stop and waited for.
class RotationThread final : public QThread {
public:
    explicit RotationThread(WinCapt *window) : QThread(window), window_(window) {}
    ~RotationThread() override
    {
        Fncts::ArretUrg = true;
        wait();
    }

    // Main thread, before start(): start() orders these writes before the worker reads them.
    void prepare(QImage source, std::int8_t code)
    {
        busy_.store(true, std::memory_order_relaxed);
        source_ = std::move(source);
        code_ = code;
    }

    // True from prepare() until the worker has let go of everything prepare() gave it; once it
    // reads false, the main thread may prepare the next turn.
    bool busy() const { return busy_.load(std::memory_order_acquire); }

protected:
    void run() override
    {
        {
            const QImage source = std::move(source_);
            window_->ThreadPivotImg_Run(source, code_);
        }
        busy_.store(false, std::memory_order_release);
    }

private:
    WinCapt *window_;
    QImage source_;
    std::int8_t code_ = 0;
    std::atomic<bool> busy_{false};
};

// While a turn runs, Esc, Tab and Space stop it, whichever of the program's windows has the
// keyboard: the stop flag makes the worker give up at its next band, and the picture stays as
// it was. The keys are taken whole (press, release, shortcut) so that none of them also moves
// the focus or presses a button. Lives from the start of a turn to its end, as a child of the
// application that it watches.
class TurnStopKeys final : public QObject {
public:
    TurnStopKeys() : QObject(qApp) { qApp->installEventFilter(this); }

    static bool stops(int key)
    {
        return key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Space;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        if (!stops(static_cast<const QKeyEvent *>(event)->key()))
            return false;
        if (type == QEvent::KeyPress)
            Fncts::ArretUrg = true;
        return true;
    }
};

QPointer<TurnStopKeys> &turnStopKeys()
{
    static QPointer<TurnStopKeys> keys;
    return keys;
}

QString codeError(const char *routine, int code)
{
    return QStringLiteral("Error ! Please contact the authors, %1\nCetRotat should be 1, 2 or 3 and is %2 !")
        .arg(QLatin1String(routine))
        .arg(code);
}

} // namespace

void WinCapt::FlipImgCapt(bool upsideDown)
{
    if (!ImgCapt.isNull()) {
        // The view shares the image's pixels; letting go of them first leaves the image unshared,
        // so the flip works within its pixels instead of copying them. The view is rebuilt below.
        ImgDest = ViewPicture();
        if (!Fncts::FlipImgInPlace(ImgCapt, upsideDown))
            platform::sound().beep(); // no memory for a copy: the image stays as it was
    }
    AffEnCours = true;
    FaireImgDest(true, false);
    AffEnCours = false;
}

void WinCapt::PushButtSymAxeH_Action() { FlipImgCapt(true); }
void WinCapt::PushButtSymAxeV_Action() { FlipImgCapt(false); }

void WinCapt::PushButtRotD_Action()
{
    if (!ImgCapt.isNull())
        PivotImgA(Fncts::PivotQuarterClockwise);
}

void WinCapt::PushButtRotC_Action()
{
    if (!ImgCapt.isNull())
        PivotImgA(Fncts::PivotHalf);
}

void WinCapt::PushButtRotG_Action()
{
    if (!ImgCapt.isNull())
        PivotImgA(Fncts::PivotQuarterCounterClockwise);
}

void WinCapt::PivotImgA(std::int8_t code)
{
    turnBusy.emplace();
    app().EnableMenuBoutons();
    Fncts::ArretUrg = false;
    if (turnStopKeys().isNull())
        turnStopKeys() = new TurnStopKeys;
    if (code == Fncts::PivotQuarterClockwise || code == Fncts::PivotQuarterCounterClockwise)
        ProgBarCalcul->setMaximum(ImgCapt.width());
    else if (code == Fncts::PivotHalf)
        ProgBarCalcul->setMaximum(ImgCapt.height());
    else
        Fncts::PlainMessage(codeError("PivotImgA", code));
    app().ThrPt1 = QStringLiteral("PivotImg-Encours");
    app().ThrPn1 = code;
    ProgBarCalcul->setValue(0);
    ProgBarCalcul->show();
    StartTurnWhenRelayFree();
}

// The relay timer may still owe a firing to its previous user; the turn arms it only once it is
// off, looking again every 20 ms. Arming and starting happen together on the main thread, so the
// worker never touches the timer.
void WinCapt::StartTurnWhenRelayFree()
{
    QTimer *relay = &app().relayTimer();
    auto *worker = static_cast<RotationThread *>(ThreadPivotImg);
    if (relay->isActive() || (worker && (worker->busy() || worker->isRunning()))) {
        QTimer::singleShot(RelayBusyRetryMs, this, &WinCapt::StartTurnWhenRelayFree);
        return;
    }
    relay->setInterval(ProgressPeriodMs);
    relay->setSingleShot(false);
    relay->start();
    if (!worker) {
        worker = new RotationThread(this);
        worker->setObjectName(QStringLiteral("ThreadPivotImg"));
        ThreadPivotImg = worker;
    }
    worker->prepare(ImgCapt, static_cast<std::int8_t>(app().ThrPn1));
    worker->start(QThread::LowPriority);
}

void WinCapt::ThreadPivotImg_Run(const QImage &source, std::int8_t code)
{
    QImage turned;
    try {
        // Already 32 bits a pixel: taken as it is, since a converted copy would hold a third
        // picture in memory beside the source and the turned one. The source's memory may go
        // back to the system as the turn goes: the window takes the turned picture in its place,
        // and a stopped turn leaves the source whole.
        if (std::optional<QImage> result = Fncts::PivotImg(source, code, true, true))
            turned = std::move(*result);
    } catch (const std::bad_alloc &) {
        turned = QImage(); // no memory for the turned picture: the turn gives none
    }
    // Queued: the window takes the picture, stops the repeating relay, stores the end word and
    // arms the single firing in one go on the main thread, so no tick sees them half done.
    QMetaObject::invokeMethod(
        this, [this, turned = std::move(turned)] { EndTurn(turned); }, Qt::QueuedConnection);
}

void WinCapt::EndTurn(const QImage &turned)
{
    if (!turned.isNull()) {
        ImgCapt = turned;
        ImgC_W = turned.width();
        ImgC_H = turned.height();
        // A quarter turn exchanges the resolutions; swapping the kept values avoids a rounding trip.
        if (app().ThrPn1 != Fncts::PivotHalf)
            std::swap(ImgC_DpiH, ImgC_DpiV);
    } else {
        Fncts::ArretUrg = true;
    }
    QTimer *relay = &app().relayTimer();
    relay->stop();
    app().ThrPt1 = QStringLiteral("PivotImg-Fin");
    relay->setInterval(EndDelayMs);
    relay->setSingleShot(true);
    relay->start();
}

void WinCapt::PivotImgB()
{
    if (!Fncts::ArretUrg) {
        const int code = app().ThrPn1;
        if (code != Fncts::PivotQuarterClockwise && code != Fncts::PivotQuarterCounterClockwise && code != Fncts::PivotHalf)
            Fncts::PlainMessage(codeError("PivotImgB", code));
    }
    AppState &a = app();
    a.ThrPt1.clear();
    a.ThrPt2.clear();
    a.ThrPt3.clear();
    a.ThrPd1 = false;
    a.ThrPd2 = false;
    a.ThrPd3 = false;
    a.ThrPn1 = -1;
    ProgBarCalcul->hide();
    delete turnStopKeys().data();
    Fncts::ArretUrg = false;
    turnBusy.reset(); // re-applies the enabling
    AffEnCours = true;
    FaireImgDest(true, false);
    AffEnCours = false;
}
