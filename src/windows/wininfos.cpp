/*
 * Builds and runs the about window, which is also the donation reminder. winInfos() makes one
 * window and keeps it in a guarded pointer; the constructor lays out fixed-position controls and
 * then fills them through Event_Open. Event_Open also sets DrapMovableModal and takes the busy
 * hold. While that flag is set, every close request beeps and is refused, so the buttons first
 * clear it through FermeFentr. The web and mail labels, and the logo canvas, arm a press flag on
 * mouse down and open their address only on a release inside the control.
 */
#include "windows/wininfos.h"

#include "app/app_state.h"
#include "platform/services.h"
#include "shared/bundle_resources.h"
#include "shared/desktop_open.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_small.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"
#include "shared/screen_follower.h"
#include "shared/shown_text.h"
#include "shared/settings.h"
#include "shared/event_canvas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

namespace {

// The one live window. QPointer turns null when the window is destroyed after close
// (WA_DeleteOnClose), so the next winInfos() call builds a fresh one.
QPointer<WinInfos> current;

// Plain-text label whose vertical centring is always added to the horizontal alignment passed in.
QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &geometry, const QString &text, Qt::Alignment alignment,
                  int pointSize, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(geometry);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A 10-point, underlined, blue label; it gets its clicks and pointer feedback from the dialog's
// event filter, not from QLabel.
QLabel *makeLink(QWidget *parent, const QString &name, const QRect &geometry, const QString &address,
                 Qt::Alignment alignment)
{
    QLabel *link = makeLabel(parent, name, geometry, address, alignment, 10, false);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link->setPalette(palette);
    return link;
}

QToolButton *makeDonationButton(QWidget *parent, const QString &name, const QRect &geometry, const QString &caption,
                                Qt::Alignment anchor)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setPointSize(10);
    button->setFont(font);
    // A caption longer than the designed width (another language, larger fonts) widens the
    // button from its anchored edge instead of being clipped.
    QRect place = geometry;
    const int needed = button->sizeHint().width();
    // Example: designed {302, 411, 108, 20}, right-anchored, with a hint of 130: right() is 409,
    // so left becomes 409 + 1 - 130 = 280 and the right edge stays at 409.
    if (needed > place.width()) {
        if (anchor & Qt::AlignRight)
            place.setLeft(place.right() + 1 - needed);
        else
            place.setWidth(needed);
    }
    button->setGeometry(place);
    return button;
}

} // namespace

// Above the palette and the other floating windows, like every dialog of the program.
WinInfos::WinInfos()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    // An accepted close destroys the window, and it never counts as the last window for quitting
    // the application.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(Localisation::Menu_AppleApropos());
    setFixedSize(DesignWidth, DesignHeight);
    keepFixedSizeInPoints(*this);
    setSizeGripEnabled(false);
    CreateControls();
    Event_Open();
}

WinInfos::~WinInfos() = default;

