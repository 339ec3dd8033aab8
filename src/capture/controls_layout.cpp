#include "capture/controls_layout.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ControlsLayout {
namespace {

using enum Control;

constexpr int Margin = 20;          // the canvas's and the rows' distance from the left and right edges
constexpr int GroupGap = 12;        // between two groups on a row
constexpr int ProgressOverRow = 16; // the progress bar's top above the first row's
constexpr int NameFieldGives = 80;  // how much narrower than designed the save name may get

// The room above, between and below the rows of controls.
struct Spacing {
    int canvasTop;
    int canvasGap;         // between the canvas and the first row
    int rowPitch;          // from one row of controls to the next
    int lastRowFromBottom; // the last row's top above the content's bottom edge

    constexpr int around(int rows) const { return canvasTop + canvasGap + rowPitch * (rows - 1) + lastRowFromBottom; }
};
constexpr Spacing DesignSpacing{20, 13, 32, 41};
// Rows 23 points high at the most, 3 apart, and 4 points at the edges.
constexpr Spacing CloseSpacing{4, 4, 26, 27};
// The canvas's height at the design's smallest height, which more rows do not take from it
// while the monitor has room.
constexpr int DesignCanvasHeight = DesignMinimumHeight - DesignSpacing.around(2);

// The spacing at a content height: the design's while the canvas keeps its smallest height,
// closed up evenly below that, down to the close spacing.
Spacing spacingAt(int height, int rows)
{
    const int closest = CloseSpacing.around(rows);
    const int slack = height - SmallestCanvasHeight - closest;
    const int span = DesignSpacing.around(rows) - closest;
    if (slack >= span)
        return DesignSpacing;
    if (slack <= 0)
        return CloseSpacing;
    // Rounded down, so that the canvas keeps at least its smallest height.
    const auto between = [slack, span](int close, int design) { return close + (design - close) * slack / span; };
    return {between(CloseSpacing.canvasTop, DesignSpacing.canvasTop),
            between(CloseSpacing.canvasGap, DesignSpacing.canvasGap),
            between(CloseSpacing.rowPitch, DesignSpacing.rowPitch),
            between(CloseSpacing.lastRowFromBottom, DesignSpacing.lastRowFromBottom)};
}

// In creation order, as the enumeration.
constexpr std::array<QRect, ControlCount> DesignPlaces{{
    {287, 427, 13, 23},  // UpDownArowDpi
    {472, 427, 13, 23},  // UpDownArowDim
    {20, 427, 48, 22},   // TxtFieldEch
    {72, 427, 13, 23},   // UpDownArowEch
    {119, 428, 26, 20},  // PushButtCentrImg
    {134, 460, 33, 20},  // PushButtCrop
    {20, 459, 110, 22},  // TxtFieldCrop
    {580, 460, 110, 20}, // PushButtSaveFich
    {506, 460, 70, 20},  // PopMenuTypImg
    {302, 459, 200, 22}, // TxtFieldNomSauv
    {171, 460, 26, 20},  // PushButtEffCadrCrop
    {89, 428, 26, 20},   // PushButtEchDef
    {304, 428, 26, 20},  // PushButtDpiDef
    {489, 428, 26, 20},  // PushButtDimDef
    {157, 427, 126, 22}, // TxtFieldDpi
    {342, 427, 126, 22}, // TxtFieldDim
    {557, 428, 26, 20},  // PushButtSymAxeH
    {527, 428, 26, 20},  // PushButtSymAxeV
    {617, 428, 26, 20},  // PushButtRotC
    {647, 428, 26, 20},  // PushButtRotD
    {587, 428, 26, 20},  // PushButtRotG
    {209, 460, 36, 20},  // PushButtSelColRect
    {252, 462, 33, 18},  // CanvSelColRect
    {193, 411, 324, 20}, // ProgBarCalcul
    {20, 20, 670, 394},  // CanvImg
}};

// The design's two rows of controls, by the top of each row.
constexpr int LineTops[] = {427, 459};

// Controls that stay together on a row, each in its design place beside the others. A group
// kept to the right edge takes what room its row leaves, down to what its stretching member
// may give.
struct Group {
    int line;
    std::vector<Control> members;
    bool toRight = false;
    std::optional<Control> stretches{};
};

const Group Groups[] = {
    {0, {TxtFieldEch, UpDownArowEch, PushButtEchDef, PushButtCentrImg}},
    {0, {TxtFieldDpi, UpDownArowDpi, PushButtDpiDef}},
    {0, {TxtFieldDim, UpDownArowDim, PushButtDimDef}},
    {0, {PushButtSymAxeV, PushButtSymAxeH, PushButtRotG, PushButtRotC, PushButtRotD}},
    {1, {TxtFieldCrop, PushButtCrop, PushButtEffCadrCrop}},
    {1, {PushButtSelColRect}},
    {1, {TxtFieldNomSauv, PopMenuTypImg, PushButtSaveFich}, true, TxtFieldNomSauv},
};

QRect bounds(const Group &group)
{
    QRect all;
    for (const Control member : group.members)
        all |= design(member);
    return all;
}

int narrowest(const Group &group) { return bounds(group).width() - (group.stretches ? NameFieldGives : 0); }

// The members that do not stretch, which a group split in two keeps on a row of their own.
QRect fixedBounds(const Group &group)
{
    QRect all;
    for (const Control member : group.members)
        if (member != group.stretches)
            all |= design(member);
    return all;
}

// The width that a group needs at the least: a group that stretches can still split in two,
// its stretching member on one row and the others on the next.
int narrowestSplit(const Group &group)
{
    return group.stretches ? std::min(narrowest(group), fixedBounds(group).width()) : narrowest(group);
}

struct Placed {
    const Group *group;
    int left;   // the group's left edge
    int row;    // counted from the first row
    int shrink; // how much narrower its stretching member is
    // Too wide for any row: the stretching member takes the whole row, the others the next,
    // kept to the right edge.
    bool split = false;
};

// Fills the rows one design row after the other, each group after the last one on its row
// while it fits, else at the start of a new row.
std::vector<Placed> flow(int width)
{
    std::vector<Placed> placed;
    const int right = width - Margin;
    int row = -1;
    int line = -1;
    int next = Margin; // where the next group may start on the current row
    for (const Group &group : Groups) {
        if (group.line != line) {
            line = group.line;
            ++row;
            next = Margin;
        }
        const int groupWidth = bounds(group).width();
        if (next > Margin && next + narrowest(group) > right) {
            ++row;
            next = Margin;
        }
        if (group.stretches && Margin + narrowest(group) > right) {
            placed.push_back({&group, Margin, row, 0, true});
            ++row;
            next = right + GroupGap;
        } else if (group.toRight) {
            const int shrink = std::clamp(next + groupWidth - right, 0, groupWidth - narrowest(group));
            placed.push_back({&group, right - groupWidth + shrink, row, shrink});
            next = right + GroupGap;
        } else {
            placed.push_back({&group, next, row, 0});
            next += groupWidth + GroupGap;
        }
    }
    return placed;
}

// How many rows the placed groups take: a split group takes two.
int rowsOf(const std::vector<Placed> &placed) { return placed.back().row + (placed.back().split ? 2 : 1); }

} // namespace

