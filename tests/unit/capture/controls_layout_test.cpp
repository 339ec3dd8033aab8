#include "capture/controls_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

void PrintTo(const QRect &r, std::ostream *out) { *out << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y(); }

using namespace ControlsLayout;
using enum ControlsLayout::Control;

namespace {

const char *name(Control c)
{
    static const char *const names[] = {"UpDownArowDpi",    "UpDownArowDim",      "TxtFieldEch",         "UpDownArowEch",
                                        "PushButtCentrImg", "PushButtCrop",       "TxtFieldCrop",        "PushButtSaveFich",
                                        "PopMenuTypImg",    "TxtFieldNomSauv",    "PushButtEffCadrCrop", "PushButtEchDef",
                                        "PushButtDpiDef",   "PushButtDimDef",     "TxtFieldDpi",         "TxtFieldDim",
                                        "PushButtSymAxeH",  "PushButtSymAxeV",    "PushButtRotC",        "PushButtRotD",
                                        "PushButtRotG",     "PushButtSelColRect", "CanvSelColRect",      "ProgBarCalcul",
                                        "CanvImg"};
    return names[std::size_t(c)];
}

Control nth(std::size_t i) { return Control(i); }

// The controls the user sees side by side: the swatch lies on its button and the progress bar,
// shown only while a picture turns, over the canvas and the first row.
bool sideBySide(Control c) { return c != CanvSelColRect && c != ProgBarCalcul; }

// Where the design puts a control at a content size of its width and height or more: the save
// controls follow the right edge, the canvas grows, every other control follows the bottom.
QRect anchored(Control c, QSize content)
{
    const int dx = content.width() - DesignSize.width();
    const int dy = content.height() - DesignSize.height();
    QRect r = c == CanvSelColRect ? QRect(213, 464, 28, 13) : design(c);
    if (c == CanvImg)
        return r.adjusted(0, 0, dx, dy);
    if (c == TxtFieldNomSauv || c == PopMenuTypImg || c == PushButtSaveFich)
        r.translate(dx, 0);
    return r.translated(0, dy);
}

} // namespace

TEST(ControlsLayout, FromTheDesignWidthUpTheControlsKeepTheirDesignPlaces)
{
    for (const QSize content : {QSize(710, 500), QSize(710, 300), QSize(810, 500), QSize(1920, 1100)}) {
        const Places places = layOut(content);
        for (std::size_t i = 0; i < ControlCount; ++i)
            EXPECT_EQ(places[i], anchored(nth(i), content))
                << name(nth(i)) << " at " << content.width() << "x" << content.height();
        EXPECT_EQ(rowCount(content.width()), 2);
        EXPECT_EQ(minimumHeight(content.width()), 300);
    }
}

// The design's right-most controls reach 673: a little narrower than the design, nothing needs
// to move but the save controls.
TEST(ControlsLayout, SlightlyNarrowerOnlyTheSaveControlsFollowTheRightEdge)
{
    for (const QSize content : {QSize(700, 450), QSize(693, 450)}) {
        const Places places = layOut(content);
        for (std::size_t i = 0; i < ControlCount; ++i)
            EXPECT_EQ(places[i], anchored(nth(i), content)) << name(nth(i)) << " at " << content.width();
    }
    EXPECT_EQ(rowCount(693), 2);
    EXPECT_EQ(rowCount(692), 3);
}

// A 1280 x 1024 monitor at ratio 2 is 640 points wide: the window's inside is a little less.
TEST(ControlsLayout, OnASmallMonitorAtRatioTwoTheFlipAndTurnButtonsTakeARowOfTheirOwn)
{
    const QSize content(636, 450);
    const Places places = layOut(content);
    EXPECT_EQ(rowCount(636), 3);
    // Scale, dpi and dimension stay on the first row, in their design places.
    EXPECT_EQ(place(places, TxtFieldEch), QRect(20, 450 - 105, 48, 22));
    EXPECT_EQ(place(places, PushButtDimDef), QRect(489, 450 - 104, 26, 20));
    // The flip and turn buttons on the second, from the left margin, in their design order.
    EXPECT_EQ(place(places, PushButtSymAxeV), QRect(20, 450 - 72, 26, 20));
    EXPECT_EQ(place(places, PushButtRotG), QRect(80, 450 - 72, 26, 20));
    EXPECT_EQ(place(places, PushButtRotC), QRect(110, 450 - 72, 26, 20));
    EXPECT_EQ(place(places, PushButtRotD), QRect(140, 450 - 72, 26, 20));
    // The last row as designed, its save name field narrower so that it clears the colour button.
    EXPECT_EQ(place(places, PushButtSelColRect), QRect(209, 450 - 40, 36, 20));
    EXPECT_EQ(place(places, CanvSelColRect), QRect(213, 450 - 36, 28, 13));
    EXPECT_EQ(place(places, TxtFieldNomSauv), QRect(257, 450 - 41, 171, 22));
    EXPECT_EQ(place(places, PopMenuTypImg), QRect(432, 450 - 40, 70, 20));
    EXPECT_EQ(place(places, PushButtSaveFich), QRect(506, 450 - 40, 110, 20));
    // The canvas ends above the first row; the progress bar keeps its place over it.
    EXPECT_EQ(place(places, CanvImg), QRect(20, 20, 596, 450 - 105 - 13 - 20));
    EXPECT_EQ(place(places, ProgBarCalcul), QRect(193, 450 - 105 - 16, 324, 20));
    EXPECT_EQ(minimumHeight(636), 332);
}

