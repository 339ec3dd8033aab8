#include "windows/winpref.h"

#include "app/app_state.h"
#include "shared/fixed_content.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_paths.h"
#include "shared/lab_block_ui.h"
#include "shared/localisation.h"
#include "shared/shown_text.h"
#include "windows/path_lines.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QPushButton>

WinPref::WinPref() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Localisation::Menu_Preferences());
    Content = makeFixedContent(*this, QSize(DesignWidth, DesignHeight), [](QWidget &window) {
                  return app().attachMenuBar(window);
              }).content;
    CreateControls();
    // A floating window stays above the application's other windows. A window manager keeps a
    // utility window above the window it belongs to, but this one belongs to no single window,
    // and openbox lets a clicked capture window or veil cover it: it comes back on top each time
    // another window of the application comes forward.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &WinPref::keepAbove);
}

void WinPref::keepAbove(QWindow *focused)
{
    if (!isVisible() || focused == nullptr || focused == windowHandle())
        return;
    // Only above the document windows and the veil; dialogs and the other floating windows
    // keep their own place.
    if (focused->type() == Qt::Window)
        raise();
}

WinPref::~WinPref() = default;

void WinPref::CreateControls()
{
    auto label = [this](const QString &name, const QRect &geometry) {
        auto *text = new QLabel(Content);
        text->setObjectName(name);
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setToolTip(ShownText::of(Localisation::StTxtNomsTouchs_HT()));
        text->setGeometry(geometry);
        return text;
    };
    auto checkBox = [this](const QString &name, const QString &caption, const QRect &geometry, bool checked) {
        auto *box = new QCheckBox(caption, Content);
        box->setObjectName(name);
        box->setGeometry(geometry);
        box->setChecked(checked);
        return box;
    };

    StTextPathDossBtn = label(QStringLiteral("StTextPathDossBtn"), {20, 20, 130, 20});
    StTextPathDossBtn->setText(Localisation::StTxtPathDossCapt());
    StTextCaptDossPath = label(QStringLiteral("StTextCaptDossPath"), {60, 46, 320, 52});
    QFont pathFont = StTextCaptDossPath->font();
    pathFont.setPointSize(12);
    StTextCaptDossPath->setFont(pathFont);
    StTextCaptDossPath->setText(QStringLiteral("1ère ligne\n2ème ligne\n3ème ligne"));
    CheckBoxCaptSon = checkBox(QStringLiteral("CheckBoxCaptSon"), Localisation::ChBoxCaptSon(), {20, 137, 360, 20}, true);
    CheckBoxCaptPasOmbre =
        checkBox(QStringLiteral("CheckBoxCaptPasOmbre"), Localisation::ChBoxCaptPasOmbre(), {20, 169, 360, 20}, false);
    CheckBoxCaptCurseur =
        checkBox(QStringLiteral("CheckBoxCaptCurseur"), Localisation::ChBoxCaptCurseur(), {20, 201, 360, 20}, false);
    CheckBoxAffApEnreg =
        checkBox(QStringLiteral("CheckBoxAffApEnreg"), Localisation::ChBoxAffApEnreg(), {20, 105, 360, 20}, true);
    CheckBoxAutoUpdt =
        checkBox(QStringLiteral("CheckBoxAutoUpdt"), Localisation::Pref_ChBoxAutoUpdt(), {20, 265, 360, 20}, false);
    CheckBoxAffHlpTg =
        checkBox(QStringLiteral("CheckBoxAffHlpTg"), Localisation::ChBoxAffHlpTg(), {20, 233, 360, 20}, false);
    PushButt_ChoiDossCapt = new QPushButton(Localisation::Btn_ChoisirDoss(), Content);
    PushButt_ChoiDossCapt->setObjectName(QStringLiteral("PushButt_ChoiDossCapt"));
    PushButt_ChoiDossCapt->setGeometry(162, 20, 130, 20);

    // The help-tag box acts on every change of its value, by the user or by code.
    connect(CheckBoxAffHlpTg, &QCheckBox::toggled, this, &WinPref::CheckBoxAffHlpTg_Action);
    connect(PushButt_ChoiDossCapt, &QPushButton::clicked, this, &WinPref::PushButt_ChoiDossCapt_Action);

    setTabOrder(CheckBoxCaptSon, CheckBoxCaptPasOmbre);
    setTabOrder(CheckBoxCaptPasOmbre, CheckBoxCaptCurseur);
    setTabOrder(CheckBoxCaptCurseur, CheckBoxAffApEnreg);
    setTabOrder(CheckBoxAffApEnreg, CheckBoxAutoUpdt);
    setTabOrder(CheckBoxAutoUpdt, CheckBoxAffHlpTg);
    setTabOrder(CheckBoxAffHlpTg, PushButt_ChoiDossCapt);

    AddLabBlockUI(*this, 11);
}

::LabBlockUI *WinPref::LabBlockUI(std::int64_t index) const { return LabBlockUIMember(*this, index); }

void WinPref::CheckBoxAffHlpTg_Action()
{
    if (!app().initProg)
        return;
    app().AffHelpTag = CheckBoxAffHlpTg->isChecked();
    app().AffMasqHelpTag();
}

void WinPref::PushButt_ChoiDossCapt_Action()
{
    const FileRef chosen = Fncts::MyDialogFolder(app().DossImg, Localisation::Txt_ChoisirUnDoss(), nullptr);
    if (chosen.isNull())
        return;
    app().DossImg = Fncts::MemeItem(chosen);
    AffDossPath(app().DossImg);
}

void WinPref::AffDossPath(const FileRef &folder)
{
    dossPathShown_ = folder.isNull() ? Localisation::Txt_Attente() : QDir::toNativeSeparators(folder.path());
    const QRect box = StTextCaptDossPath->contentsRect();
    QFont font = StTextCaptDossPath->font();
    QStringList lines;
    // From the designed 12 points down to 8, the first size at which the whole path fits.
    for (int points = 12; points >= 8; --points) {
        font.setPointSize(points);
        const QFontMetrics metrics(font);
        lines = PathLines::breakLines(dossPathShown_, box.width(),
                                      [&metrics](const QString &line) { return metrics.horizontalAdvance(line); });
        if (lines.size() * metrics.lineSpacing() <= box.height())
            break;
    }
    StTextCaptDossPath->setFont(font);
    StTextCaptDossPath->setText(lines.join(QLatin1Char('\n')));
}

bool WinPref::Event_CancelClose(bool appQuitting)
{
    if (appQuitting)
        return false;
    hide();
    return true;
}

void WinPref::closeEvent(QCloseEvent *event)
{
    // A quit request, or any close once the quit sequence has run, is the application quitting.
    if (Event_CancelClose(appIsQuitting()))
        event->ignore();
    else
        event->accept();
}

void WinPref::RePosWin()
{
    const QRect capture = app().captureWindow().geometry();
    setGeometry(QRect(QPoint(capture.left() + 60, capture.top() + 20), size()));
}

WinPref &winPref()
{
    static QPointer<WinPref> instance;
    if (!instance)
        instance = new WinPref;
    return *instance;
}
