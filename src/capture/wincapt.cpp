/*
 * Builds and runs the capture window. The constructor makes a Content widget under the menu bar
 * and creates every control at its design place, recording each one in laidOut_ so that a resize
 * of Content can lay them all out again. Closing goes through a chain: closeEvent,
 * Event_CancelClose, DdeSauvImgAvQuit, AskAboutCapture and AskWhetherToKeepCapture, where each
 * true answer cancels the close. The single window is made on the first call to winCapt(), which
 * then runs any set-ups that whenWinCaptBuilt queued before the window existed.
 */
#include "capture/wincapt.h"

#include "app/app_state.h"
#include "capture/capture_canvas.h"
#include "capture/controls_layout.h"
#include "capture/scale_ladder.h"
#include "shared/colour_choice.h"
#include "shared/up_down_arrows.h"
#include "capture/capture_placer.h"
#include "platform/services.h"
#include "shared/colour_text.h"
#include "shared/fncts_dialogs.h"
#include "shared/busy_scope.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_paths.h"
#include "shared/lab_block_ui.h"
#include "shared/screen_follower.h"
#include "shared/localisation.h"
#include "shared/shown_text.h"
#include "shared/event_canvas.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>


// The order matters here. Content is sized and the menu bar attached before the window is resized.
// The event filter is installed only after CreateControls has filled laidOut_, because
// followContentSize sets the geometry of every entry.
WinCapt::WinCapt() : QWidget(nullptr, Qt::Window)
{
    // Qt then leaves this window out when it decides to quit on the last window closed; quitting
    // is decided in Event_CancelClose instead.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Vantrel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Content = new QWidget(this);
    Content->setObjectName(QStringLiteral("Content"));
    Content->setMinimumSize(ControlsLayout::minimumWidth(), ControlsLayout::DesignMinimumHeight);
    Content->setMaximumSize(32000, 32000);
    Content->resize(DesignWidth, DesignHeight);
    layout->addWidget(Content);
    const QMenuBar *bar = app().attachMenuBar(*this);
    // The window's height is the design height plus the menu bar's hint, so Content itself starts
    // at the design height.
    resize(DesignWidth, DesignHeight + bar->sizeHint().height());
    CreateControls();
    ConnectFileAndTurnHandlers();
    Content->installEventFilter(this);
    // The placer gets three callbacks: one to set Content's minimum size, one to re-lay out the
    // controls, and one to give the menu bar's height at a width.
    placer_ = new CapturePlacer(*this, {[this](QSize minimum) {
                                            Content->setMinimumSize(minimum);
                                            // The window's own limits follow the content's at once,
                                            // not at the next layout pass, so that the new geometry
                                            // is not held to the old minimum.
                                            if (QLayout *contentLayout = this->layout())
                                                contentLayout->activate();
                                        },
                                        [this] { followContentSize(); }, [this](int width) { return barHeightAt(width); }});
    // The follower's size argument is ignored; any monitor change is passed to the placer.
    new ScreenFollower(*this, [this](QSize) { placer_->monitorChanged(); });
    // Runs last, once the controls exist, because it writes into several of them.
    Event_Open();
}

WinCapt::~WinCapt() = default;

void WinCapt::prepareFirstPaint()
{
    // Nothing is done once the window is visible, since the show has already painted it.
    if (isVisible())
        return;
    // Asking for winId creates the native window, which gives the widget a backing store.
    static_cast<void>(winId()); // the native window, unmapped, and its backing store
    QBackingStore *store = backingStore();
    if (!store)
        return;
    const QRect whole(QPoint(0, 0), size());
    // Qt keeps the buffer while its size stays: the show only repaints it, every pixel anew.
    store->resize(whole.size());
    store->beginPaint(whole);
    // Painting with the palette's window colour gives a first show that is already filled instead
    // of undefined.
    if (QPaintDevice *device = store->paintDevice()) {
        QPainter painter(device);
        painter.fillRect(whole, palette().window());
    }
    store->endPaint();
}

// The control is stored at the index of its enum value, and followContentSize applies layOut's
// results by the same index.
void WinCapt::place(QWidget *widget, ControlsLayout::Control control)
{
    widget->setGeometry(ControlsLayout::design(control));
    laidOut_[std::size_t(control)] = widget;
}

