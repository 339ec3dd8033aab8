#include "capture/wincapt.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "shared/up_down_arrows.h"
#include "palette/winmain.h"
#include "palette/wintransp.h"
#include "platform/services.h"
#include "shared/colour_text.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_paths.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"
#include "windows/event_canvas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Large enough for an 8K capture at 32 bits a pixel, with room to spare.
constexpr int ImageAllocationLimitMB = 512;

std::int16_t dpiOf(int dotsPerMeter) { return static_cast<std::int16_t>(std::lround(dotsPerMeter * 0.0254)); }
int dotsPerMeterOf(int dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }

// Round to the nearest whole number, halves away from zero, everywhere in this window.
long roundHalfAway(double value) { return std::lround(value); }

// Plain decimal text without a trailing ".0" and without trailing zeros.
QString numberText(double value) { return QString::number(value, 'g', 12); }

QImage readPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(ImageAllocationLimitMB);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

WinCapt::WinCapt() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Vantrel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Content = new QWidget(this);
    Content->setObjectName(QStringLiteral("Content"));
    Content->setMinimumSize(DesignMinWidth, DesignMinHeight);
    Content->setMaximumSize(32000, 32000);
    Content->resize(DesignWidth, DesignHeight);
    layout->addWidget(Content);
    const QMenuBar *bar = app().menuBar1().attachTo(*this);
    resize(DesignWidth, DesignHeight + bar->sizeHint().height());
    CreateControls();
    Content->installEventFilter(this);
    Event_Open();
}

WinCapt::~WinCapt() = default;

void WinCapt::place(QWidget *widget, const QRect &design, bool left, bool top, bool right, bool bottom)
{
    widget->setGeometry(design);
    anchored_.push_back({widget, design, left, top, right, bottom});
}

