#include "windows/winkey.h"

#include "app/app_state.h"
#include "shared/fixed_content.h"
#include "platform/mac_key_codes.h"
#include "platform/services.h"
#include "shared/fncts_dialogs.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"
#include "shared/shown_text.h"
#include "windows/key_names.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

namespace {
QPointer<WinKey> theKeyWindow;

const QColor quoteGrey(0xAA, 0xAA, 0xAA);

void colourRange(QTextEdit &area, int from, int to, const QColor &colour)
{
    QTextCursor cursor(area.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.mergeCharFormat(format);
}
} // namespace

WinKey::WinKey()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Localisation::Menu_WinKey());
    Content = makeFixedContent(*this, QSize(DesignWidth, DesignHeight), [](QWidget &window) {
                  return app().attachMenuBar(window);
              }).content;
    CreateControls();
}

WinKey::~WinKey() = default;

void WinKey::CreateControls()
{
    auto label = [this](const QString &name, const QRect &geometry, Qt::Alignment alignment) {
        auto *text = new QLabel(Content);
        text->setObjectName(name);
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(alignment | Qt::AlignVCenter);
        text->setGeometry(geometry);
        return text;
    };
    StTextNomsTouchs = label(QStringLiteral("StTextNomsTouchs"), {20, 46, 111, 20}, Qt::AlignLeft);
    StTextNomsTouchs->setToolTip(ShownText::of(Localisation::StTxtNomsTouchs_HT()));
    StTextCodeAsc = label(QStringLiteral("StTextCodeAsc"), {199, 46, 46, 20}, Qt::AlignRight);
    StTextNotes = label(QStringLiteral("StTextNotes"), {20, 5, 220, 36}, Qt::AlignHCenter);
    StTextNotes->setWordWrap(true);
    StTextNotes->setText(ShownText::of(Localisation::Txt_NotesKey()));
    TxtAreaTouch = new QTextEdit(Content);
    TxtAreaTouch->setObjectName(QStringLiteral("TxtAreaTouch"));
    TxtAreaTouch->setGeometry(143, 48, 44, 34);
    TxtAreaTouch->setReadOnly(true);
    TxtAreaTouch->setAcceptRichText(false);
    TxtAreaTouch->setTabChangesFocus(true);
    // Focus comes from the window's opening and from clicks, never from the Tab key.
    TxtAreaTouch->setFocusPolicy(Qt::ClickFocus);
    TxtAreaTouch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtAreaTouch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtAreaTouch->setLineWrapMode(QTextEdit::NoWrap);
    QPalette colours = TxtAreaTouch->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    TxtAreaTouch->setPalette(colours);
    TxtAreaTouch->setAlignment(Qt::AlignHCenter);
    // The area only shows the key struck: neither the Menu key nor a right click offers its
    // copy and select menu.
    TxtAreaTouch->setContextMenuPolicy(Qt::NoContextMenu);
    TxtAreaTouch->installEventFilter(this);
    AddLabBlockUI(*this, 8);
}

::LabBlockUI *WinKey::LabBlockUI(std::int64_t index) const { return LabBlockUIMember(*this, index); }

void WinKey::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
}

void WinKey::Event_Open()
{
    app().WKeyAff = true;
    // Placed where it was last; once shown there it is put whole on a monitor, as every window is
    // (WholeWindow): the monitor it was closed on may have gone since.
    setGeometry(QRect(QPoint(app().WKeyL, app().WKeyT), size()));
    AffichTouch(QStringLiteral("\r"));
    TxtAreaTouch->setFocus();
}

bool WinKey::Event_CancelClose(bool)
{
    app().WKeyAff = false;
    app().WKeyL = static_cast<std::int16_t>(geometry().x());
    app().WKeyT = static_cast<std::int16_t>(geometry().y());
    return false;
}

void WinKey::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose(appIsQuitting())) {
        event->ignore();
        return;
    }
    event->accept();
    // The closing window is destroyed soon; the next reference makes a new one.
    if (theKeyWindow == this)
        theKeyWindow = nullptr;
}

