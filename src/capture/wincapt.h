#pragma once
#include "capture/capture_buffer.h"
#include "capture/controls_layout.h"
#include "capture/crop_geometry.h"
#include "capture/view_picture.h"
#include "capture/window_fit.h"
#include "formats/picture_result.h"
#include "shared/busy_scope.h"
#include "shared/file_ref.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QMargins>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

class CapturePlacer;
class EventCanvas;
class LabBlockUI;
class QComboBox;
class QLineEdit;
class QPainter;
class QProgressBar;
class QThread;
class QScreen;
class QTimer;
class QPushButton;
class UpDownArrows;

// The capture window: shows a capture or an opened image through a scaled view, with the crop
// frame, the three read-outs and the save controls. One instance, made hidden on first reference.
class WinCapt : public QWidget {
    Q_OBJECT
public:
    WinCapt();
    ~WinCapt() override;

    static constexpr int DesignWidth = ControlsLayout::DesignSize.width();
    static constexpr int DesignHeight = ControlsLayout::DesignSize.height();

    // The area below the menu bar that holds the controls; design positions are relative to it.
    QWidget *Content = nullptr;

    // Controls, in creation order.
    UpDownArrows *UpDownArowDpi = nullptr;
    UpDownArrows *UpDownArowDim = nullptr;
    QLineEdit *TxtFieldEch = nullptr;
    UpDownArrows *UpDownArowEch = nullptr;
    QPushButton *PushButtCentrImg = nullptr;
    QPushButton *PushButtCrop = nullptr;
    QLineEdit *TxtFieldCrop = nullptr;
    QPushButton *PushButtSaveFich = nullptr;
    QComboBox *PopMenuTypImg = nullptr;
    QLineEdit *TxtFieldNomSauv = nullptr;
    QPushButton *PushButtEffCadrCrop = nullptr;
    QPushButton *PushButtEchDef = nullptr;
    QPushButton *PushButtDpiDef = nullptr;
    QPushButton *PushButtDimDef = nullptr;
    QLineEdit *TxtFieldDpi = nullptr;
    QLineEdit *TxtFieldDim = nullptr;
    QPushButton *PushButtSymAxeH = nullptr;
    QPushButton *PushButtSymAxeV = nullptr;
    QPushButton *PushButtRotC = nullptr;
    QPushButton *PushButtRotD = nullptr;
    QPushButton *PushButtRotG = nullptr;
    QPushButton *PushButtSelColRect = nullptr;
    EventCanvas *CanvSelColRect = nullptr;
    QProgressBar *ProgBarCalcul = nullptr;
    EventCanvas *CanvImg = nullptr;
    ::LabBlockUI *LabBlockUI(std::int64_t index) const;

    // Public fields.
    ViewPicture ImgDest;   // the view picture; null while no image is shown
    std::int16_t OrgX = 0; // crop frame's anchor corner; -1 in both once the frame is removed
    std::int16_t OrgY = 0;
    bool AffEnCours = false;           // code is changing the window's state and read-outs
    bool DrapSauverImg = false;        // the capture shown has never been saved
    QColor WC_RectColor{255, 255, 51}; // crop-frame colour, always opaque
    bool WinCaptFront = false;         // the capture window is the active window

    // Window events.
    void Event_Open();
    bool Event_CancelClose(bool appQuitting);
    bool Event_KeyDown(const QString &key);
    void Event_Activate();
    void Event_Deactivate();