void WinCapt::CreateControls()
{
    using ControlsLayout::Control;
    // AlignVCenter is always added to the horizontal alignment that is asked for.
    auto lineEdit = [this](const QString &name, bool readOnly, Qt::Alignment alignment) {
        auto *field = new QLineEdit(Content);
        field->setObjectName(name);
        field->setReadOnly(readOnly);
        field->setAlignment(alignment | Qt::AlignVCenter);
        return field;
    };
    // An empty help tag gives no tooltip. A textSize of 0 or less keeps the default font.
    auto button = [this](const QString &name, const QString &caption, const QString &helpTag, int textSize = 0) {
        auto *push = new QPushButton(caption, Content);
        push->setObjectName(name);
        if (!helpTag.isEmpty())
            push->setToolTip(ShownText::of(helpTag));
        if (textSize > 0) {
            QFont font = push->font();
            font.setPointSize(textSize);
            push->setFont(font);
        }
        return push;
    };
    auto arrows = [this](const QString &name) {
        auto *updown = new UpDownArrows(Content);
        updown->setObjectName(name);
        return updown;
    };

    UpDownArowDpi = arrows(QStringLiteral("UpDownArowDpi"));
    place(UpDownArowDpi, Control::UpDownArowDpi);
    UpDownArowDim = arrows(QStringLiteral("UpDownArowDim"));
    place(UpDownArowDim, Control::UpDownArowDim);
    TxtFieldEch = lineEdit(QStringLiteral("TxtFieldEch"), false, Qt::AlignRight);
    place(TxtFieldEch, Control::TxtFieldEch);
    UpDownArowEch = arrows(QStringLiteral("UpDownArowEch"));
    place(UpDownArowEch, Control::UpDownArowEch);
    PushButtCentrImg =
        button(QStringLiteral("PushButtCentrImg"), QStringLiteral("\u2680"), Localisation::Btn_CentrImg_HT());
    place(PushButtCentrImg, Control::PushButtCentrImg);
    PushButtCrop = button(QStringLiteral("PushButtCrop"), QStringLiteral("\u2702\uFE0E"), {}, 18);
    place(PushButtCrop, Control::PushButtCrop);
    TxtFieldCrop = lineEdit(QStringLiteral("TxtFieldCrop"), true, Qt::AlignRight);
    place(TxtFieldCrop, Control::TxtFieldCrop);
    PushButtSaveFich =
        button(QStringLiteral("PushButtSaveFich"), Localisation::Menu_CaptEnreg(), Localisation::Btn_SaveFich_HT());
    PushButtSaveFich->setDefault(true);
    place(PushButtSaveFich, Control::PushButtSaveFich);
    PopMenuTypImg = new QComboBox(Content);
    PopMenuTypImg->setObjectName(QStringLiteral("PopMenuTypImg"));
    PopMenuTypImg->addItems({QStringLiteral("Png"), QStringLiteral("Jpeg"), QStringLiteral("Bmp"), QStringLiteral("Pict")});
    PopMenuTypImg->setCurrentIndex(0);
    place(PopMenuTypImg, Control::PopMenuTypImg);
    TxtFieldNomSauv = lineEdit(QStringLiteral("TxtFieldNomSauv"), false, Qt::AlignLeft);
    place(TxtFieldNomSauv, Control::TxtFieldNomSauv);
    PushButtEffCadrCrop =
        button(QStringLiteral("PushButtEffCadrCrop"), QStringLiteral("\u2205"), Localisation::Btn_EffCadrCrop_HT());
    place(PushButtEffCadrCrop, Control::PushButtEffCadrCrop);
    PushButtEchDef = button(QStringLiteral("PushButtEchDef"), QStringLiteral("1"), Localisation::Btn_EchDef_HT(), 10);
    place(PushButtEchDef, Control::PushButtEchDef);
    PushButtDpiDef = button(QStringLiteral("PushButtDpiDef"), QStringLiteral("x"), Localisation::Btn_DpiDef_HT(), 10);
    place(PushButtDpiDef, Control::PushButtDpiDef);
    PushButtDimDef = button(QStringLiteral("PushButtDimDef"), QStringLiteral("1"), Localisation::Btn_DimDef_HT(), 10);
    place(PushButtDimDef, Control::PushButtDimDef);
    TxtFieldDpi = lineEdit(QStringLiteral("TxtFieldDpi"), true, Qt::AlignRight);
    place(TxtFieldDpi, Control::TxtFieldDpi);
    TxtFieldDim = lineEdit(QStringLiteral("TxtFieldDim"), true, Qt::AlignRight);
    place(TxtFieldDim, Control::TxtFieldDim);
    PushButtSymAxeH = button(QStringLiteral("PushButtSymAxeH"), QStringLiteral("\u2014"), Localisation::Btn_SymAxeVH_HT());
    place(PushButtSymAxeH, Control::PushButtSymAxeH);
    PushButtSymAxeV = button(QStringLiteral("PushButtSymAxeV"), QStringLiteral("I"), Localisation::Btn_SymAxeVH_HT());
    place(PushButtSymAxeV, Control::PushButtSymAxeV);
    PushButtRotC = button(QStringLiteral("PushButtRotC"), QStringLiteral("\u2938"), Localisation::Btn_RotatImg_HT());
    place(PushButtRotC, Control::PushButtRotC);
    PushButtRotD = button(QStringLiteral("PushButtRotD"), QStringLiteral("\u293C"), Localisation::Btn_RotatImg_HT());
    place(PushButtRotD, Control::PushButtRotD);
    PushButtRotG = button(QStringLiteral("PushButtRotG"), QStringLiteral("\u293A"), Localisation::Btn_RotatImg_HT());
    place(PushButtRotG, Control::PushButtRotG);
    // The caption is empty because the swatch canvas placed over this button shows the colour.
    PushButtSelColRect = button(QStringLiteral("PushButtSelColRect"), QString(), Localisation::Btn_SelCoul_HT());
    place(PushButtSelColRect, Control::PushButtSelColRect);
    connect(PushButtSelColRect, &QPushButton::clicked, this, &WinCapt::PushButtSelColRect_Action);
    CanvSelColRect = new EventCanvas(Content);
    CanvSelColRect->setObjectName(QStringLiteral("CanvSelColRect"));
    CanvSelColRect->setFocusPolicy(Qt::NoFocus);
    // The swatch lies above the button and lets the mouse through, so clicks still reach
    // PushButtSelColRect.
    CanvSelColRect->setAttribute(Qt::WA_TransparentForMouseEvents);
    CanvSelColRect->onPaint = [this](QPainter &g) { CanvSelColRect_Paint(g); };
    place(CanvSelColRect, Control::CanvSelColRect);
    ProgBarCalcul = new QProgressBar(Content);
    ProgBarCalcul->setObjectName(QStringLiteral("ProgBarCalcul"));
    ProgBarCalcul->setRange(0, 100);
    // The bar is hidden with a fixed half-full value and no text.
    ProgBarCalcul->setValue(50);
    ProgBarCalcul->setTextVisible(false);
    ProgBarCalcul->hide();
    place(ProgBarCalcul, Control::ProgBarCalcul);
    CanvImg = new CaptureCanvas(Content);
    CanvImg->setObjectName(QStringLiteral("CanvImg"));
    CanvImg->setFocusPolicy(Qt::StrongFocus);
    CanvImg->onPaint = [this](QPainter &g) { CanvImg_Paint(g); };
    place(CanvImg, Control::CanvImg);
    CanvImg->lower(); // the progress bar and the swatch lie above it

    connect(UpDownArowEch, &UpDownArrows::up, this, &WinCapt::UpDownArowEch_Up);
    connect(UpDownArowEch, &UpDownArrows::down, this, &WinCapt::UpDownArowEch_Down);
    connect(UpDownArowDpi, &UpDownArrows::up, this, &WinCapt::UpDownArowDpi_Up);
    connect(UpDownArowDpi, &UpDownArrows::down, this, &WinCapt::UpDownArowDpi_Down);
    connect(UpDownArowDim, &UpDownArrows::up, this, &WinCapt::UpDownArowDim_Up);
    connect(UpDownArowDim, &UpDownArrows::down, this, &WinCapt::UpDownArowDim_Down);
    connect(TxtFieldEch, &QLineEdit::textChanged, this, &WinCapt::TxtFieldEch_TextChange);
    connect(PushButtEchDef, &QPushButton::clicked, this, &WinCapt::PushButtEchDef_Action);
    connect(PushButtDpiDef, &QPushButton::clicked, this, &WinCapt::PushButtDpiDef_Action);
    connect(PushButtDimDef, &QPushButton::clicked, this, &WinCapt::PushButtDimDef_Action);
    connect(PushButtCentrImg, &QPushButton::clicked, this, &WinCapt::PushButtCentrImg_Action);
    connect(PushButtCrop, &QPushButton::clicked, this, &WinCapt::PushButtCrop_Action);
    connect(PushButtEffCadrCrop, &QPushButton::clicked, this, &WinCapt::PushButtEffCadrCrop_Action);
    // The down and key handlers return a bool to the canvas; the other handlers return nothing.
    CanvImg->onMouseDown = [this](int x, int y) { return CanvImg_MouseDown(x, y); };
    CanvImg->onMouseDrag = [this](int x, int y) { CanvImg_MouseDrag(x, y); };
    CanvImg->onMouseUp = [this](int x, int y) { CanvImg_MouseUp(x, y); };
    CanvImg->onMouseMove = [this](int x, int y) { CanvImg_MouseMove(x, y); };
    CanvImg->onMouseEnter = [this] { CanvImg_MouseEnter(); };
    CanvImg->onMouseExit = [this] { CanvImg_MouseExit(); };
    CanvImg->onKeyDown = [this](const QString &key) { return CanvImg_KeyDown(key); };

    // Focus chain by tab index.
    const QList<QWidget *> chain{CanvImg,         TxtFieldNomSauv, PopMenuTypImg,  PushButtSaveFich,    TxtFieldEch,
                                 PushButtEchDef,  TxtFieldCrop,    PushButtCrop,   PushButtEffCadrCrop, TxtFieldDpi,
                                 PushButtDpiDef,  TxtFieldDim,     PushButtDimDef, PushButtCentrImg,    PushButtSymAxeH,
                                 PushButtSymAxeV, PushButtRotC,    PushButtRotD,   PushButtRotG,        PushButtSelColRect};
    // Each widget is chained to the one before it, so the 20 widgets take 19 setTabOrder calls.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    AddLabBlockUI(*this, 25);
}