QRect design(Control control) { return DesignPlaces[std::size_t(control)]; }

// One point less margin below than above.
QRect swatchOn(const QRect &button) { return button.adjusted(4, 4, -4, -3); }

int minimumWidth()
{
    int widest = 0;
    for (const Group &group : Groups)
        widest = std::max(widest, narrowestSplit(group));
    return widest + 2 * Margin;
}

int rowCount(int width) { return rowsOf(flow(std::max(width, minimumWidth()))); }

int minimumHeight(int width) { return DesignCanvasHeight + DesignSpacing.around(rowCount(width)); }

int compactHeight(int width) { return SmallestCanvasHeight + CloseSpacing.around(rowCount(width)); }

int smallestHeight(int width, int room) { return std::clamp(room, compactHeight(width), minimumHeight(width)); }

Places layOut(QSize content)
{
    const int width = std::max(content.width(), minimumWidth());
    const std::vector<Placed> placed = flow(width);
    const int rows = rowsOf(placed);
    const Spacing spacing = spacingAt(content.height(), rows);
    const auto rowTop = [&](int row) {
        return content.height() - spacing.lastRowFromBottom - spacing.rowPitch * (rows - 1 - row);
    };

    Places places = DesignPlaces;
    const int right = width - Margin;
    for (const Placed &p : placed) {
        if (p.split) {
            const Group &group = *p.group;
            const QRect fixed = fixedBounds(group);
            for (const Control member : group.members) {
                QRect r = design(member);
                if (member == group.stretches)
                    r = QRect(Margin, rowTop(p.row) + r.top() - LineTops[group.line], right - Margin, r.height());
                else
                    r.translate(right - (fixed.left() + fixed.width()), rowTop(p.row + 1) - LineTops[group.line]);
                places[std::size_t(member)] = r;
            }
            continue;
        }
        const QRect box = bounds(*p.group);
        const int dy = rowTop(p.row) - LineTops[p.group->line];
        for (const Control member : p.group->members) {
            QRect r = design(member);
            if (member == p.group->stretches)
                r.setWidth(r.width() - p.shrink);
            else if (p.group->stretches && r.left() > design(*p.group->stretches).left())
                r.translate(-p.shrink, 0); // the members right of the one that gave way follow it
            r.translate(p.left - box.left(), dy);
            places[std::size_t(member)] = r;
        }
    }

    const int firstRow = rowTop(0);
    places[std::size_t(CanvImg)] =
        QRect(Margin, spacing.canvasTop, width - 2 * Margin, std::max(0, firstRow - spacing.canvasGap - spacing.canvasTop));
    const QRect bar = design(ProgBarCalcul);
    const int barWidth = std::min(bar.width(), width - 2 * Margin);
    places[std::size_t(ProgBarCalcul)] =
        QRect(std::min(bar.left(), width - Margin - barWidth), firstRow - ProgressOverRow, barWidth, bar.height());
    places[std::size_t(CanvSelColRect)] = swatchOn(places[std::size_t(PushButtSelColRect)]);
    return places;
}

} // namespace ControlsLayout
