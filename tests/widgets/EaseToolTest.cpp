/*
 * Pins the easing functions to a table of reference values and then checks what the table can't
 * show: lookup by enum value, types out of range, progress beyond 0 to 1, and exact behaviour at
 * the ends. Each ease takes a start, an end and a progress value, and can be reached by name,
 * through a function pointer or through the dispatching call. The angle interpolation and the
 * punch oscillation are checked separately, as they are not in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "widgets/EaseTool.h"

namespace {

using EaseType = EaseTool::EaseType;

// One table row: an ease and its results for the fixed range used by the whole table.
struct EaseCase {
    EaseType type;
    std::array<float, 5> expected;  // at 0, 0.25, 0.5, 0.75 and 1
};

// From -3 to 5, computed by ease_reference.py from the textbook equations in double precision.
const EaseCase kReference[] = {
    {EaseType::easeInQuad, {-3.0f, -2.5f, -1.0f, 1.5f, 5.0f}},
    {EaseType::easeOutQuad, {-3.0f, 0.5f, 3.0f, 4.5f, 5.0f}},
    {EaseType::easeInOutQuad, {-3.0f, -2.0f, 1.0f, 4.0f, 5.0f}},
    {EaseType::easeInCubic, {-3.0f, -2.875f, -2.0f, 0.375f, 5.0f}},
    {EaseType::easeOutCubic, {-3.0f, 1.625f, 4.0f, 4.875f, 5.0f}},
    {EaseType::easeInOutCubic, {-3.0f, -2.5f, 1.0f, 4.5f, 5.0f}},
    {EaseType::easeInQuart, {-3.0f, -2.96875f, -2.5f, -0.46875f, 5.0f}},
    {EaseType::easeOutQuart, {-3.0f, 2.46875f, 4.5f, 4.96875f, 5.0f}},
    {EaseType::easeInOutQuart, {-3.0f, -2.75f, 1.0f, 4.75f, 5.0f}},
    {EaseType::easeInQuint, {-3.0f, -2.992188f, -2.75f, -1.101562f, 5.0f}},
    {EaseType::easeOutQuint, {-3.0f, 3.101562f, 4.75f, 4.992188f, 5.0f}},
    {EaseType::easeInOutQuint, {-3.0f, -2.875f, 1.0f, 4.875f, 5.0f}},
    {EaseType::easeInSine, {-3.0f, -2.391036f, -0.6568542f, 1.938533f, 5.0f}},
    {EaseType::easeOutSine, {-3.0f, 0.06146746f, 2.656854f, 4.391036f, 5.0f}},
    {EaseType::easeInOutSine, {-3.0f, -1.828427f, 1.0f, 3.828427f, 5.0f}},
    {EaseType::easeInExpo, {-2.992188f, -2.955806f, -2.75f, -1.585786f, 5.0f}},
    {EaseType::easeOutExpo, {-3.0f, 3.585786f, 4.75f, 4.955806f, 4.992188f}},
    {EaseType::easeInOutExpo, {-2.996094f, -2.875f, 1.0f, 4.875f, 4.996094f}},
    {EaseType::easeInCirc, {-3.0f, -2.745967f, -1.928203f, -0.2915026f, 5.0f}},
    {EaseType::easeOutCirc, {-3.0f, 2.291503f, 3.928203f, 4.745967f, 5.0f}},
    {EaseType::easeInOutCirc, {-3.0f, -2.464102f, 1.0f, 4.464102f, 5.0f}},
    {EaseType::linear, {-3.0f, -1.0f, 1.0f, 3.0f, 5.0f}},
    {EaseType::spring, {-3.0f, 2.306694f, 5.408126f, 4.890761f, 5.0f}},
    {EaseType::easeInBounce, {-3.0f, -2.78125f, -1.125f, 1.21875f, 5.0f}},
    {EaseType::easeOutBounce, {-3.0f, 0.78125f, 3.125f, 4.78125f, 5.0f}},
    {EaseType::easeInOutBounce, {-3.0f, -2.0625f, 1.0f, 4.0625f, 5.0f}},
    {EaseType::easeInBack, {-3.0f, -3.513092f, -3.70158f, -1.539278f, 5.0f}},
    {EaseType::easeOutBack, {-3.0f, 3.539278f, 5.70158f, 5.513093f, 5.0f}},
    {EaseType::easeInOutBack, {-3.0f, -3.797455f, 1.0f, 5.797455f, 5.0f}},
    {EaseType::easeInElastic, {-3.0f, -3.044194f, -3.125f, -2.292893f, 5.0f}},
    {EaseType::easeOutElastic, {-3.0f, 4.292893f, 5.125f, 5.044194f, 5.0f}},
    {EaseType::easeInOutElastic, {-3.0f, -3.0625f, 1.0f, 5.0625f, 5.0f}},
};

// The expected values hold for just this range, so changing either bound means recomputing every
// row.
constexpr float kStart = -3.0f;
constexpr float kEnd = 5.0f;
// Must stay in step with the columns of the table, since the same index reads both.
constexpr std::array<float, 5> kPoints = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

TEST(EaseToolTest, EveryEaseMatchesTheReferenceAtFivePoints) {
    // A new ease without a reference row fails here, before any values are compared.
    ASSERT_EQ(std::size(kReference), static_cast<size_t>(EaseTool::kEaseCount));
    int row = 0;
    for (const EaseCase& c : kReference) {
        // The table is in script order, so this also pins every enum value.
        const int index = static_cast<int>(c.type);
        EXPECT_EQ(index, row++);
        for (size_t i = 0; i < kPoints.size(); ++i) {
            const float expected = c.expected[i];
            // Relative tolerance with a floor: an expected 5 allows 1e-4, while anything of
            // magnitude 1 or less allows 2e-5, so values near zero don't demand an impossible
            // precision.
            const float tolerance = 2e-5f * std::max(1.0f, std::fabs(expected));
            EXPECT_NEAR(EaseTool::easeValue(c.type, kStart, kEnd, kPoints[i]), expected, tolerance)
                << "ease " << index << " at " << kPoints[i];
            // The named function and the dispatch are the same computation.
            EXPECT_EQ(EaseTool::Function(c.type)(kStart, kEnd, kPoints[i]),
                      EaseTool::easeValue(c.type, kStart, kEnd, kPoints[i]));
        }
    }
}

TEST(EaseToolTest, NamedFunctionsSitAtTheirEnumValues) {
    // Compares addresses rather than results, so two neighbouring eases swapped in the lookup
    // would show even where their curves agree.
    EXPECT_EQ(EaseTool::Function(EaseType::easeInQuad), &EaseTool::easeInQuad);
    EXPECT_EQ(EaseTool::Function(EaseType::linear), &EaseTool::linear);
    EXPECT_EQ(EaseTool::Function(EaseType::spring), &EaseTool::spring);
    EXPECT_EQ(EaseTool::Function(EaseType::easeOutBack), &EaseTool::easeOutBack);
    EXPECT_EQ(EaseTool::Function(EaseType::easeOutElastic), &EaseTool::easeOutElastic);
    EXPECT_EQ(EaseTool::Function(EaseType::easeInOutElastic), &EaseTool::easeInOutElastic);
}

TEST(EaseToolTest, TypesOutsideTheTableGiveZeroWhateverTheRange) {
    // The table's 32 rows take the values 0 to 31, so -1 and 32 are the nearest values outside on
    // either side. The range 7 to 9 does not contain 0, which rules out a result that merely fell
    // back to the start or the end. Function gives null for these, so a caller must check before
    // calling through it.
    for (int type : {-1, 32, 33, -2, -1000, 1 << 30, INT32_MIN}) {
        EXPECT_EQ(EaseTool::easeValue(static_cast<EaseType>(type), 7.0f, 9.0f, 0.5f), 0.0f) << type;
        EXPECT_EQ(EaseTool::Function(static_cast<EaseType>(type)), nullptr) << type;
    }
}

TEST(EaseToolTest, OnlyLinearAndSpringClampProgress) {
    EXPECT_EQ(EaseTool::linear(0, 1, 1.5f), EaseTool::linear(0, 1, 1.0f));
    EXPECT_EQ(EaseTool::spring(0, 1, 1.5f), EaseTool::spring(0, 1, 1.0f));
    EXPECT_EQ(EaseTool::linear(2, 4, -1.0f), 2.0f);
    // Unclamped eases simply continue their formula. The quadratic gives 2² = 4, its ease-out has
    // turned back to 0 by progress 2, and the cubic from 1 to 2 gives 1 + (-1)³ = 0.
    EXPECT_FLOAT_EQ(EaseTool::easeInQuad(0, 1, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(EaseTool::easeOutQuad(0, 1, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseTool::easeInCubic(1, 2, -1.0f), 0.0f);
}

TEST(EaseToolTest, ExposNeverQuiteReachTheirEnds) {
    // The exponential is 2^(10 * (t - 1)), which is 1/1024 at progress 0 rather than 0. A range of
    // 1024 turns that gap into exactly 1, and the ease-out stops short of its end by the same
    // amount. Code that needs the exact end value has to set it itself.
    EXPECT_FLOAT_EQ(EaseTool::easeInExpo(0, 1024, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseTool::easeOutExpo(0, 1024, 1.0f), 1023.0f);
}

TEST(EaseToolTest, ElasticsHitTheirEndsExactlyAndBacksOvershoot) {
    // Exact equality is intended: no rounding error from the sine and power terms may remain at
    // either end.
    for (EaseType t : {EaseType::easeInElastic, EaseType::easeOutElastic, EaseType::easeInOutElastic}) {
        EXPECT_EQ(EaseTool::easeValue(t, 2.0f, 7.0f, 0.0f), 2.0f);
        EXPECT_EQ(EaseTool::easeValue(t, 2.0f, 7.0f, 1.0f), 7.0f);
    }
    float peak = 0.0f, dip = 0.0f;
    // Samples 1001 points to find the extremes, which lie inside the interval. Both eases
    // overshoot by about a tenth of the range, and the tolerance of 0.005 covers the sampling as
    // well.
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, EaseTool::easeOutBack(0, 1, i / 1000.0f));
        dip = std::min(dip, EaseTool::easeInBack(0, 1, i / 1000.0f));
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_NEAR(dip, -0.1f, 0.005f);
}

TEST(EaseToolTest, ClerpTakesTheShortWayWithoutWrapping) {
    // From 350 to 10 the direct difference is -340, so the short way is +20 and halfway is 350 +
    // 10 = 360, not 0. The opposite direction goes 20 down from 10 and passes 0 halfway.
    EXPECT_FLOAT_EQ(EaseTool::clerp(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(EaseTool::clerp(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EaseTool::clerp(0, 90, 0.5f), 45.0f);
    // The end is 370 rather than the 10 that was asked for: the same direction, but not the same
    // number, so callers must not compare the result with their target.
    EXPECT_FLOAT_EQ(EaseTool::clerp(350, 10, 1.0f), 370.0f);
}

TEST(EaseToolTest, PunchRestsAtBothEndsAndSwingsBetween) {
    // Both ends must be exactly 0. The decaying sine alone would leave about 0.0008 at progress 1,
    // since 1 / 0.3 is not a whole number of periods.
    EXPECT_EQ(EaseTool::punch(1, 0), 0.0f);
    EXPECT_EQ(EaseTool::punch(1, 1), 0.0f);
    // 2^-2.5 * sin(0.25 * 2pi / 0.3)
    EXPECT_NEAR(EaseTool::punch(2, 0.25f), 2 * std::pow(2.0, -2.5) * std::sin(0.25 * 2 * M_PI / 0.3), 1e-5);
}

}  // namespace
