#pragma once
#include "app/app_state.h"
#include "shared/enabling_rules.h"
#include "app/quit_machine.h"
#include "shared/busy_scope.h"

#include <QApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class MenuBar1;

// The one application object: the state that the windows share (AppState), the application's
// events, the handlers of the 18 menu commands and the methods that the windows call.
class App : public QApplication, public AppState {
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    // Events of the application.
    void Event_EnableMenuItems();
    void Event_Open();
    void Event_Activate();
    void Event_Deactivate();

    // The 18 menu commands; each returns true when it handled its item.
    bool EditClear_Action();
    bool FichChoixLoupe_Action();
    bool ApplePrefs_Action();
    bool FichWinKey_Action();
    bool CaptFenetr_Action();
    bool CaptTtEcr_Action();
    bool CaptTtEcrDiff_Action();
    bool CaptSelect_Action();
    bool CaptWinTransp_Action();
    bool CaptChoiFich_Action();
    bool CaptEnreg_Action();
    bool WinCapt1erPlan_Action();
    bool CaptEnregSs_Action();
    bool AppleApropos_Action();
    bool AppleVMaJ_Action();
    bool AppleDon_Action();
    bool AideAide_Action();
    bool WinCaptMasque_Action();

    // The quit sequence has run: only the closing is left. The quit machine keeps it.
    bool DrapOkQuit() const override { return quit_.ended(); }
    QuitMachine &quitMachine() { return quit_; }

    // Methods the windows call.
    void ChgBevButtFront(bool value) override;
    void EnableMenuBoutons() override;
    bool ExtInFileType(const QString &extension) const override;
    bool PrefsCharger() override;
    void PrefsSauver(Telling telling = Telling::Box) override;
    void VrifDossImg(bool showMessage) override;
    FileRef folderForUnaskedSave() const override;
    void CmdShellCaptEcrA(const QString &letters, bool veilArea) override;
    void CmdShellCaptEcrB() override;
    void CtrlOuvFenetres() override;
    QMenuBar *attachMenuBar(QWidget &window) override;
    QWidget &paletteWindow() override;
    QWidget &captureWindow() override;
    QTimer &relayTimer() override;
    void turnProgress(int value) override;
    void PivotImgB() override;
    void setWinCaptFront(bool value) override;
    void AffMasqHelpTag() override;
    bool showAfterSave() override;
    VeilPlace veilPlace() override;

    // The message that CtrlOuvFenetres shows for these window titles; empty when one window or
    // none is open.
    static QString windowCheckMessage(const QStringList &titles);

    // The one menu bar, made on first use; the start-up makes it before any window.
    MenuBar1 &menuBar1();

    // Has Event_Activate and Event_Deactivate follow the application's state, and the window
    // manager draw only the frames that the windows ask for. The start-up calls it once the
    // application object is made.
    void followActivation();

    // The command's enabled state at this moment: the menu items are brought up to date first,
    // since the busy flag changes without telling the menus.
    bool commandEnabled(EnablingRules::Command command);

    // The one application object, with what only the application and its tests reach; the
    // windows reach its shared state through app().
    static App &instance();

private:
    QuitMachine quit_;
    // Makes the quit item ask the palette to start the quit sequence.
    void bindMenuCommands();

    std::unique_ptr<MenuBar1> menuBar1_;
    bool active_ = false; // the last state passed to Event_Activate / Event_Deactivate
    // How many quit signals had come when the pending capture was armed: one that comes after
    // drops the capture, also while the screenshot tool starts.
    int quitSignalsBeforeCapture_ = 0;
    // Holds the user interface busy from the capture command to the tool's end.
    std::optional<Fncts::BusyScope> captureBusy_;
};