void WinInfos::CreateControls()
{
    // Placeholder text; Event_Open replaces it with the application version.
    StaticTextVersion = makeLabel(this, QStringLiteral("StaticTextVersion"), {310, 151, 100, 16}, QStringLiteral("v.0.0.0"),
                                  Qt::AlignRight, 10, true);
    StTextCopRight = makeLabel(this, QStringLiteral("StTextCopRight"), {20, 179, 390, 16},
                               ShownText::of(Localisation::Infos_StTextCopRight()), Qt::AlignHCenter, 10, false);
    TexteInfo = new QTextEdit(this);
    TexteInfo->setObjectName(QStringLiteral("TexteInfo"));
    TexteInfo->setGeometry(20, 205, 390, 162);
    TexteInfo->setReadOnly(true);
    TexteInfo->setAcceptRichText(false);
    TexteInfo->setTabChangesFocus(true);
    TexteInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TexteInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont infoFont = TexteInfo->font();
    infoFont.setPointSize(11);
    TexteInfo->setFont(infoFont);
    // Replaced again by Event_Open, which appends the licence notice.
    TexteInfo->setPlainText(ShownText::of(Localisation::Infos_Texte()));

    BoutonOk = new QPushButton(Localisation::Btn_Ok(), this);
    BoutonOk->setObjectName(QStringLiteral("BoutonOk"));
    BoutonOk->setGeometry(336, 440, 74, 20);
    // Enter triggers OK, one of the button paths that may close the window.
    BoutonOk->setDefault(true);
    BoutonOk->setAutoDefault(true);
    connect(BoutonOk, &QPushButton::clicked, this, &WinInfos::BoutonOk_Action);

    StaticTextNomProg = makeLabel(this, QStringLiteral("StaticTextNomProg"), {111, 139, 208, 36}, QStringLiteral("Vantrel"),
                                  Qt::AlignHCenter, 16, true);
    Web2 = makeLink(this, QStringLiteral("Web2"), {20, 375, 190, 14}, Settings::WebSite, Qt::AlignLeft);
    Web1 = makeLink(this, QStringLiteral("Web1"), {20, 390, 190, 14}, Settings::WebSite, Qt::AlignLeft);
    // Only the second label of each pair is shown and reacts to the mouse; the first stays hidden.
    Web1->hide();
    // The mail labels reach left as far as the web labels allow: fonts here are larger than on
    // the screens the window was drawn for, and a clipped address would be unreadable.
    Email2 = makeLink(this, QStringLiteral("Email2"), {212, 375, 198, 14}, Settings::MailAddress, Qt::AlignRight);
    Email1 = makeLink(this, QStringLiteral("Email1"), {212, 390, 198, 14}, Settings::MailAddress, Qt::AlignRight);
    Email1->hide();
    // The filter gives these labels the pointing hand and turns press and release into link
    // handling.
    for (QLabel *link : {Web2, Email2})
        link->installEventFilter(this);

    BevButtDon = makeDonationButton(this, QStringLiteral("BevButtDon"), {302, 411, 108, 20}, Localisation::Btn_FaireDon(),
                                    Qt::AlignRight);
    // The donation button is filtered only for the pointer; its press and release pass on, so
    // clicked still fires.
    BevButtDon->installEventFilter(this);
    connect(BevButtDon, &QToolButton::clicked, this, &WinInfos::BevButtDon_Action);
    BevButtDejDon = makeDonationButton(this, QStringLiteral("BevButtDejDon"), {20, 411, 166, 20},
                                       Localisation::Btn_DejDon(), Qt::AlignLeft);
    BevButtDejDon->hide();
    connect(BevButtDejDon, &QToolButton::clicked, this, &WinInfos::BevButtDejDon_Action);

    CanvDevLogo = new EventCanvas(this);
    CanvDevLogo->setObjectName(QStringLiteral("CanvDevLogo"));
    CanvDevLogo->setGeometry(20, 439, 148, 22);
    CanvDevLogo->setFocusPolicy(Qt::NoFocus);
    CanvDevLogo->onPaint = [](QPainter &g) { g.drawImage(QPoint(0, 0), BundleResources::DevLogo()); };
    // The canvas reports mouse events through callbacks, so the logo needs no event filter.
    CanvDevLogo->onMouseDown = [this](int x, int y) { return CanvDevLogo_MouseDown(x, y); };
    CanvDevLogo->onMouseUp = [this](int x, int y) { CanvDevLogo_MouseUp(x, y); };
    CanvDevLogo->onMouseEnter = [this] { Link_MouseEnter(*CanvDevLogo); };
    CanvDevLogo->onMouseExit = [this] { Link_MouseExit(*CanvDevLogo); };

    CanvIcon = new EventCanvas(this);
    CanvIcon->setObjectName(QStringLiteral("CanvIcon"));
    CanvIcon->setGeometry(151, 14, 128, 128);
    CanvIcon->setFocusPolicy(Qt::NoFocus);
    CanvIcon->onPaint = [](QPainter &g) { g.drawImage(QPoint(0, 0), BundleResources::IconApp_128()); };

    AddLabBlockUI(*this, 13);
}

::LabBlockUI *WinInfos::LabBlockUI(std::int64_t index) const { return LabBlockUIMember(*this, index); }