// A 640-pixel monitor at ratio 2 is 320 points wide: the save controls, 308 points at the least
// on one row, do not fit beside the margins.
TEST(ControlsLayout, OnANarrowMonitorTheSaveNameTakesARowOfItsOwn)
{
    const QSize content(316, 600);
    const Places places = layOut(content);
    EXPECT_EQ(rowCount(316), 7);
    EXPECT_EQ(place(places, TxtFieldCrop), QRect(20, 600 - 105, 110, 22));
    EXPECT_EQ(place(places, PushButtSelColRect), QRect(209, 600 - 104, 36, 20));
    EXPECT_EQ(place(places, TxtFieldNomSauv), QRect(20, 600 - 73, 276, 22));
    EXPECT_EQ(place(places, PopMenuTypImg), QRect(112, 600 - 40, 70, 20));
    EXPECT_EQ(place(places, PushButtSaveFich), QRect(186, 600 - 40, 110, 20));
}

TEST(ControlsLayout, TheSmallestSizeFollowsTheRowsTheControlsNeed)
{
    // The format and the save button, on a row of their own below the save name, and the margins.
    EXPECT_EQ(minimumWidth(), 20 + 70 + 4 + 110 + 20);
    struct Case {
        int width;
        int rows;
    };
    // The flip and turn buttons wrap under 693, the save controls under 585; under 535 the
    // dimension group goes down beside the flip and turn buttons, which fit there down to 371;
    // under 350 scale and dpi no longer share a row; under 348 the save controls no longer fit
    // a row even with their name field at its narrowest, and the name takes a row of its own;
    // under 265 the colour button leaves the crop controls' row.
    const Case cases[] = {{710, 2}, {693, 2}, {692, 3}, {585, 3}, {584, 4}, {535, 4}, {534, 4}, {371, 4}, {370, 5},
                          {350, 5}, {349, 6}, {348, 6}, {347, 7}, {265, 7}, {264, 8}, {224, 8}, {100, 8}};
    for (const Case &c : cases) {
        EXPECT_EQ(rowCount(c.width), c.rows) << c.width;
        EXPECT_EQ(minimumHeight(c.width), 300 + 32 * (c.rows - 2)) << c.width;
    }
}

// On a short monitor the canvas gives up its room first, down to its smallest height, and only
// then do the rows close up, 26 points apart with 4 at the edges.
TEST(ControlsLayout, LowerThanTheDesignAllowsTheCanvasGivesWayFirstThenTheGaps)
{
    // The design width: two rows, the canvas 194 points high at 300.
    EXPECT_EQ(compactHeight(710), 4 + 24 + 4 + 26 + 27);
    // Eight rows at the narrowest.
    EXPECT_EQ(compactHeight(224), 4 + 24 + 4 + 7 * 26 + 27);
    struct Case {
        int room;
        int smallest;
    };
    for (const Case c : {Case{1000, 492}, Case{492, 492}, Case{400, 400}, Case{241, 241}, Case{200, 241}})
        EXPECT_EQ(smallestHeight(224, c.room), c.smallest) << c.room;

    const auto canvasAt = [](int height) { return place(layOut(QSize(224, height)), CanvImg); };
    const auto lastRowAt = [](int height) { return place(layOut(QSize(224, height)), PushButtSaveFich); };
    // From 492 down to 322 points only the canvas gets lower; the rows keep their design gaps.
    EXPECT_EQ(canvasAt(492), QRect(20, 20, 184, 194));
    EXPECT_EQ(canvasAt(322), QRect(20, 20, 184, 24));
    EXPECT_EQ(lastRowAt(322), QRect(94, 322 - 40, 110, 20));
    // Lower, the gaps close up and the canvas keeps its 24 points.
    EXPECT_EQ(canvasAt(241), QRect(20, 4, 184, 24));
    EXPECT_EQ(lastRowAt(241), QRect(94, 241 - 26, 110, 20));
    for (int height = 241; height <= 322; ++height)
        EXPECT_GE(canvasAt(height).height(), 24) << height;
}

// Every width from the smallest up, at the smallest heights it allows and a taller one.
TEST(ControlsLayout, AtEveryWidthEveryControlIsWholeInsideAndClearOfTheOthers)
{
    for (int width = minimumWidth(); width <= 1000; ++width) {
        const int compact = compactHeight(width);
        for (const int height : {compact, compact + 7, (compact + minimumHeight(width)) / 2, minimumHeight(width),
                                 minimumHeight(width) + 150}) {
            const QRect inside(0, 0, width, height);
            const Places places = layOut(QSize(width, height));
            const std::string at = std::to_string(width) + "x" + std::to_string(height);
            for (std::size_t i = 0; i < ControlCount; ++i) {
                EXPECT_TRUE(inside.contains(places[i])) << name(nth(i)) << " " << at;
                for (std::size_t j = i + 1; j < ControlCount; ++j) {
                    if (sideBySide(nth(i)) && sideBySide(nth(j))) {
                        EXPECT_FALSE(places[i].intersects(places[j])) << name(nth(i)) << ", " << name(nth(j)) << " " << at;
                    }
                }
            }
            EXPECT_GE(place(places, CanvImg).height(), height >= minimumHeight(width) ? 194 : SmallestCanvasHeight) << at;
            EXPECT_GE(place(places, ProgBarCalcul).top(), 0) << at;
            EXPECT_GE(place(places, TxtFieldNomSauv).width(), 120) << at;
            EXPECT_TRUE(place(places, PushButtSelColRect).contains(place(places, CanvSelColRect))) << at;
        }
    }
}
