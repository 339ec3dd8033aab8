#include "app/app.h"
#include "app/quit_steps.h"
#include "app/capture_command.h"
#include "app/session_link.h"
#include "capture/wincapt.h"
#include "palette/wintransp.h"
#include "palette/winmain.h"
#include "platform/child_relay.h"
#include "platform/input_release.h"
#include "platform/services.h"
#include "shared/file_types.h"
#include "shared/fncts_dialogs.h"
#include "shared/fncts_flags.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_small.h"
#include "shared/fncts_text.h"
#include "shared/localisation.h"
#include "windows/winpref.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QToolButton>

namespace {

// The screenshot command is installed beside the program.
QString screencaptureProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screencapture"));
}

FileRef captureFile(const FileRef &folder, const QString &name) { return folder.child(name + QStringLiteral(".png")); }

} // namespace

void App::CmdShellCaptEcrA(const QString &letters, bool veilArea)
{
    // A command given by its shortcut while a menu is open: the menu goes with the windows.
    platform::releaseKeyboardAndPointer();
    auto &keyboard = platform::keyboard();
    const bool keepFile = keyboard.optionKey() && Fncts::KbAsyncShCutKey();

    VrifDossImg(true);
    if (DossImg.isNull())
        return;

    WinCapt &capture = winCapt();
    if (capture.DrapSauverImg) {
        platform::sound().beep();
        if (Fncts::MyDialogBox(Localisation::Txt_ImgNonSauv(), QString(), Localisation::Btn_Remplacer(),
                               Localisation::Btn_Annuler(), QString(), 0, nullptr)
            != 1)
            return;
    }

    const QString base = CaptureCommand::baseName(QDateTime::currentDateTime());
    const FileRef folder = DossImg;
    std::optional<QString> name = CaptureCommand::freeName(base, [&folder](const QString &candidate) {
        return Fncts::PasNil_Existe_Alias(captureFile(folder, candidate), true);
    });

    if (!name) {
        platform::sound().beep();
        const QString question = Fncts::FracTexte(Localisation::Txt_NomExisteRempl(), 1) + base
                                 + Fncts::FracTexte(Localisation::Txt_NomExisteRempl(), 2);
        if (Fncts::MyDialogBox(question, QString(), Localisation::Btn_Remplacer(), Localisation::Btn_Annuler(), QString(),
                               0, nullptr)
            != 1)
            return;
        const FileRef existing = captureFile(folder, base);
        QFile::remove(existing.path());
        if (existing.exists()) {
            platform::sound().beep();
            Fncts::MyDialogBox(Localisation::Txt_Rempl_Imposs(), QString(), Localisation::Btn_Annuler(), QString(),
                               QString(), 1, nullptr);
            return;
        }
        name = base;
    }

    // Clear the screen. The veil toggle goes off without its handler: a capture command given
    // by its shortcut with Shift held (Ctrl+Shift+V) would otherwise take the handler's Shift
    // branch, switch the veil to full screen and leave the toggle on with the veil hidden.
    WinTransp &veil = winTransp();
    if (veil.isVisible()) {
        veil.TakeNativeFrame();
        veil.hide();
    }
    WinMain &palette = winMain();
    ChgBevButtFront(false);
    if (palette.CheckBoxQtLoupe->isChecked() && palette.CheckBoxQtLoupe->isEnabled())
        palette.LaunchQuitLoupe(false, false);
    palette.hide();
    const bool captureWasVisible = capture.isVisible();
    if (captureWasVisible)
        capture.hide();

    captureBusy_.emplace();
    EnableMenuBoutons();

    ThrPt1 = QStringLiteral("FinCdeShellSCapt");
    ThrPt2 = *name;
    ThrPt3 = letters;
    ThrPd1 = veilArea;
    ThrPd2 = captureWasVisible;
    ThrPd3 = keepFile;
    quitSignalsBeforeCapture_ = platform::signalsSoFar();

    palette.TimerAct->setInterval(100);
    palette.TimerAct->setSingleShot(true);
    palette.TimerAct->start();
    // The relay's wait is idle time: the picture's memory is made meanwhile, when its size is known.
    if (CaptureCommand::takesWholeScreen(letters))
        capture.prepareCapturePicture(CaptureBuffer::wholeScreen());
    // Once the event loop has sent the hides on their way, the capture window's own memory is
    // made too: its first show after a capture would otherwise fault it in before painting.
    QTimer::singleShot(0, &capture, [&capture] { capture.prepareFirstPaint(); });
}