void WinCapt::CreateControls()
{
    auto lineEdit = [this](const QString &name, bool readOnly, Qt::Alignment alignment) {
        auto *field = new QLineEdit(Content);
        field->setObjectName(name);
        field->setReadOnly(readOnly);
        field->setAlignment(alignment | Qt::AlignVCenter);
        return field;
    };
    auto button = [this](const QString &name, const QString &caption, const QString &helpTag, int textSize = 0) {
        auto *push = new QPushButton(caption, Content);
        push->setObjectName(name);
        if (!helpTag.isEmpty()) {
            push->setToolTip(helpTag);
            helpTags_.append({push, helpTag});
        }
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
    place(UpDownArowDpi, {287, 427, 13, 23}, true, false, false, true);
    UpDownArowDim = arrows(QStringLiteral("UpDownArowDim"));
    place(UpDownArowDim, {472, 427, 13, 23}, true, false, false, true);
    TxtFieldEch = lineEdit(QStringLiteral("TxtFieldEch"), false, Qt::AlignRight);
    place(TxtFieldEch, {20, 427, 48, 22}, true, false, false, true);
    UpDownArowEch = arrows(QStringLiteral("UpDownArowEch"));
    place(UpDownArowEch, {72, 427, 13, 23}, true, false, false, true);
    PushButtCentrImg = button(QStringLiteral("PushButtCentrImg"), QStringLiteral("\u2680"), Localisation::Btn_CentrImg_HT());
    place(PushButtCentrImg, {119, 428, 26, 20}, true, false, false, true);
    PushButtCrop = button(QStringLiteral("PushButtCrop"), QStringLiteral("\u2702\uFE0E"), {}, 18);
    place(PushButtCrop, {134, 460, 33, 20}, true, false, false, true);
    TxtFieldCrop = lineEdit(QStringLiteral("TxtFieldCrop"), true, Qt::AlignRight);
    place(TxtFieldCrop, {20, 459, 110, 22}, true, false, false, true);
    PushButtSaveFich = button(QStringLiteral("PushButtSaveFich"), Localisation::Menu_CaptEnreg(), Localisation::Btn_SaveFich_HT());
    PushButtSaveFich->setDefault(true);
    place(PushButtSaveFich, {580, 460, 110, 20}, false, false, true, true);
    PopMenuTypImg = new QComboBox(Content);
    PopMenuTypImg->setObjectName(QStringLiteral("PopMenuTypImg"));
    PopMenuTypImg->addItems({QStringLiteral("Png"), QStringLiteral("Jpeg"), QStringLiteral("Bmp"), QStringLiteral("Pict")});
    PopMenuTypImg->setCurrentIndex(0);
    place(PopMenuTypImg, {506, 460, 70, 20}, false, false, true, true);
    TxtFieldNomSauv = lineEdit(QStringLiteral("TxtFieldNomSauv"), false, Qt::AlignLeft);
    place(TxtFieldNomSauv, {302, 459, 200, 22}, false, false, true, true);
    PushButtEffCadrCrop = button(QStringLiteral("PushButtEffCadrCrop"), QStringLiteral("\u2205"), Localisation::Btn_EffCadrCrop_HT());
    place(PushButtEffCadrCrop, {171, 460, 26, 20}, true, false, false, true);
    PushButtEchDef = button(QStringLiteral("PushButtEchDef"), QStringLiteral("1"), Localisation::Btn_EchDef_HT(), 10);
    place(PushButtEchDef, {89, 428, 26, 20}, true, false, false, true);
    PushButtDpiDef = button(QStringLiteral("PushButtDpiDef"), QStringLiteral("x"), Localisation::Btn_DpiDef_HT(), 10);
    place(PushButtDpiDef, {304, 428, 26, 20}, true, false, false, true);
    PushButtDimDef = button(QStringLiteral("PushButtDimDef"), QStringLiteral("1"), Localisation::Btn_DimDef_HT(), 10);
    place(PushButtDimDef, {489, 428, 26, 20}, true, false, false, true);
    TxtFieldDpi = lineEdit(QStringLiteral("TxtFieldDpi"), true, Qt::AlignRight);
    place(TxtFieldDpi, {157, 427, 126, 22}, true, false, false, true);
    TxtFieldDim = lineEdit(QStringLiteral("TxtFieldDim"), true, Qt::AlignRight);
    place(TxtFieldDim, {342, 427, 126, 22}, true, false, false, true);
    PushButtSymAxeH = button(QStringLiteral("PushButtSymAxeH"), QStringLiteral("\u2014"), Localisation::Btn_SymAxeVH_HT());
    place(PushButtSymAxeH, {557, 428, 26, 20}, true, false, false, true);
    PushButtSymAxeV = button(QStringLiteral("PushButtSymAxeV"), QStringLiteral("I"), Localisation::Btn_SymAxeVH_HT());
    place(PushButtSymAxeV, {527, 428, 26, 20}, true, false, false, true);
    PushButtRotC = button(QStringLiteral("PushButtRotC"), QStringLiteral("\u2938"), Localisation::Btn_RotatImg_HT());
    place(PushButtRotC, {617, 428, 26, 20}, true, false, false, true);
    PushButtRotD = button(QStringLiteral("PushButtRotD"), QStringLiteral("\u293C"), Localisation::Btn_RotatImg_HT());
    place(PushButtRotD, {647, 428, 26, 20}, true, false, false, true);
    PushButtRotG = button(QStringLiteral("PushButtRotG"), QStringLiteral("\u293A"), Localisation::Btn_RotatImg_HT());
    place(PushButtRotG, {587, 428, 26, 20}, true, false, false, true);
    PushButtSelColRect = button(QStringLiteral("PushButtSelColRect"), QString(), Localisation::Btn_SelCoul_HT());
    place(PushButtSelColRect, {209, 460, 36, 20}, true, false, false, true);
    connect(PushButtSelColRect, &QPushButton::clicked, this, &WinCapt::PushButtSelColRect_Action);
    CanvSelColRect = new EventCanvas(Content);
    CanvSelColRect->setObjectName(QStringLiteral("CanvSelColRect"));
    CanvSelColRect->setFocusPolicy(Qt::NoFocus);
    CanvSelColRect->setAttribute(Qt::WA_TransparentForMouseEvents);
    CanvSelColRect->onPaint = [this](QPainter &g) { CanvSelColRect_Paint(g); };
    place(CanvSelColRect, {252, 462, 33, 18}, true, false, false, true);
    ProgBarCalcul = new QProgressBar(Content);
    ProgBarCalcul->setObjectName(QStringLiteral("ProgBarCalcul"));
    ProgBarCalcul->setRange(0, 100);
    ProgBarCalcul->setValue(50);
    ProgBarCalcul->setTextVisible(false);
    ProgBarCalcul->hide();
    place(ProgBarCalcul, {193, 411, 324, 20}, true, false, false, true);
    CanvImg = new EventCanvas(Content);
    CanvImg->setObjectName(QStringLiteral("CanvImg"));
    CanvImg->setFocusPolicy(Qt::StrongFocus);
    CanvImg->onPaint = [this](QPainter &g) { CanvImg_Paint(g); };
    place(CanvImg, {20, 20, 670, 394}, true, true, true, true);
    CanvImg->lower(); // the progress bar and the swatch lie above it

    // Focus chain by tab index.
    const QList<QWidget *> chain{CanvImg,       TxtFieldNomSauv, PopMenuTypImg,  PushButtSaveFich, TxtFieldEch,
                                 PushButtEchDef, TxtFieldCrop,    PushButtCrop,   PushButtEffCadrCrop, TxtFieldDpi,
                                 PushButtDpiDef, TxtFieldDim,     PushButtDimDef, PushButtCentrImg, PushButtSymAxeH,
                                 PushButtSymAxeV, PushButtRotC,   PushButtRotD,   PushButtRotG,     PushButtSelColRect};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    AddLabBlockUI(*this, 25);
}

::LabBlockUI *WinCapt::LabBlockUI(std::int64_t index) const { return LabBlockUIMember(*this, index); }

void WinCapt::Event_Open()
{
    CanvImg->setAcceptsFileDrops(true);
    TxtFieldNomSauv->setText(QString());
    DrapSauverImg = false;
    DrapCursRect = false;
    TabEch = {0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 10, 15, 20, 30};
    const QRect button = PushButtSelColRect->geometry();
    const QRect swatch(button.left() + 4, button.top() + 4, button.width() - 8, button.height() - 7);
    CanvSelColRect->setGeometry(swatch);
    for (Anchored &entry : anchored_)
        if (entry.widget == CanvSelColRect)
            entry.design = swatch; // the window is still at its design size while it opens
    AffMasqHelpTag();
}

bool WinCapt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Content && event->type() == QEvent::Resize)
        followContentSize();
    return QWidget::eventFilter(watched, event);
}