QString WinInfos::LicenceNotice()
{
    // The leading line breaks set the notice apart from the information text it is appended to.
    return QStringLiteral("\n \n \n"
                          "Copyright \u00A9 the Vantrel developers. "
                          "Vantrel is free software: you can redistribute it and/or modify it under the terms of the "
                          "GNU General Public License as published by the Free Software Foundation, either version 3 "
                          "of the License, or (at your option) any later version. Vantrel is distributed in the hope "
                          "that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of "
                          "MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for "
                          "more details. You should have received a copy of the GNU General Public License along with "
                          "Vantrel. If not, see <https://www.gnu.org/licenses/>.");
}

void WinInfos::Event_Open()
{
    Fncts::DecPosCtrl(*this);
    // From here on only the buttons can close the window; see Event_CancelClose.
    DrapMovableModal = true;
    // The hold taken here is given back in Event_CancelClose, once a close is allowed.
    busy.emplace();
    TexteInfo->setPlainText(ShownText::of(Localisation::Infos_Texte()) + LicenceNotice());
    StaticTextVersion->setText(QApplication::applicationVersion());
    // Clears any press left over, so a release can open a link only after a press in this opening.
    OnWeb1 = false;
    OnWeb2 = false;
    OnEmail1 = false;
    OnEmail2 = false;
    OnDevLogo = false;
    paintFace(*BevButtDon);
    paintFace(*BevButtDejDon);
}

void WinInfos::paintFace(QToolButton &button)
{
    // A face 2 points narrower and shorter than the button, filled with the donation colour.
    button.setStyleSheet(QStringLiteral("QToolButton { background-color: #FFE8B8; color: black; margin: 1px; }"));
}

bool WinInfos::Event_CancelClose(bool)
{
    // The flag, not appQuitting, decides: a title-bar close, Escape or a quit all beep and are
    // refused until FermeFentr clears it.
    if (DrapMovableModal) {
        platform::sound().beep();
        return true;
    }
    // Gives the busy hold back before the accepted close destroys the window.
    busy.reset();
    return false;
}

void WinInfos::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose(appIsQuitting())) {
        event->ignore();
        return;
    }
    event->accept();
    // Deletion comes later, so the pointer is cleared now; a winInfos() call before then builds a
    // new window rather than returning this closing one.
    if (current == this)
        current = nullptr;
    // Ends a modal run; the close itself then hides and destroys the window.
    QDialog::done(QDialog::Rejected);
}

void WinInfos::reject()
{
    // Escape is one more close request: it goes through the close check.
    close();
}

void WinInfos::FermeFentr()
{
    // Must come before close(); with the flag still set, Event_CancelClose would refuse and beep.
    DrapMovableModal = false;
    close();
}

void WinInfos::BoutonOk_Action() { FermeFentr(); }

void WinInfos::BevButtDon_Action()
{
    // Marked before the page opens and the window closes, whatever the browser does.
    app().DejaDonne = true;
    Fncts::OpenAddress(QUrl(Settings::DonationPage));
    FermeFentr();
}

void WinInfos::BevButtDejDon_Action()
{
    app().DejaDonne = true;
    FermeFentr();
}

void WinInfos::Link_MouseEnter(QWidget &control)
{
    // The cursor is set on the dialog, so the hand shows over the control, which has no cursor of
    // its own.
    if (control.isEnabled())
        setCursor(Qt::PointingHandCursor);
}

void WinInfos::Link_MouseExit(QWidget &control)
{
    if (control.isEnabled())
        setCursor(Qt::ArrowCursor);
}

void WinInfos::releaseLink(bool &pressFlag, QWidget &control, int x, int y, const QUrl &address)
{
    // A release with no press armed in this window opens nothing.
    if (!pressFlag)
        return;
    pressFlag = false;
    setCursor(Qt::ArrowCursor);
    // Bounds are inclusive and in control coordinates. For the 190-wide web label, a release at x
    // = 190 opens the address; one at x = 195, after dragging off, only clears the flag.
    const bool inside = x >= 0 && x <= control.width() && y >= 0 && y <= control.height();
    if (inside)
        Fncts::OpenAddress(address);
}

