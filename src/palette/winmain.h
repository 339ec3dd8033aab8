#pragma once
#include "palette/help_tags.h"
#include "palette/update_request.h"
#include "palette/winmain_widgets.h"
#include "platform/web_fetcher.h"
#include "shared/activating_press.h"
#include "shared/file_ref.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWidget>

#include <functional>

class LabBlockUI;
class QMenuBar;
class QPainter;

// The palette: the application's default window, a small window that floats above every
// application. It holds the read-outs of the veil, the veil's controls, the magnifier's check
// boxes, the update check's HTTP client and the three timers of the update check, the quit
// sequence and the relay.
//
// Its opening (Event_Open, the start-up of the whole application) runs the first time the palette
// is made visible: main() makes the App, runs App::Event_Open, then calls winMain().show(), and
// that first show runs Event_Open instead, which shows the palette itself part way through (or
// never, when the preferences folder cannot be made). Later shows and hides are plain.
//
// Controls are laid out in a content area of 170 x 112 (folded: 170 x 34) below the palette's own
// menu bar; positions of controls are relative to that area.
class WinMain final : public QWidget {
    Q_OBJECT
public:
    static constexpr int ContentWidth = 170;
    static constexpr int ContentMaxHeight = 112;
    static constexpr int ContentMinHeight = 34;

    WinMain();
    ~WinMain() override;

    // Fields.
    bool LoupeWasRunning = false;
    bool OnStxtTaillRect = false;
    FileRef ImgFondElt;
    bool OnStxtDiagRect = false;
    bool OnStxtAngRect = false;
    QColor WT_RectColor{0, 0, 0};

    // Controls, in creation (and stacking) order; owned by the palette.
    QPushButton *PushButtSelColRect = nullptr;
    QToolButton *BevButtImgFd = nullptr;
    QToolButton *BevButtFront = nullptr; // checkable: checked = veil shown
    QSlider *SliderTransp = nullptr;
    ReadOutLabel *StTextCoordMouse = nullptr;
    ReadOutLabel *StTextPCentTransp = nullptr;
    ReadOutLabel *StTextTaillRect = nullptr;
    QToolButton *DisclosTriang = nullptr; // checkable arrow: checked = open
    QCheckBox *CheckBoxLcLoupe = nullptr;
    ReadOutLabel *StTextDiagRect = nullptr;
    ReadOutLabel *StTextAngRect = nullptr;
    platform::WebFetcher *SocketVerMaJ = nullptr;
    QTimer *TimerVerMaJ = nullptr;
    QCheckBox *CheckBoxQtLoupe = nullptr;
    PaletteCanvas *CanvAppFront = nullptr;
    PaletteCanvas *CanvSelColRect = nullptr;
    QTimer *TimerQuit = nullptr;
    QTimer *TimerAct = nullptr;
    // The blocking label set: member `index`, or nullptr when there is none.
    ::LabBlockUI *LabBlockUI(qint64 index) const;

    // The area that holds the controls, below the menu bar.
    QWidget *Content = nullptr;
    // The palette's own menu bar (nullptr until the application's menu bar is available).
    QMenuBar *MenuBar = nullptr;

    // The version file's address; tests point it at a loopback server.
    QUrl VersionFileUrl;
    // How long the whole update-check exchange may take, however the server trickles its reply.
    int UpdateExchangeTimeoutMs = UpdateRequest::TransferTimeoutMs;

    // Ends the process at the end of the quit sequence; tests replace it to watch the exit code.
    std::function<void(int exitCode)> QuitApplication;

    // Construction steps, run by the constructor.
    void Layout();
    void CreateControls();

    // Control handlers.
    void PushButtSelColRect_Action();
    void BevButtImgFd_Action();
    void BevButtFront_Action();
    void SliderTransp_ValueChanged();
    void StTextTaillRect_MouseUp(int x, int y);
    bool StTextTaillRect_MouseDown(int x, int y);
    void DisclosTriang_Action();
    void CheckBoxLcLoupe_Action();
    void StTextDiagRect_MouseUp(int x, int y);
    bool StTextDiagRect_MouseDown(int x, int y);
    void StTextAngRect_MouseUp(int x, int y);
    bool StTextAngRect_MouseDown(int x, int y);
    void SocketVerMaJ_Error(qint64 errorCode);
    void SocketVerMaJ_PageReceived(const QString &url, int httpStatus, const QByteArray &content);
    // A finished GET: a page for SocketVerMaJ_PageReceived, else an error for SocketVerMaJ_Error.
    void SocketVerMaJ_Finished(const platform::WebReply &reply);
    void TimerVerMaJ_Action();
    void CanvAppFront_MouseUp(int x, int y);
    bool CanvAppFront_MouseDown(int x, int y);
    void CanvAppFront_Paint(QPainter &painter);
    void CanvSelColRect_Paint(QPainter &painter);
    void TimerQuit_Action();
    void TimerAct_Action();

    // The application has turned active. The press of the click that activated it may arrive
    // after the activation. Where the window manager tells when it made the program active, each
    // press on the palette is judged by its server time against that (JudgePress), and the
    // canvas goes at once; elsewhere the canvas stays in place for that click and goes once it
    // is taken or FirstClickWaitMs have passed without one.
    void AwaitFirstClick();
    void EndFirstClick();
    static constexpr int FirstClickWaitMs = 300;
    // A press on the palette at that server time: the canvas takes it only when it is the click
    // that brought the program forward; a later click reaches its control, however late it is
    // read. Nothing is judged where the window manager does not tell.
    void JudgePress(quint32 serverTime);

    // Window events.
    void Event_Open();
    void Event_Activate();
    bool Event_KeyDown(const QString &key);   // true: the key is handled
    bool Event_CancelClose(bool appQuitting); // true: the close is refused

    // Methods.
    bool LaunchQuitLoupe(bool launch, bool choose);
    void ChgtPleinEcr(bool fullScreen);
    void AffWinTransp(bool shiftHeld);
    void VerifCheckLoupe(bool startUp);
    void AffMasqHelpTag(const QString &name, const QString &text);

    // Starts the asynchronous GET of the version file on SocketVerMaJ.
    void GetVersionFile();

    // Whether the opening has run (it runs once, at the first show).
    bool IsOpened() const { return opened_; }

    // The visual controls in member order, with their names ("LabBlockUI0" for a set member).
    QList<HelpTags::Control> VisualControls() const;

    void setVisible(bool visible) override;

    // The quit request (app/quit_steps.cpp): asks every window with appQuitting true. Only the
    // quit state machine makes it.
    bool HandleQuitRequest();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The opening's steps (app/opening.cpp).
    bool FindPrefsFolder();
    void ShowDonationReminder();
    void ReadOutMouseUp(ReadOutLabel *label, bool &flag, int x, int y);

    bool opened_ = false;
    bool restBuilt_ = false; // the windows left for after the palette's first paint
    HelpTags helpTags_;
    QTimer *firstClickWait_ = nullptr;
    ActiveWindowHistory activeWindows_;
    bool firstClickHeld_ = false; // the canvas holds a press until its release
};

// The one palette, made on first reference.
WinMain &winMain();