void WinCapt::followContentSize()
{
    const int dx = Content->width() - DesignWidth;
    const int dy = Content->height() - DesignHeight;
    for (const Anchored &entry : anchored_) {
        QRect r = entry.design;
        if (entry.right && entry.left)
            r.setWidth(r.width() + dx);
        else if (entry.right)
            r.translate(dx, 0);
        if (entry.bottom && entry.top)
            r.setHeight(r.height() + dy);
        else if (entry.bottom)
            r.translate(0, dy);
        entry.widget->setGeometry(r);
    }
}

void WinCapt::changeEvent(QEvent *event)
{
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
    if (Event_CancelClose(quitRequestInProgress() || app().DrapOkQuit))
        event->ignore();
    else
        event->accept();
}

bool WinCapt::Event_CancelClose(bool appQuitting)
{
    if (!Fncts::DrapMenu) {
        if (app().DrapOkQuit)
            return false;
        platform::sound().beep();
        return true;
    }
    if (appQuitting)
        return false;
    if (platform::keyboard().shiftKey()) {
        hide();
        app().EnableMenuBoutons();
        return true;
    }
    if (DdeSauvImgAvQuit())
        return true;
    // Closing the capture window quits the application: the palette's close runs the quit
    // sequence, which asks this window again and then closes it with the application.
    winMain().close();
    return false;
}

bool WinCapt::DdeSauvImgAvQuit()
{
    if (!Fncts::DrapMenu) {
        platform::sound().beep();
        return true;
    }
    if (!DrapSauverImg)
        return false;
    platform::sound().beep();
    const auto answer = Fncts::MyDialogBox(Localisation::Txt_ImgNonSauv(), QString(), Localisation::Btn_NePasQuit(),
                                           Localisation::Btn_Quit(), QString(), 0, nullptr);
    if (answer == 1) {
        show();
        return true;
    }
    DrapSauverImg = false;
    return false;
}

void WinCapt::AffMasqHelpTag(const QString &, const QString &)
{
    for (const auto &[widget, tag] : std::as_const(helpTags_))
        widget->setToolTip(app().AffHelpTag ? tag : QString());
}