    // Public methods.
    void FaireImgDest(bool withScale, bool centre);
    // Shows the file's picture; false when it cannot be read, which is told with `keptNote`
    // added (where a capture that could not be shown is kept).
    bool DebutCapt(const FileRef &file, bool cropToVeil, const QString &keptNote = {});
    // Memory for the picture of a capture of `pixels` that is on its way, made meanwhile; the
    // next DebutCapt reads into it when the picture fits. A capture that made no file drops it.
    void prepareCapturePicture(QSize pixels) { nextCapture_.prepare(pixels); }
    void dropCapturePicture() { nextCapture_.clear(); }
    // While hidden: makes the native window and the memory that it is painted into, so that
    // the next show paints at once instead of first faulting in a window-sized buffer.
    void prepareFirstPaint();
    bool DdeSauvImgAvQuit();
    // The question itself, asked whatever holds the interface. True when the user keeps the
    // capture; "Quitter" lets it go at once.
    bool AskAboutCapture();
    // The same question for the end of the session, asked over the window that was up: the
    // capture stays unsaved whatever the answer, which holds only once the session really ends.
    bool AskWhetherToKeepCapture();
    // The capture shown is no longer guarded: nothing asks about it, nothing saves it.
    void LetCaptureGo() { DrapSauverImg = false; }
    void InitCoulCapt();
    void AffMasqHelpTag(const QString &name = {}, const QString &text = {});

    // Opening, dropping and saving (wincapt_open.cpp, wincapt_save.cpp).
    void ActOuvrF(const FileRef &file);
    void CanvImg_DropObject(const QList<QUrl> &items);
    void ActSauvF(bool choosePlace);
    // Saves the picture into the capture folder as Save would, without asking anything: under
    // the name that Save proposes, or that name followed by a number when a file has it (an
    // existing file is never replaced). A capture folder that cannot be written gives way to the
    // Desktop, then the home folder, for this save only. Nobody may be there to answer: what
    // fails is told on standard error. The saved file's path; empty when nothing was written.
    QString SaveUnasked();
    void PushButtSaveFich_Action();
    void TxtFieldNomSauv_TextChange();

    // Flipping and turning (wincapt_rotation.cpp). ThreadPivotImg_Run runs on the worker thread
    // ThreadPivotImg and touches nothing of the window: it hands its result back queued.
    void PushButtSymAxeH_Action();
    void PushButtSymAxeV_Action();
    void PushButtRotD_Action();
    void PushButtRotC_Action();
    void PushButtRotG_Action();
    void PivotImgA(std::int8_t code);
    // Holds the user interface busy while a turn of the picture runs.
    std::optional<Fncts::BusyScope> turnBusy;
    void ThreadPivotImg_Run(const QImage &source, std::int8_t code);
    void PivotImgB();
    QThread *ThreadPivotImg = nullptr;

    // Handlers of this window's own controls.
    void PushButtSelColRect_Action();
    void CanvSelColRect_Paint(QPainter &g);
    void CanvImg_Paint(QPainter &g);

    // Display scale, dpi factor and dimension coefficient (wincapt_scale.cpp).
    void UpDownArowEch_Up();
    void UpDownArowEch_Down();
    void UpDownArowDpi_Up();
    void UpDownArowDpi_Down();
    void UpDownArowDim_Up();
    void UpDownArowDim_Down();
    void TxtFieldEch_TextChange();
    void PushButtEchDef_Action();
    void PushButtDpiDef_Action();
    void PushButtDimDef_Action();

    // The view on the canvas and the crop frame (wincapt_crop.cpp).
    bool CanvImg_MouseDown(int x, int y);
    void CanvImg_MouseDrag(int x, int y);
    void CanvImg_MouseUp(int x, int y);
    void CanvImg_MouseMove(int x, int y);
    void CanvImg_MouseEnter();
    void CanvImg_MouseExit();
    bool CanvImg_KeyDown(const QString &key);
    void PushButtCentrImg_Action();
    void PushButtCrop_Action();
    void PushButtEffCadrCrop_Action();