::LabBlockUI *WinCapt::LabBlockUI(std::int64_t index) const { return LabBlockUIMember(*this, index); }

void WinCapt::Event_Open()
{
    // Resets the window's state: the name field is emptied and the unsaved and cursor flags are
    // cleared.
    CanvImg->setAcceptsFileDrops(true);
    TxtFieldNomSauv->setText(QString());
    DrapSauverImg = false;
    DrapCursRect = false;
    // TabEch holds the coarse ladder used by the scale steps.
    TabEch = ScaleLadder::displayScales();
    // The swatch is laid over the colour button's current geometry.
    CanvSelColRect->setGeometry(ControlsLayout::swatchOn(PushButtSelColRect->geometry()));
    AffMasqHelpTag();
}

bool WinCapt::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of Content are acted on. The event is still passed on, so it is not swallowed.
    if (watched == Content && event->type() == QEvent::Resize)
        followContentSize();
    return QWidget::eventFilter(watched, event);
}

void WinCapt::followContentSize()
{
    const ControlsLayout::Places places = ControlsLayout::layOut(Content->size());
    // The number of places from layOut must match laidOut_, and every entry must be set, because
    // each one is dereferenced.
    for (std::size_t i = 0; i < places.size(); ++i)
        laidOut_[i]->setGeometry(places[i]);
    // Rows of controls that wrap take height from the canvas; it keeps at least its smallest
    // where the monitor has room.
    if (placer_ && !placer_->holdsContent())
        Content->setMinimumHeight(ControlsLayout::smallestHeight(Content->width(), placer_->contentRoom()));
}