void App::CmdShellCaptEcrB()
{
    WinCapt &capture = winCapt();

    const FileRef file = captureFile(DossImg, ThrPt2);
    const bool soundOn = winPref().CheckBoxCaptSon->isChecked();
    const QStringList args = CaptureCommand::arguments(ThrPt3, soundOn, file.path());

    AppIsFront = false;
    // The tool's picker needs the keyboard and the pointer, and this program's own input waits
    // for the tool's end (its event loop still runs meanwhile, for all but the user's input).
    platform::releaseKeyboardAndPointer();
    // A quit asked from outside while the capture waited is honoured before the tool starts: its
    // picker would hold the keyboard and the pointer, and this program would wait on it, until
    // someone answered it. A signal counted since the capture was armed, even one that comes
    // while the tool starts, ends the tool's run.
    const platform::Processes::Outcome run =
        quitFromOutsidePending() ? platform::Processes::Outcome{-1, QString(), true}
                                 : platform::processes().run(screencaptureProgram(), args, quitSignalsBeforeCapture_);

    // The enabling is applied again, and a quit that waited for the tool goes on, queued.
    captureBusy_.reset();

    const bool fileThere = Fncts::PasNil_Existe_Alias(file, true);
    // A capture given up for a quit signal is not a failure to tell: the program is on its way out.
    const CaptureCommand::Ending ending = run.endedForQuit ? CaptureCommand::Ending::Cancelled
                                                           : CaptureCommand::ending(run.exitCode, fileThere);
    if (ending == CaptureCommand::Ending::Written) {
        // The name goes with the picture: a capture that was not made leaves the window's
        // picture under its own name.
        capture.TxtFieldNomSauv->setText(ThrPt2);
        capture.DrapSauverImg = true;
        // "Quitter" to the session's question let the earlier capture go, not this one.
        if (SessionLink *session = sessionLink())
            session->captureReplaced();
        // A capture that the window cannot show is the only copy: it stays, and the user hears where.
        const QString kept = Fncts::FracTexte(Localisation::Msg_CaptureKept(), 1) + file.path()
                             + Fncts::FracTexte(Localisation::Msg_CaptureKept(), 2);
        if (!capture.DebutCapt(file, ThrPd1, kept))
            capture.DrapSauverImg = false; // nothing shown to save: the file holds it
        else if (!ThrPd3)
            QFile::remove(file.path());
        capture.TxtFieldNomSauv->setFocus();
    } else {
        capture.dropCapturePicture();
        if (ThrPd2) {
            capture.show();
            EnableMenuBoutons();
        }
    }

    ThrPt1.clear();
    ThrPt2.clear();
    ThrPt3.clear();
    ThrPd1 = false;
    ThrPd2 = false;
    ThrPd3 = false;
    ThrPn1 = -1;

    winMain().show();

    // A cancel is the user's own doing; anything else did not happen as asked and is told, once
    // the windows are back as they were.
    if (ending == CaptureCommand::Ending::Failed) {
        platform::sound().beep();
        Fncts::MyDialogBox(CaptureCommand::failureMessage(run.exitCode, fileThere, run.errorOutput), QString(),
                           Localisation::Btn_Ok(), QString(), QString(), 1, nullptr);
    }
}

bool App::ExtInFileType(const QString &extension) const
{
    if (extension.isEmpty())
        return false;
    static const QStringList known = [] {
        QStringList dotted;
        for (const QString &ext : FileTypes::ImagesPDF().extensionList())
            dotted << QLatin1Char('.') + ext;
        return dotted;
    }();
    return known.contains(extension, Qt::CaseInsensitive);
}