bool WinKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != TxtAreaTouch)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The commands' shortcuts (Ctrl, the Command key's stand-in) still work while the area
        // has the focus. Every other key is claimed here, before it can reach the window: Alt
        // alone would otherwise put the keyboard in the menu bar.
        if (static_cast<const QKeyEvent &>(*event).modifiers().testFlag(Qt::ControlModifier))
            event->ignore();
        else
            event->accept();
        return true;
    case QEvent::KeyPress: keyStruck(static_cast<const QKeyEvent &>(*event)); return true;
    case QEvent::KeyRelease: return true;
    case QEvent::InputMethod:
        // A dead key and a letter, or any input method, give their characters here instead of
        // key presses: each is shown as a typed one, and none goes into the area.
        composed(static_cast<const QInputMethodEvent &>(*event).commitString());
        event->accept();
        return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void WinKey::keyStruck(const QKeyEvent &event)
{
    const auto scanCode = static_cast<int>(event.nativeScanCode());
    const std::optional<int> macCode = scanCode != 0 ? platform::macKeyForXKeycode(scanCode) : std::nullopt;
    const QString text = KeyNames::typedText(macCode, event.key(), event.text());
    // A modifier alone, or a key that types nothing anywhere, is no key struck.
    if (!text.isEmpty())
        TxtAreaTouch_KeyDown(text);
}

void WinKey::composed(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        TxtAreaTouch_KeyDown(text.mid(i, length));
        i += length - 1;
    }
}

bool WinKey::TxtAreaTouch_KeyDown(const QString &key)
{
    AffichTouch(key);
    return true;
}

void WinKey::AffichTouch(const QString &touch)
{
    const std::int32_t code = KeyNames::characterCode(touch);
    TxtAreaTouch->setTextColor(Qt::black);
    StTextNomsTouchs->setText(RetTextTouchAsync(code));
    if (StTextNomsTouchs->text() == QStringLiteral("##")) {
        platform::sound().beep();
        StTextCodeAsc->setText(QStringLiteral("##"));
        TxtAreaTouch->setPlainText(QStringLiteral("##"));
        TxtAreaTouch->setAlignment(Qt::AlignHCenter);
        return;
    }
    StTextCodeAsc->setText(QString::number(code));

    const QString quoted = KeyNames::quotedText(touch);
    const qsizetype length = KeyNames::characterCount(quoted);
    if (length != 3)
        Fncts::PlainMessage(QStringLiteral("Error ! Please contact the authors.\nAffichTouch\nTouch = ") + quoted
                            + QStringLiteral("\nLen(Touch) = ") + QString::number(length));

    // A typed line break shows as one: each character keeps its own place in the document. The
    // typed character itself is shown as it is, whatever it is.
    TxtAreaTouch->setPlainText(ShownText::lineBreaks(quoted));
    const int last = static_cast<int>(TxtAreaTouch->document()->characterCount()) - 2;
    colourRange(*TxtAreaTouch, 0, 1, quoteGrey);
    colourRange(*TxtAreaTouch, 1, last, Qt::black);
    colourRange(*TxtAreaTouch, last, last + 1, quoteGrey);
    QTextCursor end(TxtAreaTouch->document());
    end.setPosition(last);
    TxtAreaTouch->setTextCursor(end);
    TxtAreaTouch->setTextColor(Qt::black);
    TxtAreaTouch->setAlignment(Qt::AlignHCenter);
}

QString WinKey::RetTextTouchAsync(std::int32_t code) const
{
    const platform::Keyboard &keyboard = platform::keyboard();
    return KeyNames::heldKeyName(
        code, [&keyboard](int macCode) { return keyboard.isKeyDown(macCode); }, keyboard.modifiers());
}

WinKey &winKey()
{
    if (!theKeyWindow)
        theKeyWindow = new WinKey;
    return *theKeyWindow;
}

bool winKeyExists() { return !theKeyWindow.isNull(); }