    // Read-only views of the private state, for the neighbours that show or check it.
    std::int16_t canvX() const { return CanvX; }
    std::int16_t canvY() const { return CanvY; }
    double echAff() const { return EchAff; }
    std::int16_t coeffDpi() const { return CoeffDpi; }
    double coeffDim() const { return CoeffDim; }
    const QImage &imgCapt() const { return ImgCapt; }
    QSize baseDpi() const { return {BaseDpiH, BaseDpiV}; }
    // The crop frame in the canvas's pixels at the ratio the canvas has now.
    CropGeometry::Frame cropFrame() const;
    // The screen's pixels a point and the canvas's place in the window, which decide where the view and
    // the crop frame are painted.
    CropGeometry::CanvasPixels canvasPixels() const;
    void setCropFrame(const CropGeometry::Frame &frame);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void ConnectFileAndTurnHandlers(); // wincapt_open.cpp
    // ActOuvrF, or for a dropped file whose name only the file system's bytes spell
    // (`nativeDropped`), copied once the unsaved capture is given up for it.
    void OpenPicture(const FileRef &given, const QByteArray &nativeDropped);
    // Shows a picture read from the file named `fileName`, or the empty state and why there is
    // none, with `keptNote` added; false for the empty state.
    bool ShowPicture(const QString &fileName, std::optional<PictureResult::Result> read, bool cropToVeil = false,
                     const QString &keptNote = {});
    void StartTurnWhenRelayFree();      // wincapt_rotation.cpp
    void EndTurn(const QImage &turned); // main thread; a null picture: the turn gave none
    void FlipImgCapt(bool upsideDown);
    void followContentSize();
    void place(QWidget *widget, ControlsLayout::Control control);
    void ChgtEchDpiDim(std::int16_t iEch, std::int16_t iDpi, std::int16_t iDim, bool fine);
    void CentrImg();
    QSizeF viewPoints() const; // the view's size on the canvas
    void InitCadrCrop();
    void InitCoeffDpi();
    // The cut's start is 32-bit: a view or a veil frame may lie beyond 32767 pixels.
    QImage CropImg(const QImage &source, std::int16_t dpiH, std::int16_t dpiV, std::int32_t x, std::int32_t y,
                   std::int32_t width, std::int32_t height);
    void writeCropReadOut();
    void applyCursor(const CropGeometry::CursorChange &change);
    QList<QWidget *> visualControls() const;

    // Keeping the window whole on its monitor, and its size in points from one monitor to the
    // next (wincapt_place.cpp).
    CapturePlacer *placer_ = nullptr;
    int barHeightAt(int width) const;

    std::array<QWidget *, ControlsLayout::ControlCount> laidOut_{}; // each control the layout places
    CaptureBuffer nextCapture_;
    QStringList MemHlpTgTxt; // each visual control's design help tag, taken at the first call
    bool helpTagsTaken_ = false;
    QString MemMeTextEch; // the scale field's last text accepted or written by the code

    std::int16_t BaseDpiH = 0;
    std::int32_t ImgC_W = 0;
    std::int32_t ImgC_H = 0;
    QImage ImgCapt;
    std::int16_t CoeffDpi = 0;
    double CoeffDim = 0;
    std::int16_t BaseDpiV = 0;
    std::int16_t ImgC_DpiH = 0;
    std::int16_t ImgC_DpiV = 0;
    double EchAff = 0;
    std::vector<double> TabEch;
    std::int16_t CanvX = 0;
    std::int16_t CanvY = 0;
    std::int16_t MemX = 0; // the pointer's canvas pixel at the last press or drag
    std::int16_t MemY = 0;
    std::int16_t RectX = 0;
    std::int16_t RectY = 0;
    bool DrapRect = false;
    bool DrapHitRect = false;
    bool DrapCursRect = false;
    // Whether a crop frame exists: its corners may lie on any pixel, -1 included.
    bool cropFrameShown_ = false;
    // The ratio of pixels to points at which the frame's corners were set, in the canvas's pixels:
    // on a monitor of another ratio they are read at the same places in points.
    double cropFrameRatio_ = 1;
    // The canvas point painted on a canvas pixel.
    QPoint canvasPoint(int x, int y) const;
};

// The one capture window, made hidden on first reference.
WinCapt &winCapt();
// Runs `setUp` on the capture window: at once when it is built, otherwise as soon as it is. The
// start-up leaves the window to be built once the palette shows.
void whenWinCaptBuilt(std::function<void(WinCapt &)> setUp);
bool winCaptBuilt();
