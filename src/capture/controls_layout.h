#pragma once
#include <QRect>
#include <QSize>

#include <array>
#include <cstddef>

// Where the capture window's controls lie for a size of its content area, in points. At the
// design width and wider the controls keep their design places, held to the bottom edge, the
// save controls to the right edge. Narrower, as on a small monitor at a high ratio, a group of
// controls that no longer fits on its row moves whole onto a row of its own below it, and the
// save name field gets narrower before the save controls leave the crop controls' row; where
// even a row of their own cannot hold them, the name field takes a row alone above the format
// and the save button. Lower than the height that keeps the canvas its design room, as on a
// short monitor, the canvas gives up its room first, then the gaps around the rows close up.
// Every control stays whole, inside the window and clear of the others.
namespace ControlsLayout {

// The controls the layout places, in the window's creation order.
enum class Control : std::size_t {
    UpDownArowDpi,
    UpDownArowDim,
    TxtFieldEch,
    UpDownArowEch,
    PushButtCentrImg,
    PushButtCrop,
    TxtFieldCrop,
    PushButtSaveFich,
    PopMenuTypImg,
    TxtFieldNomSauv,
    PushButtEffCadrCrop,
    PushButtEchDef,
    PushButtDpiDef,
    PushButtDimDef,
    TxtFieldDpi,
    TxtFieldDim,
    PushButtSymAxeH,
    PushButtSymAxeV,
    PushButtRotC,
    PushButtRotD,
    PushButtRotG,
    PushButtSelColRect,
    CanvSelColRect, // the colour swatch, laid on its button
    ProgBarCalcul,  // shown only while a picture turns, over the canvas and the first row
    CanvImg,
};
inline constexpr std::size_t ControlCount = std::size_t(Control::CanvImg) + 1;

using Places = std::array<QRect, ControlCount>;

inline constexpr QSize DesignSize{710, 500};
// The canvas keeps at least the height it has at the design's smallest height, 300.
inline constexpr int DesignMinimumHeight = 300;

// A control's place at the design size, as it is built.
QRect design(Control control);

// The colour swatch's place on its button.
QRect swatchOn(const QRect &button);

// The narrowest content at which every group of controls still fits on a row.
int minimumWidth();
// The content's smallest height at a width with the canvas at its design room: more rows of
// controls need more height.
int minimumHeight(int width);
// The lowest content at a width that still holds every control whole: the canvas at its
// smallest and the rows close together.
int compactHeight(int width);
// The content's smallest height at a width where the monitor leaves `room` points for it: as
// low as the room asks, between the compact height and the design's smallest.
int smallestHeight(int width, int room);
// The canvas's height in the compact layout.
inline constexpr int SmallestCanvasHeight = 24;
// How many rows the controls take at a width: 2 from the design width up.
int rowCount(int width);

Places layOut(QSize content);

inline QRect place(const Places &places, Control control) { return places[std::size_t(control)]; }

} // namespace ControlsLayout
