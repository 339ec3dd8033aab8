// Stepping the display scale, the dpi factor and the dimension coefficient, and reading a
// typed scale.
#include "capture/scale_ladder.h"

#include <gtest/gtest.h>

using namespace ScaleLadder;

namespace {

// Built once at namespace scope and shared by every test below, so each test steps through the
// same nineteen entries.
const std::vector<double> ladder = displayScales();

// Keeps only the stepped value and drops validCode, so the helper is fit only for codes -1, 0 and
// 1.
double scaleAfter(double from, int code, bool fine) { return stepDisplayScale(from, code, fine, ladder).value; }

} // namespace

TEST(ScaleLadder, HoldsNineteenIncreasingScalesFrom5To3000Percent)
{
    ASSERT_EQ(ladder.size(), 19u);
    EXPECT_DOUBLE_EQ(ladder.front(), 0.05);
    // Index 8 holding 1.0 means eight entries lie below 100 % and ten above it.
    EXPECT_DOUBLE_EQ(ladder[8], 1.0);
    EXPECT_DOUBLE_EQ(ladder.back(), 30.0);
    EXPECT_TRUE(std::is_sorted(ladder.begin(), ladder.end()));
}

// A code of -1 steps down, 1 steps up and 0 stays; fine asks for one-percent steps instead of the
// neighbouring ladder entry.
struct ScaleCase {
    double from;
    int code;
    bool fine;
    double to;
};

// Prints each parameter in failure output and test names as its start, direction and fineness, for
// example "1 up fine"; the target is left out.
void PrintTo(const ScaleCase &c, std::ostream *out)
{
    *out << c.from << (c.code < 0 ? " down" : c.code > 0 ? " up" : " stay") << (c.fine ? " fine" : "");
}

class DisplayScaleSteps : public testing::TestWithParam<ScaleCase> {};

TEST_P(DisplayScaleSteps, LandOnTheExpectedScale)
{
    const ScaleCase c = GetParam();
    const auto step = stepDisplayScale(c.from, c.code, c.fine, ladder);
    EXPECT_TRUE(step.validCode);
    EXPECT_DOUBLE_EQ(step.value, c.to) << "from " << c.from << " code " << c.code << " fine " << c.fine;
}

// From 1, a coarse step reaches the entries either side (0.75 and 1.5), while a fine step moves
// one percent (0.99 and 1.01), a value that is not on the ladder.
INSTANTIATE_TEST_SUITE_P(
    Ladder, DisplayScaleSteps,
    testing::Values(ScaleCase{1, -1, false, 0.75}, ScaleCase{1, 1, false, 1.5}, ScaleCase{1, -1, true, 0.99},
                    ScaleCase{1, 1, true, 1.01},
                    // between two entries: to the lower or the upper one
                    ScaleCase{0.8, -1, false, 0.75}, ScaleCase{0.8, 1, false, 1},
                    // the ends stay
                    ScaleCase{0.05, -1, false, 0.05}, ScaleCase{30, 1, false, 30}, ScaleCase{30, 1, true, 30},
                    ScaleCase{30, -1, false, 20}, ScaleCase{29.99, 1, true, 30},
                    // under 5 %, reached by fine steps only
                    ScaleCase{0.05, -1, true, 0.04}, ScaleCase{0.02, -1, true, 0.01}, ScaleCase{0.01, -1, true, 0.01},
                    ScaleCase{0.03, -1, false, 0.05}, ScaleCase{0.03, 1, false, 0.1},
                    // a typed value with more digits lands on whole percents
                    ScaleCase{0.12345, -1, true, 0.11}, ScaleCase{0.12345, 1, true, 0.13},
                    ScaleCase{0.75, 0, false, 0.75}));

// Five fine steps down from 5 % pass 4, 3, 2 and 1 %, and the fifth stays at 1 %, the floor.
TEST(DisplayScaleSteps, FineStepsDownFromFivePercentStopAtOne)
{
    double scale = 0.05;
    for (double expected : {0.04, 0.03, 0.02, 0.01, 0.01})
        EXPECT_DOUBLE_EQ(scale = scaleAfter(scale, -1, true), expected);
}

TEST(DisplayScaleSteps, AnotherCodeLeavesTheScaleAndIsReported)
{
    // A code of 2 is neither up, down nor stay, so the step reports it and returns 1.5 unchanged.
    const auto step = stepDisplayScale(1.5, 2, false, ladder);
    EXPECT_FALSE(step.validCode);
    EXPECT_DOUBLE_EQ(step.value, 1.5);
}

TEST(DpiFactorSteps, StayWithinOneToTenButLetALargerFactorComeDown)
{
    struct Case {
        std::int16_t from;
        int code;
        std::int16_t to;
    };
    // Up stops at 10, but a factor already at 20 still steps down by one to 19 rather than
    // snapping to 10.
    for (const Case c : {Case{1, -1, 1}, Case{1, 1, 2}, Case{10, 1, 10}, Case{10, -1, 9}, Case{20, 1, 20}, Case{20, -1, 19},
                         Case{4, 0, 4}}) {
        const auto step = stepDpiFactor(c.from, c.code);
        EXPECT_TRUE(step.validCode);
        EXPECT_EQ(step.value, c.to) << c.from << " code " << c.code;
    }
    EXPECT_FALSE(stepDpiFactor(3, -2).validCode);
    EXPECT_EQ(stepDpiFactor(3, -2).value, 3);
}

