#include "palette/winmain.h"

#include "app/app_state.h"
#include "shared/compact_menu_bar_style.h"
#include "shared/fixed_content.h"
#include "shared/enabling_rules.h"
#include "platform/active_window_watch.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "palette/wintransp.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"
#include "shared/settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

WinMain *thePalette = nullptr;

void setPointSize(QWidget &widget, int points)
{
    QFont font = widget.font();
    font.setPointSize(points);
    widget.setFont(font);
}

ReadOutLabel *makeReadOut(QWidget *parent, const char *name, const QRect &bounds, int points)
{
    auto *label = new ReadOutLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(Localisation::Txt_Attente());
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignCenter);
    setPointSize(*label, points);
    return label;
}

QToolButton *makeBevelButton(QWidget *parent, const char *name, const QString &caption, const QRect &bounds, int points)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setGeometry(bounds);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    setPointSize(*button, points);
    return button;
}

QTimer *makeTimer(QObject *parent, const char *name, int periodMs)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setSingleShot(true);
    timer->setInterval(periodMs);
    return timer;
}

} // namespace

WinMain &winMain()
{
    // Kept until the process ends: other windows read the palette's controls up to the last moment.
    if (!thePalette)
        thePalette = new WinMain;
    return *thePalette;
}

WinMain::WinMain()
    : QWidget(nullptr), VersionFileUrl(Settings::VersionFile),
      QuitApplication([](int exitCode) { QCoreApplication::exit(exitCode); })
{
    setObjectName(QStringLiteral("WinMain"));
    Layout();
    CreateControls();
    firstClickWait_ = new QTimer(this);
    firstClickWait_->setSingleShot(true);
    firstClickWait_->setInterval(FirstClickWaitMs);
    connect(firstClickWait_, &QTimer::timeout, this, &WinMain::EndFirstClick);
    connect(&platform::ActiveWindowWatch::instance(), &platform::ActiveWindowWatch::changed, this,
            [this](bool ours, quint32 serverTime) { activeWindows_.note(ours, serverTime); });
    // Only the quit sequence ends the application, never the closing of a window.
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

WinMain::~WinMain()
{
    if (thePalette == this)
        thePalette = nullptr;
}

void WinMain::Layout()
{
    // The user cannot resize the palette: it follows the content area, which only the
    // disclosure triangle folds and unfolds.
    const FixedContent made = makeFixedContent(*this, QSize(ContentWidth, ContentMaxHeight),
                                               [](QWidget &window) { return app().attachMenuBar(window); });
    MenuBar = made.bar;
    Content = made.content;
    // The palette is only 170 pixels wide: a compact bar keeps all four menus in view instead
    // of hiding the Capture and Help menus behind an overflow button.
    QFont barFont = MenuBar->font();
    barFont.setPointSizeF(barFont.pointSizeF() * 0.75);
    MenuBar->setFont(barFont);
    // A style of its own rather than a style sheet, which would be parsed and applied to the bar
    // and its menus before the palette can show.
    auto *compact = new CompactMenuBarStyle;
    compact->setParent(MenuBar);
    MenuBar->setStyle(compact);

    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Vantrel"));
}

void WinMain::CreateControls()
{
    PushButtSelColRect = new QPushButton(Content);
    PushButtSelColRect->setObjectName(QStringLiteral("PushButtSelColRect"));
    HelpTags::setTag(*PushButtSelColRect, Localisation::Btn_SelCoul_HT());
    PushButtSelColRect->setGeometry(100, 53, 24, 16);
    PushButtSelColRect->setAutoDefault(false);
    PushButtSelColRect->setDefault(false);
    connect(PushButtSelColRect, &QPushButton::clicked, this, [this] { PushButtSelColRect_Action(); });

    BevButtImgFd = makeBevelButton(Content, "BevButtImgFd", QStringLiteral("⎈"), QRect(15, 1, 12, 12), 8);
    HelpTags::setTag(*BevButtImgFd, Localisation::Btn_ImgFond_HT());
    connect(BevButtImgFd, &QToolButton::clicked, this, [this] { BevButtImgFd_Action(); });

    BevButtFront = makeBevelButton(Content, "BevButtFront", QStringLiteral("[ ]"), QRect(2, 1, 12, 12), 7);
    HelpTags::setTag(*BevButtFront, Localisation::Btn_AppFront_HT());
    BevButtFront->setCheckable(true);
    BevButtFront->setChecked(true);
    connect(BevButtFront, &QToolButton::toggled, this, [this] { BevButtFront_Action(); });

    SliderTransp = new QSlider(Qt::Horizontal, Content);
    SliderTransp->setObjectName(QStringLiteral("SliderTransp"));
    HelpTags::setTag(*SliderTransp, Localisation::SliderTransp_HT());
    SliderTransp->setGeometry(5, 39, 120, 23);
    SliderTransp->setRange(0, 100);
    SliderTransp->setValue(1);
    SliderTransp->setSingleStep(1);
    SliderTransp->setPageStep(20);
    SliderTransp->setTracking(true);
    SliderTransp->setTickPosition(QSlider::NoTicks);
    connect(SliderTransp, &QSlider::valueChanged, this, [this] { SliderTransp_ValueChanged(); });

    StTextCoordMouse = makeReadOut(Content, "StTextCoordMouse", QRect(30, 5, 66, 14), 10);
    StTextPCentTransp = makeReadOut(Content, "StTextPCentTransp", QRect(139, 39, 26, 14), 9);

    StTextTaillRect = makeReadOut(Content, "StTextTaillRect", QRect(99, 5, 66, 14), 10);
    HelpTags::setTag(*StTextTaillRect, Localisation::StTxtTaillRect_HT());
    StTextTaillRect->onMouseUp = [this](int x, int y) { StTextTaillRect_MouseUp(x, y); };
    StTextTaillRect->onMouseDown = [this](int x, int y) { return StTextTaillRect_MouseDown(x, y); };

    DisclosTriang = new QToolButton(Content);
    DisclosTriang->setObjectName(QStringLiteral("DisclosTriang"));
    DisclosTriang->setGeometry(2, 14, 18, 18);
    DisclosTriang->setCheckable(true);
    DisclosTriang->setChecked(true);
    DisclosTriang->setArrowType(Qt::DownArrow);
    DisclosTriang->setAutoRaise(true);
    DisclosTriang->setFocusPolicy(Qt::NoFocus);
    connect(DisclosTriang, &QToolButton::toggled, this, [this] { DisclosTriang_Action(); });

    CheckBoxLcLoupe = new QCheckBox(Localisation::ChBoxLcLoupe(), Content);
    CheckBoxLcLoupe->setObjectName(QStringLiteral("CheckBoxLcLoupe"));
    HelpTags::setTag(*CheckBoxLcLoupe, Localisation::ChBoxLcLoupe_HT());
    CheckBoxLcLoupe->setGeometry(5, 65, 152, 20);
    CheckBoxLcLoupe->setChecked(false);
    setPointSize(*CheckBoxLcLoupe, 10);
    connect(CheckBoxLcLoupe, &QCheckBox::toggled, this, [this] { CheckBoxLcLoupe_Action(); });
    // "Quitter Loupe" follows "Ouvrir Loupe" however the box changes, the menu's choice of a
    // magnifier and the preferences included, not only through the box's own handler.
    // The box is read now, not taken from the signal: the handler may have unticked it since.
    connect(CheckBoxLcLoupe, &QCheckBox::toggled, this, [this] {
        const bool ticked = CheckBoxLcLoupe->isChecked();
        CheckBoxQtLoupe->setEnabled(EnablingRules::controls({Fncts::InterfaceFree(), ticked, false, false}).quitMagnifier);
    });

    StTextDiagRect = makeReadOut(Content, "StTextDiagRect", QRect(99, 19, 66, 14), 10);
    HelpTags::setTag(*StTextDiagRect, Localisation::StTxtDiagRect_HT());
    StTextDiagRect->onMouseUp = [this](int x, int y) { StTextDiagRect_MouseUp(x, y); };
    StTextDiagRect->onMouseDown = [this](int x, int y) { return StTextDiagRect_MouseDown(x, y); };

    StTextAngRect = makeReadOut(Content, "StTextAngRect", QRect(30, 19, 66, 14), 10);
    HelpTags::setTag(*StTextAngRect, Localisation::StTxtAngRect_HT());
    StTextAngRect->onMouseUp = [this](int x, int y) { StTextAngRect_MouseUp(x, y); };
    StTextAngRect->onMouseDown = [this](int x, int y) { return StTextAngRect_MouseDown(x, y); };

    // Its module, and with it the network libraries, loads when the check first runs.
    SocketVerMaJ = new platform::WebFetcher(this);
    SocketVerMaJ->setObjectName(QStringLiteral("SocketVerMaJ"));
    connect(SocketVerMaJ, &platform::WebFetcher::finished, this,
            [this](const platform::WebReply &reply) { SocketVerMaJ_Finished(reply); });

    TimerVerMaJ = makeTimer(this, "TimerVerMaJ", 1);
    connect(TimerVerMaJ, &QTimer::timeout, this, [this] { TimerVerMaJ_Action(); });

    CheckBoxQtLoupe = new QCheckBox(Localisation::ChBoxQtLoupe(), Content);
    CheckBoxQtLoupe->setObjectName(QStringLiteral("CheckBoxQtLoupe"));
    HelpTags::setTag(*CheckBoxQtLoupe, Localisation::ChBoxQtLoupe_HT());
    CheckBoxQtLoupe->setGeometry(18, 85, 139, 20);
    CheckBoxQtLoupe->setChecked(false);
    setPointSize(*CheckBoxQtLoupe, 10);

    CanvAppFront = new PaletteCanvas(Content);
    CanvAppFront->setObjectName(QStringLiteral("CanvAppFront"));
    CanvAppFront->setGeometry(0, 104, 170, 112);
    CanvAppFront->setEnabled(false);
    CanvAppFront->onMouseUp = [this](int x, int y) { CanvAppFront_MouseUp(x, y); };
    CanvAppFront->onMouseDown = [this](int x, int y) { return CanvAppFront_MouseDown(x, y); };
    CanvAppFront->onPaint = [this](QPainter &painter) { CanvAppFront_Paint(painter); };

    CanvSelColRect = new PaletteCanvas(Content);
    CanvSelColRect->setObjectName(QStringLiteral("CanvSelColRect"));
    CanvSelColRect->setGeometry(129, 50, 31, 17);
    // The swatch lies on the colour button's face: a click anywhere on it is a click on the
    // button, also where the slider's lower edge and the check box, made after the button, lie
    // under the swatch. While the front canvas takes the palette's first click, it takes this
    // one too, as it would on the button.
    CanvSelColRect->clickTarget = [this]() -> QWidget * {
        if (CanvAppFront->isEnabled())
            return CanvAppFront;
        return PushButtSelColRect;
    };
    CanvSelColRect->onPaint = [this](QPainter &painter) { CanvSelColRect_Paint(painter); };

    TimerQuit = makeTimer(this, "TimerQuit", 10);
    connect(TimerQuit, &QTimer::timeout, this, [this] { TimerQuit_Action(); });

    TimerAct = makeTimer(this, "TimerAct", 10);
    connect(TimerAct, &QTimer::timeout, this, [this] { TimerAct_Action(); });

    // Tab order follows the design's tab indices.
    const QList<QWidget *> tabOrder{SliderTransp,   StTextCoordMouse, StTextPCentTransp, StTextTaillRect,
                                    DisclosTriang,  CheckBoxLcLoupe,  BevButtFront,      BevButtImgFd,
                                    StTextDiagRect, StTextAngRect,    CheckBoxQtLoupe,   PushButtSelColRect};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    // Last: the blocking label, over the whole window, menu bar included.
    AddLabBlockUI(*this, 15);
}

::LabBlockUI *WinMain::LabBlockUI(qint64 index) const { return LabBlockUIMember(*this, index); }

QList<HelpTags::Control> WinMain::VisualControls() const
{
    QList<HelpTags::Control> controls{
        {QStringLiteral("PushButtSelColRect"), PushButtSelColRect},
        {QStringLiteral("BevButtImgFd"), BevButtImgFd},
        {QStringLiteral("BevButtFront"), BevButtFront},
        {QStringLiteral("SliderTransp"), SliderTransp},
        {QStringLiteral("StTextCoordMouse"), StTextCoordMouse},
        {QStringLiteral("StTextPCentTransp"), StTextPCentTransp},
        {QStringLiteral("StTextTaillRect"), StTextTaillRect},
        {QStringLiteral("DisclosTriang"), DisclosTriang},
        {QStringLiteral("CheckBoxLcLoupe"), CheckBoxLcLoupe},
        {QStringLiteral("StTextDiagRect"), StTextDiagRect},
        {QStringLiteral("StTextAngRect"), StTextAngRect},
        {QStringLiteral("CheckBoxQtLoupe"), CheckBoxQtLoupe},
        {QStringLiteral("CanvAppFront"), CanvAppFront},
        {QStringLiteral("CanvSelColRect"), CanvSelColRect},
    };
    for (qint64 index = 0; ::LabBlockUI *member = LabBlockUI(index); ++index)
        controls.append({QStringLiteral("LabBlockUI") + QString::number(index), member});
    return controls;
}

void WinMain::AffMasqHelpTag(const QString &name, const QString &text)
{
    helpTags_.apply(VisualControls(), app().AffHelpTag, name, text);
}

void WinMain::setVisible(bool visible)
{
    if (visible && !opened_) {
        // The first show is the palette's opening, which shows the palette itself when it may.
        opened_ = true;
        Event_Open();
        return;
    }
    QWidget::setVisible(visible);
}

bool WinMain::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && !restBuilt_) {
        // The capture window is not needed to show the palette: it is built once the palette
        // is on the screen, so that the first capture finds it ready.
        restBuilt_ = true;
        QTimer::singleShot(0, this, [] { app().captureWindow(); });
    }
    if (event->type() == QEvent::WindowActivate) {
        // The platform tells the palette of its activation before it tells the veil that it
        // lost it. A click from the veil onto the palette is judged in the order the events
        // mean: the veil lets go first, then the palette takes over.
        winTransp().LetGoOfActivation();
        Event_Activate();
    }
    return QWidget::event(event);
}

void WinMain::keyPressEvent(QKeyEvent *event)
{
    if (Event_KeyDown(event->text())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WinMain::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose(quitRequestInProgress()))
        event->ignore();
    else
        event->accept();
}

bool WinMain::eventFilter(QObject *watched, QEvent *event)
{
    // The user's quits do not come this way: a quit event is the session manager's Die.
    if (watched == qApp && event->type() == QEvent::Quit) {
        requestAppQuitFromOutside();
        return true;
    }
    // Judged before any widget of the palette sees the press, the swatch's redirection included.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && watched == windowHandle())
        JudgePress(static_cast<quint32>(static_cast<QMouseEvent *>(event)->timestamp()));
    return QWidget::eventFilter(watched, event);
}
