#pragma once
#include "palette/shape_model.h"
#include "platform/keyboard.h"
#include "shared/file_ref.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class QTimer;
class LabBlockUI;
class QPainter;

// The veil: a translucent, resizable window laid over the screen or over part of it, on which
// the shape to measure is drawn. One instance, made hidden on first reference.
//
// In window mode it is a plain window with a bare title bar (no buttons), so that the user can
// move and resize it; in full screen it is frameless with the screen's geometry, below the
// palette, which floats above everything.
// The veil is shown only from this opacity up: below it, its toggle is off.
inline constexpr int VeilOpacityThreshold = 5;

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
    static constexpr int DesignMaxSize = 32000;

    // Full screen: the veil covers its screen without a frame; the window frame is kept for
    // the return to window mode, which also lifts the size limits pinned in full screen.
    //
    // The full-screen veil covers exactly its monitor's pixels, as the X server lists the monitor:
    // a size in points, scaled at a fractional ratio, is a pixel short or over. A window manager
    // takes an undecorated window of exactly its monitor's size for a full-screen application and
    // lifts it above every window, the floating palette included, while it is active; the palette
    // is made transient for the veil meanwhile, and rises with it. It is made so as the veil is
    // shown or switched, before the window manager lifts it: the program hears of the
    // activation later, on a busy machine much later.
    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on);
    // The veil's frame in points as a window, full screen or not: while full screen, the frame it
    // goes back to. Reading it changes nothing on the screen.
    QRect WindowFrame() const { return fullScreen_ ? windowFrame_ : geometry(); }
    // The monitor pixels that the full-screen veil is pinned to; nothing in window mode, or
    // where the server lists no monitor for its screen (the veil then takes its screen's points).
    const std::optional<QRect> &PinnedFrame() const { return pinnedFrame_; }

    // Construction steps, run by the constructor.
    void Layout();
    void CreateControls();

    void TimerDrapWinT_Action();

    // Window events.
    void Event_MouseMove(std::int64_t x, std::int64_t y);
    bool Event_MouseDown(std::int64_t x, std::int64_t y);
    void Event_MouseUp(std::int64_t x, std::int64_t y);
    void Event_MouseDrag(std::int64_t x, std::int64_t y);
    void Event_Open();
    void Event_Activate();
    void Event_Deactivate();
    bool Event_KeyDown(const QString &key); // always true: no key goes further
    void Event_Paint(QPainter &painter);
    bool Event_CancelClose(bool appQuitting); // true: the close is refused

    // The veil's deactivation, when the veil still holds the activation: the window that takes
    // it over calls this first, so that the veil lets go before the other window takes over;
    // the platform's own deactivation event that follows is then already answered.
    void LetGoOfActivation();

    // Sets the opacity from a percentage, writes the percentage into the palette and sets the
    // palette's veil toggle.
    void TranspWin(std::int16_t PrCentTransp);
    // Stores a drawing request, applies it to the shape and the palette's read-outs, and asks
    // for a repaint.
    void EffDessForm(std::int16_t x, std::int16_t y, bool centre, bool square, bool oval, bool moveOnly, bool eraseOnly);
    // Makes the picture in the file the veil's backdrop; remember records the file in the
    // palette's WinMain::ImgFondElt. A folder or a missing file changes nothing; an unreadable
    // picture beeps and changes nothing.
    void AjouImgDeFond(const FileRef &file, bool remember);
    // Removes the backdrop; the remembered file becomes the folder that holds it.
    void EffImgDeFond();

    // The veil's inside in the X server's pixels, as it last stood while shown; nothing before
    // the server first placed it. A capture of the veil's area is cut by it: the geometry in
    // points is rounded, one pixel off at a fractional ratio.
    const std::optional<QRect> &NativeFrame() const { return nativeFrame_; }
    // Asks the server where the shown veil stands now: its notices may still be on their way
    // (a busy machine) when a capture hides it.
    void TakeNativeFrame();

    // What the veil holds, for its paint and for tests.
    const QImage &Backdrop() const { return backdrop_; }
    const ShapeModel::Shape &Shape() const { return shape_; }
    ShapeModel::Request LastRequest() const;

    // The shortest time between two paints of a changing shape, in milliseconds: a display
    // frame. A drag sends motions faster than the screen shows them; every motion still
    // updates the shape and the read-outs at once, and the last one is on screen within a
    // frame.
    static constexpr int FrameInterval = 16;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Watches the whole program's mouse buttons: see TimerDrapWinT's early opening.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::optional<QRect> nativeFrame_;
    std::optional<QRect> pinnedFrame_;
    QPointer<QScreen> fullScreenOn_; // the monitor that the full-screen veil covers
    QString fullScreenMonitor_;      // and its name, which outlives the toolkit's screen
    void KeepFullScreenFit();
    // The full-screen veil's frame in points: its monitor's pixels at its screen's ratio, or its
    // screen's geometry where the server lists no monitor.
    std::optional<QRect> FullScreenPoints() const;
    // A monitor laid out again, or taken away: the full-screen veil takes its monitor's new frame,
    // or the main monitor's once its own is gone, with size limits at that frame.
    void FollowFullScreenMonitor();
    // The windowed veil's size in pixels when the toolkit named a resize step of a point (three
    // pixels at 300 %), and that step: the next change of size that merely rounds it down to the
    // step is the window manager's, and is undone.
    struct GivenSize {
        QSize pixels;
        int step = 1;
    };
    std::optional<GivenSize> givenSize_;
    void KeepGivenSize(const QSize &now);
    // The windowed veil's inside in pixels, place and size, kept while it is full screen, and
    // asked for again once it is back in a window: its frame in points, rounded to whole points,
    // would put it back a pixel aside and a pixel or more short on each side at a fractional
    // ratio, and shorter at each round trip. Asked a few times at most, should the window manager
    // give another frame each time. It is learnt from the server's notices while the veil is a
    // window, and is the one asked for while that request is under way: the server's own answer
    // at the switch may still be the frame that the window manager has not yet changed, the whole
    // monitor after a quick return from full screen.
    struct WindowPixels {
        QRect pixels;
        int asks = 0;
    };
    std::optional<QRect> windowPixels_;
    std::optional<WindowPixels> backToPixels_;
    static constexpr int MostAsksForWindowPixels = 3;
    void TakeBackWindowPixels(const QRect &now);
    void LearnWindowPixels(const QRect &now);
    // The veil's pixels that the toolkit's buffer, sized in points, does not reach; painting them;
    // whether a change, in points, reaches them.
    std::vector<QRect> BeyondBuffer() const;
    void PaintBeyondBuffer();
    bool ReachesBeyondBuffer(const QRegion &points) const;
    bool paletteAbove_ = false; // the palette is transient for the veil
    // A window manager reads a transient's owner only while it manages the owner: the palette
    // named transient for the veil before the veil was mapped is named so again once it is.
    bool paletteAboveUnmapped_ = false;
    void KeepPaletteAbove(bool above);
    // Whether the palette is kept above the veil with the focus where it is now.
    bool PaletteRisesWith(const QWindow *focus) const;
    void EcrireCoord(std::int16_t x, std::int16_t y);
    // The request of a mouse or key event with the modifiers held now.
    void RequestWithModifiers(std::int16_t x, std::int16_t y, bool moveOnly, const platform::KeyState &keys);
    void WriteMeasures();
    void ApplyWindowFlags(bool frameless, const QRect &place = QRect());
    // Held around the handling of an event that changes the shape or the read-outs: the change
    // is painted when the outermost one ends, or at the next frame when the last paint was less
    // than a frame ago.
    class FrameChange {
    public:
        explicit FrameChange(WinTransp &veil);
        ~FrameChange();
        FrameChange(const FrameChange &) = delete;
        FrameChange &operator=(const FrameChange &) = delete;

    private:
        WinTransp &veil_;
    };
    void ShowFrame();
    void HoldReadOuts(bool hold);
    void PaintShapeChange();
    void DrawOutline(QPainter &painter) const;
    std::optional<ShapeModel::Shape> DrawnShape() const;
    static QRegion RegionOf(const std::vector<QRect> &cover);
    // A line or an arc is repainted in pieces of at most this many pixels, each rounded out to
    // tiles of this size: a region of few pieces costs less to paint, to hand to the X server
    // and to composite than one of many slivers.
    static constexpr int CoverPiece = 64;
    static constexpr int CoverTile = 16;

    std::int16_t P_Xnbre = 0;
    std::int16_t P_Ynbre = 0;
    bool P_DrapCentre = false;
    bool P_DrapCarre = false;
    bool P_DrapOval = false;
    bool P_DrapQueDepl = false;
    bool P_DrapQueEff = false;

    // The anchor (MemX, MemY) and the box of the shape drawn last.
    ShapeModel::Shape shape_;
    QImage backdrop_;

    bool fullScreen_ = false;
    bool active_ = false; // the veil's activation has been handled, its deactivation not yet
    QRect windowFrame_;   // the frame to go back to when leaving full screen
    QRegion paintArea_;   // the part of the veil that the paint under way redraws

    // Frames: see FrameChange.
    QTimer *frameTimer_ = nullptr;
    QElapsedTimer lastFrame_;
    int changeDepth_ = 0;
    bool shapeChanged_ = false; // the shape changed since the last frame
    bool readOutsHeld_ = false; // the read-outs' paints wait for the frame
    bool paintingChange_ = false;
    std::optional<ShapeModel::Shape> shown_; // the shape as the veil's last paint of a change drew it
    QRegion stale_;                          // painted for another reason since then: painted again with the next change
};

// The one veil, made hidden on first reference.
WinTransp &winTransp();
