#include "palette/wintransp.h"

#include "app/app.h"
#include "palette/winmain.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_small.h"
#include "shared/lab_block_ui.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

WinTransp::WinTransp() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QString());
    resize(DesignWidth, DesignHeight);
    setMinimumSize(DesignMinWidth, DesignMinHeight);
    setMaximumSize(32000, 32000);

    TimerDrapWinT = new QTimer(this);
    TimerDrapWinT->setObjectName(QStringLiteral("TimerDrapWinT"));
    TimerDrapWinT->setSingleShot(true);
    TimerDrapWinT->setInterval(1);
    connect(TimerDrapWinT, &QTimer::timeout, this, &WinTransp::TimerDrapWinT_Action);

    AddLabBlockUI(*this, 0);
    Event_Open();
}

WinTransp::~WinTransp() = default;

::LabBlockUI *WinTransp::LabBlockUI(std::int64_t index) const { return LabBlockUIMember(*this, index); }

void WinTransp::Event_Open()
{
    MouseDwn = false;
    DrapDess = false;
    MemX = -1;
    MemY = -1;
    EffDessForm(20, 20, false, false, false, false, true);
}

void WinTransp::TimerDrapWinT_Action() { app().initProg = true; }

void WinTransp::SetFullScreen(bool on)
{
    if (on == fullScreen_)
        return;
    if (on) {
        windowFrame_ = geometry();
        QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        fullScreen_ = true;
        if (screen)
            setGeometry(screen->geometry());
    } else {
        fullScreen_ = false;
        if (windowFrame_.isValid())
            setGeometry(windowFrame_);
    }
}

void WinTransp::EffDessForm(std::int16_t x, std::int16_t y, bool centre, bool square, bool oval, bool moveOnly,
                            bool eraseOnly)
{
    P_Xnbre = x;
    P_Ynbre = y;
    P_DrapCentre = centre;
    P_DrapCarre = square;
    P_DrapOval = oval;
    P_DrapQueDepl = moveOnly;
    P_DrapQueEff = eraseOnly;
    update();
}

void WinTransp::TranspWin(std::int16_t PrCentTransp)
{
    int value = PrCentTransp;
    if (value < 0 || value > 100) {
        Fncts::BeepNbT(3);
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors.\nTranspWin, PrCentTransp should be ≥ 0 and ≤ 100 !"));
        value = 50;
    }
    QLabel &label = *winMain().StTextPCentTransp;
    QPalette palette = label.palette();
    if (value < 5) {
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
    WindowExtensions::Opacity(*this, static_cast<float>(static_cast<double>(value) / 100.0));
}

WinTransp &winTransp()
{
    static QPointer<WinTransp> instance;
    if (!instance)
        instance = new WinTransp;
    return *instance;
}
