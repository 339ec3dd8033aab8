#pragma once
#include "shared/file_ref.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class EventCanvas;
class LabBlockUI;
class QComboBox;
class QLineEdit;
class QPainter;
class QProgressBar;
class QPushButton;
class UpDownArrows;

// The capture window: shows a capture or an opened image through a scaled view, with the crop
// frame, the three read-outs and the save controls. One instance, made hidden on first reference.
class WinCapt : public QWidget {
    Q_OBJECT
public:
    WinCapt();
    ~WinCapt() override;

    static constexpr int DesignWidth = 710;
    static constexpr int DesignHeight = 500;
    static constexpr int DesignMinWidth = 710;
    static constexpr int DesignMinHeight = 300;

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
    QImage ImgDest;               // the view picture; null while no image is shown
    std::int16_t OrgX = 0;        // crop frame's anchor corner; -1 in either: no frame
    std::int16_t OrgY = 0;
    bool AffEnCours = false;      // code is changing the window's state and read-outs
    bool DrapSauverImg = false;   // the capture shown has never been saved
    QColor WC_RectColor{255, 255, 51}; // crop-frame colour, always opaque
    bool WinCaptFront = false;    // the capture window is the active window

    // Window events.
    void Event_Open();
    bool Event_CancelClose(bool appQuitting);
    bool Event_KeyDown(const QString &key);
    void Event_Activate();
    void Event_Deactivate();

    // Public methods.
    void FaireImgDest(bool withScale, bool centre);
    void DebutCapt(const FileRef &file, bool cropToVeil);
    bool DdeSauvImgAvQuit();
    void InitCoulCapt();
    void AffMasqHelpTag(const QString &name = {}, const QString &text = {});

    // Handlers of this window's own controls.
    void PushButtSelColRect_Action();
    void CanvSelColRect_Paint(QPainter &g);
    void CanvImg_Paint(QPainter &g);

    // The canvas points on which the view's centre lies.
    std::int16_t canvX() const { return CanvX; }
    std::int16_t canvY() const { return CanvY; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Anchored {
        QWidget *widget;
        QRect design;
        bool left, top, right, bottom;
    };
    void CreateControls();
    void followContentSize();
    void place(QWidget *widget, const QRect &design, bool left, bool top, bool right, bool bottom);
    void CentrImg();
    void InitCadrCrop();
    void InitCoeffDpi();
    QImage CropImg(const QImage &source, std::int16_t dpiH, std::int16_t dpiV, std::int16_t x, std::int16_t y,
                   std::int32_t width, std::int32_t height);

    std::vector<Anchored> anchored_;
    QList<QPair<QWidget *, QString>> helpTags_; // each visual control's design help tag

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
    std::int16_t MemX = 0;
    std::int16_t MemY = 0;
    std::int16_t RectX = 0;
    std::int16_t RectY = 0;
    bool DrapRect = false;
    bool DrapHitRect = false;
    bool DrapCursRect = false;
};

// The one capture window, made hidden on first reference.
WinCapt &winCapt();