QUrl WinInfos::MailUrl(const QString &address)
{
    // Example: a subject "A propos de Vantrel 2.1 X" becomes "A%20propos%20de%20Vantrel%202.1%20X"
    // after percent-encoding.
    const QString subject = QStringLiteral("A propos de Vantrel ") + QApplication::applicationVersion()
                            + QStringLiteral(" ") + Fncts::TypeCompil();
    const QString encoded = QStringLiteral("mailto:") + QString::fromUtf8(QUrl::toPercentEncoding(address))
                            + QStringLiteral("?Subject=") + QString::fromUtf8(QUrl::toPercentEncoding(subject));
    // Both parts are already percent-encoded, so the text is parsed strictly as an encoded URL
    // rather than encoded again.
    return QUrl::fromEncoded(encoded.toUtf8(), QUrl::StrictMode);
}

bool WinInfos::Web2_MouseDown(int, int)
{
    // Only arms the link; opening waits for the matching release.
    OnWeb2 = true;
    return true;
}

void WinInfos::Web2_MouseUp(int x, int y) { releaseLink(OnWeb2, *Web2, x, y, QUrl(Web2->text())); }

bool WinInfos::Email2_MouseDown(int, int)
{
    OnEmail2 = true;
    return true;
}

void WinInfos::Email2_MouseUp(int x, int y) { releaseLink(OnEmail2, *Email2, x, y, MailUrl(Email2->text())); }

bool WinInfos::CanvDevLogo_MouseDown(int, int)
{
    OnDevLogo = true;
    return true;
}

void WinInfos::CanvDevLogo_MouseUp(int x, int y)
{
    releaseLink(OnDevLogo, *CanvDevLogo, x, y, QUrl(Settings::DevToolPage));
}

bool WinInfos::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    // Only the two visible links and the donation button are handled; every other object keeps the
    // dialog's default filtering.
    if (!control || (control != Web2 && control != Email2 && control != BevButtDon))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter: Link_MouseEnter(*control); break;
    case QEvent::Leave: Link_MouseExit(*control); break;
    case QEvent::MouseButtonPress:
        if (control != BevButtDon) {
            // The position is local to the label, which is what releaseLink's bounds check
            // expects.
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            control == Web2 ? Web2_MouseDown(p.x(), p.y()) : Email2_MouseDown(p.x(), p.y());
            // The press is consumed, so the label never sees it.
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (control != BevButtDon) {
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            control == Web2 ? Web2_MouseUp(p.x(), p.y()) : Email2_MouseUp(p.x(), p.y());
            return true;
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

QWidget *WinInfos::frontWindow() const
{
    // The window in front of the application; at start-up none is active yet (the window
    // manager has not activated the palette when the window opens), and the palette, the only
    // window shown then, is the one in front.
    QWidget *front = QApplication::activeWindow();
    // The about window itself, and any hidden window, never count as the front.
    if (front && front != this && front->isVisible())
        return front;
    QWidget &palette = app().paletteWindow();
    return palette.isVisible() ? &palette : nullptr;
}

void WinInfos::setVisible(bool visible)
{
    // Centred over the window in front, kept on its screen, before the window is mapped: a
    // move after that is the window manager's to honour or not.
    if (visible && !isVisible()) {
        QWidget *front = frontWindow();
        // A position set explicitly before showing is kept; otherwise the dialog is centred over
        // the front window.
        if (!testAttribute(Qt::WA_Moved))
            adjustPosition(front);
        // The window belongs to the window it opens over: the window manager keeps it above
        // that window and never leaves it behind or minimised apart from it.
        if (front) {
            // Makes the native window now, so windowHandle() exists when the transient parent is
            // set.
            winId();
            windowHandle()->setTransientParent(front->window()->windowHandle());
        }
    }
    QDialog::setVisible(visible);
}

WinInfos &winInfos()
{
    // The first call builds the window, and its constructor already runs Event_Open; later calls
    // return the same window until it closes.
    if (!current)
        current = new WinInfos;
    return *current;
}

bool winInfosExists() { return !current.isNull(); }
