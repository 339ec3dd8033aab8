#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>

class QTimer;
class LabBlockUI;
class FileRef;

// The veil: a frameless, translucent, resizable window laid over the screen or over part of it,
// on which the shape to measure is drawn. One instance, made hidden on first reference.
class WinTransp : public QWidget {
    Q_OBJECT
public:
    WinTransp();
    ~WinTransp() override;

    // Controls.
    QTimer *TimerDrapWinT = nullptr;
    ::LabBlockUI *LabBlockUI(std::int64_t index) const;

    // The mouse button is held down on the veil / a shape is drawn on it.
    bool MouseDwn = false;
    bool DrapDess = false;

    // Design sizes.
    static constexpr int DesignWidth = 300;
    static constexpr int DesignHeight = 200;
    static constexpr int DesignMinWidth = 72;
    static constexpr int DesignMinHeight = 64;

    // The veil's frame as a window: left, top, width, height of its content in screen points.
    // In full screen the frame covers the screen and the window frame is kept for later.
    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on);

    void TimerDrapWinT_Action();
    void Event_Open();

    // Sets the opacity from a percentage, writes the percentage into the palette and sets the
    // palette's veil toggle.
    void TranspWin(std::int16_t PrCentTransp);
    // Stores a drawing request and asks for a repaint.
    void EffDessForm(std::int16_t x, std::int16_t y, bool centre, bool square, bool oval, bool moveOnly,
                     bool eraseOnly);

private:
    std::int16_t MemX = 0;
    std::int16_t MemY = 0;
    std::int16_t P_Xnbre = 0;
    std::int16_t P_Ynbre = 0;
    bool P_DrapCentre = false;
    bool P_DrapCarre = false;
    bool P_DrapOval = false;
    bool P_DrapQueDepl = false;
    bool P_DrapQueEff = false;

    bool fullScreen_ = false;
    QRect windowFrame_; // the frame to go back to when leaving full screen
};

// The one veil, made hidden on first reference.
WinTransp &winTransp();