void WinCapt::PushButtSelColRect_Action()
{
    const platform::Keyboard &keys = platform::keyboard();
    if (keys.optionKey()) {
        Fncts::MyDialogBox(Localisation::Txt_CodeCoul() + Fncts::ColConvEcrire(WC_RectColor), QString(),
                           Localisation::Btn_Ok(), QString(), QString(), 0, nullptr);
        return;
    }
    if (keys.shiftKey()) {
        WC_RectColor = QColor(255, 255, 51);
    } else {
        const auto chosen = platform::dialogs().chooseColor(WC_RectColor, Localisation::Txt_SelectCoul());
        if (!chosen)
            return;
        WC_RectColor = *chosen;
        if (WC_RectColor.alpha() != 255) {
            Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors, PushButtSelColText\n"
                                               "Can't select a color with transparency."));
            WC_RectColor.setAlpha(255);
        }
    }
    CanvSelColRect->update();
    CanvImg->update();
}

void WinCapt::CanvSelColRect_Paint(QPainter &g)
{
    const QRect r(0, 0, CanvSelColRect->width(), CanvSelColRect->height());
    g.fillRect(r, WC_RectColor);
    g.setPen(QColor(224, 224, 224));
    g.drawRect(r.adjusted(0, 0, -1, -1));
}

void WinCapt::InitCoulCapt()
{
    WC_RectColor = QColor(255, 255, 51);
    Fncts::ColConvLire(WC_RectColor, TxtFieldDim->text());
    if (WC_RectColor.alpha() != 255) {
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors, WinMain.Open - PrefsCharger\n"
                                           "Can't select a color with transparency."));
        WC_RectColor.setAlpha(255);
    }
    CanvSelColRect->update();
    DebutCapt(FileRef(), false);
}

void WinCapt::DebutCapt(const FileRef &file, bool cropToVeil)
{
    AffEnCours = true;
    EchAff = 1;
    CoeffDim = 1;
    ImgCapt = QImage();
    if (Fncts::PasNil_Existe_Alias(file, true)) {
        if (!isVisible()) {
            show();
            app().EnableMenuBoutons();
        }
        ImgCapt = readPicture(Fncts::GetTargetItem_f(file).path());
        if (ImgCapt.isNull())
            platform::sound().beep();
    }
    const bool placeholder = ImgCapt.isNull();
    if (placeholder) {
        ImgCapt = QImage(100, 100, QImage::Format_ARGB32);
        ImgCapt.setDotsPerMeterX(dotsPerMeterOf(72));
        ImgCapt.setDotsPerMeterY(dotsPerMeterOf(72));
        ImgCapt.fill(Qt::black);
    }
    ImgC_W = ImgCapt.width();
    ImgC_H = ImgCapt.height();
    ImgC_DpiH = dpiOf(ImgCapt.dotsPerMeterX());
    ImgC_DpiV = dpiOf(ImgCapt.dotsPerMeterY());
    InitCoeffDpi();
    if (cropToVeil && !placeholder) {
        // The veil's frame is in points, the capture in screen pixels; the dpi factor converts.
        const QRect veil = winTransp().geometry();
        ImgCapt = CropImg(ImgCapt, ImgC_DpiH, ImgC_DpiV, static_cast<std::int16_t>(veil.left() * CoeffDpi),
                          static_cast<std::int16_t>(veil.top() * CoeffDpi), veil.width() * CoeffDpi,
                          veil.height() * CoeffDpi);
        ImgC_W = ImgCapt.width();
        ImgC_H = ImgCapt.height();
    }
    InitCadrCrop();
    BaseDpiH = static_cast<std::int16_t>(roundHalfAway(static_cast<double>(ImgC_DpiH) / CoeffDpi));
    BaseDpiV = static_cast<std::int16_t>(roundHalfAway(static_cast<double>(ImgC_DpiV) / CoeffDpi));
    FaireImgDest(true, true);
    app().EnableMenuBoutons();
    if (placeholder) {
        ImgCapt = QImage();
        if (!ImgDest.isNull()) {
            AffEnCours = true;
            FaireImgDest(true, true);
        }
    }
}

void WinCapt::InitCoeffDpi()
{
    const double sum = std::floor(ImgC_DpiH / 70.0) + std::floor(ImgC_DpiV / 70.0);
    auto factor = static_cast<std::int16_t>(std::trunc(sum / 2));
    CoeffDpi = factor < 1 ? std::int16_t{1} : factor;
}

void WinCapt::InitCadrCrop()
{
    if (!AffEnCours)
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors, InitCadrCrop\nAffEnCours should be True !"));
    DrapRect = false;
    OrgX = -1;
    OrgY = -1;
    TxtFieldCrop->setText(Localisation::Txt_Attente() + QStringLiteral(" x ") + Localisation::Txt_Attente());
    app().EnableMenuBoutons();
}