void WinCapt::changeEvent(QEvent *event)
{
    // The base handler runs first. An activation change then keeps WinCaptFront in step with
    // isActiveWindow().
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    }
}

void WinCapt::Event_Activate() { WinCaptFront = true; }
void WinCapt::Event_Deactivate() { WinCaptFront = false; }

// Every key except Tab is taken, including keys with empty text such as arrows. Tab goes to the
// base handler so that the focus chain works.
bool WinCapt::Event_KeyDown(const QString &key) { return key != QStringLiteral("\t"); }

void WinCapt::keyPressEvent(QKeyEvent *event)
{
    if (Event_KeyDown(event->text()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void WinCapt::closeEvent(QCloseEvent *event)
{
    // A quit request, or any close once the quit sequence has run, is the application quitting.
    if (Event_CancelClose(appIsQuitting()))
        event->ignore();
    else
        event->accept();
}

bool WinCapt::Event_CancelClose(bool appQuitting)
{
    // While the interface is busy, the close goes ahead only if the application allows quitting;
    // otherwise it beeps and cancels.
    if (!Fncts::InterfaceFree()) {
        if (app().DrapOkQuit())
            return false;
        platform::sound().beep();
        return true;
    }
    if (appQuitting)
        return false;
    // Shift with the close box only hides the window and re-enables the menu buttons; the close
    // itself is cancelled.
    if (platform::keyboard().shiftKey()) {
        hide();
        app().EnableMenuBoutons();
        return true;
    }
    // An unsaved capture that the user keeps cancels the close.
    if (DdeSauvImgAvQuit())
        return true;
    // Closing the capture window quits the application: the palette's close runs the quit
    // sequence, which asks this window again and then closes it with the application.
    app().paletteWindow().close();
    return false;
}

bool WinCapt::DdeSauvImgAvQuit()
{
    // While busy, the capture is kept without asking, with a beep.
    if (!Fncts::InterfaceFree()) {
        platform::sound().beep();
        return true;
    }
    return AskAboutCapture();
}

bool WinCapt::AskAboutCapture()
{
    if (AskWhetherToKeepCapture())
        return true;
    // Once the user does not keep the capture, the unsaved flag is cleared, so nothing asks about
    // it again.
    LetCaptureGo();
    return false;
}

bool WinCapt::AskWhetherToKeepCapture()
{
    // With no unsaved capture there is no dialog and nothing to keep.
    if (!DrapSauverImg)
        return false;
    platform::sound().beep();
    const auto answer = Fncts::MyDialogBox(Localisation::Txt_ImgNonSauv(), QString(), Localisation::Btn_NePasQuit(),
                                           Localisation::Btn_Quit(), QString(), 0, nullptr);
    // Saved while the question was up (the end of the session saves it unasked): nothing is
    // left to keep.
    if (!DrapSauverImg)
        return false;
    // Only an explicit "Quitter" lets the capture go; Escape or the close box keep it like
    // "Ne pas quitter".
    if (answer != 2) {
        // The window is shown again so that the user can find the capture that was kept.
        show();
        return true;
    }
    return false;
}

void WinCapt::PushButtSelColRect_Action()
{
    // The same yellow is passed as the default colour. A false return leaves everything unchanged
    // and nothing is repainted.
    if (!Fncts::ChoisirCouleur(WC_RectColor, QColor(255, 255, 51)))
        return;
    CanvSelColRect->update();
    // The canvas is repainted too, since the crop frame is drawn in this colour.
    CanvImg->update();
}

void WinCapt::CanvSelColRect_Paint(QPainter &g)
{
    const QRect r(0, 0, CanvSelColRect->width(), CanvSelColRect->height());
    g.fillRect(r, WC_RectColor);
    g.setPen(QColor(224, 224, 224));
    // The rectangle is shrunk by one so that the right and bottom edges of the grey border lie
    // inside the widget.
    g.drawRect(r.adjusted(0, 0, -1, -1));
}

void WinCapt::InitCoulCapt()
{
    // Starts from the default yellow before reading the colour from TxtFieldDim's text.
    WC_RectColor = QColor(255, 255, 51);
    Fncts::ColConvLire(WC_RectColor, TxtFieldDim->text());
    // A colour with transparency is reported and then forced opaque, so WC_RectColor stays opaque.
    if (WC_RectColor.alpha() != 255) {
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors, WinMain.Open - PrefsCharger\n"
                                           "Can't select a color with transparency."));
        WC_RectColor.setAlpha(255);
    }
    CanvSelColRect->update();
    // Called with an empty FileRef.
    DebutCapt(FileRef(), false);
}

namespace {

QPointer<WinCapt> &captureWindow()
{
    // A QPointer becomes null if the window is deleted. After that, winCapt() would build a new
    // one.
    static QPointer<WinCapt> instance;
    return instance;
}

std::vector<std::function<void(WinCapt &)>> &pendingSetUps()
{
    static std::vector<std::function<void(WinCapt &)>> setUps;
    return setUps;
}

} // namespace

WinCapt &winCapt()
{
    QPointer<WinCapt> &instance = captureWindow();
    if (!instance) {
        // The pointer is set before the set-ups run. A set-up that calls winCapt() or
        // whenWinCaptBuilt therefore gets this window and does not build another.
        instance = new WinCapt;
        // Taken first: a set-up may itself ask for the window.
        for (const auto &setUp : std::exchange(pendingSetUps(), {}))
            setUp(*instance);
    }
    return *instance;
}

// True only while the window exists; this call never builds it.
bool winCaptBuilt() { return !captureWindow().isNull(); }

void whenWinCaptBuilt(std::function<void(WinCapt &)> setUp)
{
    // Queued set-ups later run in the order they were added.
    if (const QPointer<WinCapt> &instance = captureWindow())
        setUp(*instance);
    else
        pendingSetUps().push_back(std::move(setUp));
}