// Negative values act as divisors: from 1 a coarse step down goes straight to -2, skipping -1 and
// 0, and nine steps either way reach the end at 10 or -10, where the tenth stays.
TEST(DimCoefficientSteps, CoarseLadderRunsFromDivideByTenToTimesTen)
{
    double c = 1;
    for (double expected : {2, 3, 4, 5, 6, 7, 8, 9, 10, 10})
        EXPECT_DOUBLE_EQ(c = stepDimCoefficient(c, 1, false).value, expected);
    c = 1;
    for (double expected : {-2, -3, -4, -5, -6, -7, -8, -9, -10, -10})
        EXPECT_DOUBLE_EQ(c = stepDimCoefficient(c, -1, false).value, expected);
    EXPECT_DOUBLE_EQ(stepDimCoefficient(-2, 1, false).value, 1); // /2 up is x1, never -1
    EXPECT_DOUBLE_EQ(stepDimCoefficient(-10, 1, false).value, -9);
}

// A value between whole numbers steps to its neighbours; from 0.5, the whole number below is the
// divisor -2.
TEST(DimCoefficientSteps, TenthsGoToTheWholeNumberBelowOrAbove)
{
    EXPECT_DOUBLE_EQ(stepDimCoefficient(1.5, -1, false).value, 1);
    EXPECT_DOUBLE_EQ(stepDimCoefficient(1.5, 1, false).value, 2);
    EXPECT_DOUBLE_EQ(stepDimCoefficient(0.5, -1, false).value, -2);
    EXPECT_DOUBLE_EQ(stepDimCoefficient(0.5, 1, false).value, 1);
}

// Fine steps change the value by 0.1; nine of them take 1 down to 0.1, and a tenth stays there,
// just as 10 is the top.
TEST(DimCoefficientSteps, FineStepsMoveByTenthsBetweenATenthAndTen)
{
    double c = 1;
    for (double expected : {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.1})
        EXPECT_DOUBLE_EQ(c = stepDimCoefficient(c, -1, true).value, expected);
    EXPECT_DOUBLE_EQ(stepDimCoefficient(9.9, 1, true).value, 10);
    EXPECT_DOUBLE_EQ(stepDimCoefficient(10, 1, true).value, 10);
    // the divisor half does not move by tenths
    EXPECT_DOUBLE_EQ(stepDimCoefficient(-2, 1, true).value, -2);
    EXPECT_DOUBLE_EQ(stepDimCoefficient(-2, -1, true).value, -2);
}

TEST(DimCoefficientSteps, AnotherCodeIsReported)
{
    // Code 5 is reported as invalid and the coefficient stays at 1.
    EXPECT_FALSE(stepDimCoefficient(1, 5, false).validCode);
    EXPECT_DOUBLE_EQ(stepDimCoefficient(1, 5, false).value, 1);
}

TEST(TypedScale, AcceptsFiveToThreeThousandPercentWithOrWithoutTheSign)
{
    struct Case {
        const char *text;
        std::optional<double> scale;
    };
    // Spaces are ignored and a trailing % or dot is allowed; the number is read as a percentage
    // and divided by 100, so "12.345%" keeps every digit as 0.12345, and 4 % and 3001 % fall
    // outside the accepted range.
    for (const Case c : {Case{"150", 1.5}, Case{"1 5 0 %", 1.5}, Case{"150%", 1.5}, Case{"12.345%", 0.12345},
                         Case{"5%", 0.05}, Case{"3000", 30.0}, Case{"150.", 1.5}, Case{"4%", std::nullopt},
                         Case{"3001%", std::nullopt}, Case{"abc", std::nullopt}, Case{"", std::nullopt},
                         Case{"%150", std::nullopt}, Case{"-150", std::nullopt}, Case{".", std::nullopt}}) {
        const auto scale = acceptedTypedScale(QString::fromUtf8(c.text), ladder);
        EXPECT_EQ(scale.has_value(), c.scale.has_value()) << c.text;
        // Values are compared only when both are present, because a mismatch in presence has
        // already failed on the line above.
        if (scale && c.scale) {
            EXPECT_DOUBLE_EQ(*scale, *c.scale) << c.text;
        }
    }
}

TEST(TypedScale, ReadsOnlyTheNumberAtTheStart)
{
    // A leading + sign and a decimal part are read; anything after the number is ignored, and text
    // that does not start with a number gives 0.
    EXPECT_DOUBLE_EQ(typedScaleNumber(QStringLiteral("80 percent")), 80);
    EXPECT_DOUBLE_EQ(typedScaleNumber(QStringLiteral("+25.5%x")), 25.5);
    EXPECT_DOUBLE_EQ(typedScaleNumber(QStringLiteral("x25")), 0);
    EXPECT_DOUBLE_EQ(typedScaleNumber(QStringLiteral("\u0665\u0660")), 0); // digits of another script
}
