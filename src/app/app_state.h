#pragma once
// The state that the windows share and the application's commands that they call. The
// application object is this and more; a window reaches it through app() and sees nothing else
// of the application, so that no window needs the application's header, nor through it the
// other windows.
#include "shared/file_ref.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

class QMenuBar;
class QScreen;
class QTimer;
class QWidget;

class AppState {
public:
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    // The quit sequence has run: only the closing is left.
    virtual bool DrapOkQuit() const = 0;

    // Methods the windows call.
    virtual void ChgBevButtFront(bool value) = 0;
    virtual void EnableMenuBoutons() = 0;
    virtual bool ExtInFileType(const QString &extension) const = 0;
    virtual bool PrefsCharger() = 0; // true when nothing usable was read (first run or a failed read)
    // How a failure to write the settings is told: in a message box, or on standard error when
    // nobody may be there to answer one (a quit asked from outside, the end of the session); not
    // at all when the write tries again what has failed and been told already.
    enum class Telling { Box, StandardError, AlreadyTold };
    virtual void PrefsSauver(Telling telling = Telling::Box) = 0;
    virtual void VrifDossImg(bool showMessage) = 0;
    // The folder that a capture saved unasked goes into: the capture folder, else the Desktop,
    // else the home folder, for that save only (the user's choice stays). Asks and shows
    // nothing; null when none can be written.
    virtual FileRef folderForUnaskedSave() const = 0;
    virtual void CmdShellCaptEcrA(const QString &letters, bool veilArea) = 0;
    virtual void CmdShellCaptEcrB() = 0;
    virtual void CtrlOuvFenetres() = 0;
    // The program's menu bar on this window (the one menu bar's items under a bar of the
    // window's own), made once; a window with a layout gets it at its top.
    virtual QMenuBar *attachMenuBar(QWidget &window) = 0;

    // Between the windows: what one asks of another, passed on by the application, which knows
    // them all. Each window is made on its first use, as its own accessor makes it.
    virtual QWidget &paletteWindow() = 0;
    virtual QWidget &captureWindow() = 0;
    // The palette's relay timer (TimerAct), which carries the turn's steps to the capture window.
    virtual QTimer &relayTimer() = 0;
    // The turn of the capture: how far it is (ProgBarCalcul), and its end (PivotImgB).
    virtual void turnProgress(int value) = 0;
    virtual void PivotImgB() = 0;
    virtual void setWinCaptFront(bool value) = 0;
    // Every window shows or hides its help tags as AffHelpTag says.
    virtual void AffMasqHelpTag() = 0;
    // The preferences' choice to show a saved capture in the file manager (CheckBoxAffApEnreg).
    virtual bool showAfterSave() = 0;
    // What a capture of the veil's area is cut to: the veil's screen, its frame in points, the X
    // server's own frame of it (none before it was shown), and whether it covers its monitor.
    struct VeilPlace {
        QScreen *screen = nullptr;
        QRect points;
        std::optional<QRect> pixels;
        bool fullScreen = false;
    };
    virtual VeilPlace veilPlace() = 0;

    // Shared state.
    bool initProg = false;
    // The palette's opening has run to its end: the settings in memory are the user's, and the
    // quit writes them. Unlike the activation gate initProg, which the veil's activation
    // handling lowers for a moment at any time, it stays set.
    bool openingDone = false;
    bool AppIsFront = false;
    bool DrapDlgBox = false;
    bool WKeyAff = false;
    std::int16_t WKeyL = 0;
    std::int16_t WKeyT = 0;
    FileRef DossImg;
    FileRef DossierPref;
    // The last write of the settings did not reach the disk: set before the failure is told, so
    // that a session that asks while the box is up hears it.
    bool settingsWriteFailed = false;
    FileRef LoupeElt;
    bool DejaDonne = false;
    QDateTime DateDerLaunch;
    QDateTime DateDuJour;
    bool AffHelpTag = false;
    QString ThrPt1;
    std::int16_t ThrPn1 = 0;
    QString ThrPt2;
    QString ThrPt3;
    bool ThrPd1 = false;
    bool ThrPd2 = false;
    bool ThrPd3 = false;

protected:
    AppState();
    ~AppState();
};

// The one application's shared state.
AppState &app();

// True while a quit request of the application asks the windows to close; a window's close
// handler passes it on as its appQuitting argument.
bool quitRequestInProgress();
// What the other windows pass as their close handler's appQuitting argument: a quit request is
// under way, or the quit sequence has already run and only the closing is left.
bool appIsQuitting();
// A quit asked from outside the program (a signal, the session manager's Die): the settings
// are written at once, without a message box; what stands in the way (menus, modal windows,
// the question about an unsaved capture) is closed or answered, and the quit sequence runs as
// soon as the start-up is over and the user interface is free. Nothing waits for a human.
void requestAppQuitFromOutside();