QImage WinCapt::CropImg(const QImage &source, std::int16_t dpiH, std::int16_t dpiV, std::int16_t x, std::int16_t y,
                        std::int32_t width, std::int32_t height)
{
    if (!AffEnCours)
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors, CropImgCapt\nAffEnCours should be True !"));
    QImage result(width, height, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    result.setDotsPerMeterX(dotsPerMeterOf(dpiH));
    result.setDotsPerMeterY(dotsPerMeterOf(dpiV));
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), source, QRect(x, y, width, height));
    return result;
}

void WinCapt::FaireImgDest(bool withScale, bool centre)
{
    if (!AffEnCours)
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors, FaireImgDestt\nAffEnCours should be True !"));
    if (ImgCapt.isNull()) {
        ImgC_W = 0;
        ImgC_H = 0;
    }
    const auto outH = static_cast<std::int16_t>(BaseDpiH * CoeffDpi);
    const auto outV = static_cast<std::int16_t>(BaseDpiV * CoeffDpi);
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (CoeffDim > 0) {
        w = static_cast<std::int32_t>(roundHalfAway(ImgC_W * CoeffDim));
        h = static_cast<std::int32_t>(roundHalfAway(ImgC_H * CoeffDim));
        TxtFieldDim->setText(QStringLiteral("x%1 - %2 x %3").arg(numberText(CoeffDim)).arg(w).arg(h));
    } else {
        w = static_cast<std::int32_t>(roundHalfAway(ImgC_W / -CoeffDim));
        h = static_cast<std::int32_t>(roundHalfAway(ImgC_H / -CoeffDim));
        TxtFieldDim->setText(QStringLiteral("/%1 - %2 x %3").arg(numberText(-CoeffDim)).arg(w).arg(h));
    }
    TxtFieldDpi->setText(QStringLiteral("@%1x - %2 x %3").arg(CoeffDpi).arg(outH).arg(outV));
    TxtFieldEch->setText(numberText(100 * EchAff) + QStringLiteral("%"));
    if (withScale) {
        w = static_cast<std::int32_t>(roundHalfAway(w * EchAff));
        h = static_cast<std::int32_t>(roundHalfAway(h * EchAff));
    }
    if (w >= 1 && h >= 1 && !ImgCapt.isNull()) {
        ImgDest = QImage(w, h, QImage::Format_ARGB32);
        ImgDest.fill(Qt::transparent);
        ImgDest.setDotsPerMeterX(dotsPerMeterOf(outH));
        ImgDest.setDotsPerMeterY(dotsPerMeterOf(outV));
        QPainter painter(&ImgDest);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, w, h), ImgCapt, QRect(0, 0, ImgC_W, ImgC_H));
        painter.end();
        if (withScale && centre)
            CentrImg();
    } else {
        ImgDest = QImage();
        if (withScale && centre)
            CentrImg();
    }
    if (withScale)
        CanvImg->update();
    AffEnCours = false;
    app().EnableMenuBoutons();
}

void WinCapt::CentrImg()
{
    CanvX = static_cast<std::int16_t>(roundHalfAway(CanvImg->width() / 2.0));
    CanvY = static_cast<std::int16_t>(roundHalfAway(CanvImg->height() / 2.0));
}

void WinCapt::CanvImg_Paint(QPainter &g)
{
    const QRect whole(0, 0, CanvImg->width(), CanvImg->height());
    g.fillRect(whole, QColor(128, 128, 128));
    if (!ImgDest.isNull()) {
        const double factor = CoeffDpi > 0 ? CoeffDpi : 1;
        const double shownW = ImgDest.width() / factor;
        const double shownH = ImgDest.height() / factor;
        const QRectF target(CanvX - roundHalfAway(shownW / 2), CanvY - roundHalfAway(shownH / 2), shownW, shownH);
        g.drawImage(target, ImgDest);
    }
    g.setPen(Qt::black);
    g.drawRect(whole.adjusted(0, 0, -1, -1));
    if (OrgX != -1 && OrgY != -1) {
        g.setPen(WC_RectColor);
        g.drawRect(QRect(QPoint(OrgX, OrgY), QPoint(RectX, RectY)).normalized());
    }
}

WinCapt &winCapt()
{
    static QPointer<WinCapt> instance;
    if (!instance)
        instance = new WinCapt;
    return *instance;
}
