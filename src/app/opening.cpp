// The palette's opening: the start-up sequence of the whole application.
#include "palette/winmain.h"

#include "app/app_state.h"
#include "app/prefs_file.h"
#include "capture/wincapt.h"
#include "palette/day_number.h"
#include "palette/prefs_folder.h"
#include "palette/wintransp.h"
#include "platform/services.h"
#include "shared/colour_text.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_small.h"
#include "shared/localisation.h"
#include "windows/wininfos.h"
#include "windows/winkey.h"
#include "windows/winpref.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <cstdio>

namespace {

const QColor DefaultShapeColour(0x7F, 0x00, 0x7F);

} // namespace

bool WinMain::FindPrefsFolder()
{
    AppState &application = app();
    const platform::Folders &folders = platform::folders();
    const QString configFolder = folders.preferences();
    const PrefsFolder::Choice choice =
        PrefsFolder::choose(configFolder, folders.preferencesFallback(), PrefsFile::FileName);
    application.DossierPref = choice.folder.isEmpty() ? FileRef() : FileRef(choice.folder);
    if (!Fncts::PasNil_Existe_Alias(application.DossierPref, true))
        return false;
    // Settings already in the fallback folder were written there by an earlier launch, which
    // told the user where they went.
    const bool toldBefore = QFileInfo::exists(QDir(choice.folder).filePath(PrefsFile::FileName));

    // Earlier versions kept the settings beside the program when the configuration folder did
    // not exist yet: they are taken over rather than lost.
    const QString besideApp = folders.applicationDir();
    if (!besideApp.isEmpty())
        PrefsFolder::adoptOldFile(choice.folder, QDir(besideApp).filePath(QStringLiteral("VantrelPrefs")),
                                  PrefsFile::FileName);

    if (choice.fallback) {
        const QString notice = PrefsFolder::fallbackNotice(configFolder, choice.folder);
        std::fprintf(stderr, "vantrel: %s\n", qPrintable(QString(notice).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        if (!toldBefore)
            platform::dialogs().plainMessage(notice);
    }
    return true;
}

void WinMain::ShowDonationReminder()
{
    WinInfos &infos = winInfos();
    const QString title = Localisation::Btn_FaireDon();
    infos.TexteInfo->setPlainText(title + QStringLiteral("\n\n") + HelpTags::shownText(Localisation::Infos_Text_Don()));

    QTextCursor cursor(infos.TexteInfo->document());
    cursor.setPosition(0);
    cursor.setPosition(static_cast<int>(title.size()), QTextCursor::KeepAnchor);
    QTextCharFormat emphasis;
    emphasis.setFontWeight(QFont::Bold);
    emphasis.setFontUnderline(true);
    emphasis.setFontPointSize(infos.TexteInfo->font().pointSizeF() + 2);
    cursor.mergeCharFormat(emphasis);
    cursor.clearSelection();
    infos.TexteInfo->setTextCursor(cursor);

    infos.BevButtDejDon->setVisible(true);
    infos.exec();
}

void WinMain::Event_Open()
{
    AppState &application = app();

    // Controls nudged by kind, then the slider lifted and the front canvas laid over everything.
    Fncts::DecPosCtrl(*Content);
    SliderTransp->move(SliderTransp->x(), SliderTransp->y() - 4);
    CanvAppFront->move(CanvAppFront->x(), 0);

    // The shared state starts afresh (the quit machine keeps its own, so that a quit asked
    // during the start-up waits for its end); the launch date must be set before the
    // preferences are read, since the reader takes it as the default date of the previous
    // launch.
    application.DateDuJour = QDateTime::currentDateTime();
    TimerAct->setInterval(10);
    application.ThrPt1.clear();
    application.ThrPt2.clear();
    application.ThrPt3.clear();
    application.ThrPd1 = false;
    application.ThrPd2 = false;
    application.ThrPd3 = false;
    application.ThrPn1 = -1;
    OnStxtTaillRect = false;
    application.DrapDlgBox = false;

    // The swatch lies on the colour button's face.
    const QRect button = PushButtSelColRect->geometry();
    CanvSelColRect->setGeometry(button.left() + 2, button.top(), button.width() - 4, button.height() - 3);

    if (!FindPrefsFolder()) {
        platform::sound().beep();
        platform::dialogs().plainMessage(
            QStringLiteral("Error !\nPlease contact the authors.\n\nImpossible to create the Preferences folder."));
        // The quit sequence goes through only with the user interface free; no preferences
        // are written, their folder does not exist.
        Fncts::InterfaceReady();
        application.initProg = true;
        application.openingDone = true;
        close();
        return;
    }

    const bool nothingRead = application.PrefsCharger();
    whenWinCaptBuilt([](WinCapt &capture) { capture.WinCaptFront = false; });
    AffMasqHelpTag(QString(), QString());

    // The reader leaves the stored shape colour's text in the mouse-position label.
    WT_RectColor = DefaultShapeColour;
    Fncts::ColConvLire(WT_RectColor, StTextCoordMouse->text());
    if (WT_RectColor.alpha() != 255) {
        platform::dialogs().plainMessage(QStringLiteral("Error ! Please contact the authors, WinMain.Open - PrefsCharger\n"
                                                        "Can't select a color with transparency."));
        WT_RectColor.setAlpha(255);
    }
    StTextCoordMouse->setText(Localisation::Txt_Attente());

    winTransp().AjouImgDeFond(ImgFondElt, false);

    update();
    show();

    if (nothingRead)
        winInfos().exec();
    else if (!application.DejaDonne)
        ShowDonationReminder();

    if (BevButtFront->isChecked())
        VerifCheckLoupe(true);
    ChgtPleinEcr(winTransp().FullScreen());
    const bool veilShown = BevButtFront->isChecked();
    if (veilShown) {
        // Shown as the toggle shows it, raised too: it is mapped just as the about window goes,
        // while the window manager is still choosing which window takes the focus; a window it
        // does not choose is put under the one that it does, where a bare show would leave the
        // veil behind another program's window with its toggle on.
        WinTransp &veil = winTransp();
        veil.show();
        veil.raise();
        // Set directly: the gate is still closed, so the toggle's handler stays idle. Below 5 %
        // the veil stays shown with its toggle off.
        BevButtFront->setChecked(SliderTransp->value() >= 5);
    }

    Fncts::InterfaceReady();
    application.initProg = true;
    application.openingDone = true;
    // The application comes in front as a whole, its windows in the order they stand, as after
    // a click on the toggle; with the gate open, the activation that follows is the palette's
    // ordinary one and brings the veil forward again.
    if (veilShown)
        Fncts::AppliAuPplan();
    // The capture window, built after the palette shows, then takes the enabling of its controls.
    whenWinCaptBuilt([](WinCapt &) { app().EnableMenuBoutons(); });

    if (application.WKeyAff)
        winKey().show();
    application.VrifDossImg(!nothingRead);

    if (winPref().CheckBoxAutoUpdt->isChecked() && IsLaterDay(application.DateDuJour, application.DateDerLaunch)) {
        Fncts::AlertVerAjour = false;
        GetVersionFile();
    } else {
        Fncts::AlertVerAjour = true;
    }
}
