#include "windows/winkey.h"

#include "app/app.h"
#include "app/fixed_content.h"
#include "palette/help_tags.h"
#include "palette/winmain.h"
#include "app/menubar1.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QTextEdit>

namespace {
QPointer<WinKey> current;
}

WinKey::WinKey() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Localisation::Menu_WinKey());
    Content = makeFixedContent(*this, QSize(DesignWidth, DesignHeight)).content;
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
    StTextNomsTouchs->setToolTip(Localisation::StTxtNomsTouchs_HT());
    StTextCodeAsc = label(QStringLiteral("StTextCodeAsc"), {199, 46, 46, 20}, Qt::AlignRight);
    StTextNotes = label(QStringLiteral("StTextNotes"), {20, 5, 220, 36}, Qt::AlignHCenter);
    StTextNotes->setWordWrap(true);
    StTextNotes->setText(HelpTags::shownText(Localisation::Txt_NotesKey()));
    TxtAreaTouch = new QTextEdit(Content);
    TxtAreaTouch->setObjectName(QStringLiteral("TxtAreaTouch"));
    TxtAreaTouch->setGeometry(143, 48, 44, 34);
    TxtAreaTouch->setReadOnly(true);
    TxtAreaTouch->setAcceptRichText(false);
    TxtAreaTouch->setTabChangesFocus(true);
    TxtAreaTouch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtAreaTouch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtAreaTouch->setAlignment(Qt::AlignHCenter);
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
    // Placed where it was last, unchecked: the preferences reader checked the place at start-up.
    setGeometry(QRect(QPoint(app().WKeyL, app().WKeyT), size()));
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
    if (Event_CancelClose(quitRequestInProgress() || app().DrapOkQuit)) {
        event->ignore();
        return;
    }
    event->accept();
    // The closing window is destroyed soon; the next reference makes a new one.
    if (current == this)
        current = nullptr;
}

WinKey &winKey()
{
    if (!current)
        current = new WinKey;
    return *current;
}

bool winKeyExists() { return !current.isNull(); }
