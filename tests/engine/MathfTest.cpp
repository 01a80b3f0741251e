/*
 * Checks the scalar helpers, largely with tables of inputs and expected results: rounding, angles,
 * repeating ranges, interpolation, damping and powers of two. Many rows sit at the edges, such as
 * halves, half turns, empty ranges and values no int can hold. The damping tests run a loop
 * instead, because value and velocity are carried from one call to the next. There the limits are
 * checked on every frame, not just at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace KestroEngine {
namespace {

TEST(MathfRounding, HalvesGoToEven) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour, so 0.5 and 2.5 round down while 1.5 and 3.5 round up. Values
    // beyond the int range must stop at its limits, since converting them directly is undefined.
    const Case cases[] = {{0.5f, 0},
                          {1.5f, 2},
                          {2.5f, 2},
                          {3.5f, 4},
                          {-0.5f, 0},
                          {-1.5f, -2},
                          {-2.5f, -2},
                          {0.49f, 0},
                          {0.51f, 1},
                          {-0.51f, -1},
                          {2.0f, 2},
                          {-7.0f, -7},
                          {1e10f, std::numeric_limits<int>::max()},
                          {-1e10f, std::numeric_limits<int>::min()}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        // The float version has no such limits, so the two huge inputs are expected back
        // unchanged. For -0.5 a negative zero also passes, as it equals 0.
        EXPECT_EQ(Mathf::Round(c.in), std::abs(c.in) < 1e9f ? static_cast<float>(c.out) : c.in) << c.in;
    }
    // NaN has no integer value; 0 is the agreed result.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(MathfAngles, DeltaAngleTable) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and up to 180 inclusive, so a half turn is +180 from either side.
    // From 1080 to 90 the difference is -990, and three full turns added make it 90.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180}, {0, -180, 180},
                          {0, 540, 180},  {1080, 90, 90}, {-45, 45, 90}, {90, 90, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(MathfAngles, LerpAndMoveTakeTheShortWayRound) {
    // The result is not wrapped: 350 plus half of the 20 degrees to go is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2.0f), -10.0f, 1e-4f);  // t clamped
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // Only 20 degrees remain, less than the step, so the target is returned as it was passed in:
    // 10, not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(MathfRepeat, RepeatAndPingPongTables) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps upwards for negative input, so -1 becomes 2. PingPong runs up and back over
    // twice the length: 4 is one past the turn at 3 and gives 2, and -1 counts as 5 within the
    // cycle of 6, which gives 1.
    const Case cases[] = {{0, 3, 0, 0}, {1, 3, 1, 1},          {3, 3, 0, 3},  {4, 3, 1, 2},
                          {6, 3, 0, 0}, {7.5f, 3, 1.5f, 1.5f}, {-1, 3, 2, 1}, {-4, 3, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
    // A tiny negative value must not wrap to exactly 'length'.
    EXPECT_LT(Mathf::Repeat(-1e-9f, 360.0f), 360.0f);
    // A length of zero leaves nothing to divide by; 0 is expected instead of NaN.
    EXPECT_EQ(Mathf::Repeat(5, 0), 0.0f);
    EXPECT_EQ(Mathf::PingPong(5, 0), 0.0f);
}

TEST(MathfInterpolation, ClampedLerpsAndEmptyRanges) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    // An empty range would divide zero by zero; the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
    // Zero counts as positive, so the result can be used as a factor without wiping out the other
    // value.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    // The smallest int has no positive counterpart, so the result stops at the largest one.
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
    // The sum rounds to the next float above 1, a difference of a single step.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfSmoothDamp, ConvergesWithoutOvershootOnAFixedStep) {
    const float dt = 1.0f / 60.0f;
    for (const float target : {10.0f, -10.0f}) {
        float value = 0.0f;
        float velocity = 0.0f;
        float previous = value;
        for (int frame = 0; frame < 240; ++frame) {
            value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, dt);
            // Moves monotonically towards the target and never passes it.
            EXPECT_GE((value - previous) * target, 0.0f) << frame;
            // Dividing by the target makes one check serve both signs: above 1 means it was
            // passed.
            EXPECT_LE(value / target, 1.0f) << frame;
            previous = value;
        }
        // 240 frames are 4 seconds, over 13 times the smoothing time.
        EXPECT_NEAR(value, target, 1e-3f);
    }
}

TEST(MathfSmoothDamp, AFastApproachStopsAtTheTarget) {
    // The second step is longer than the smoothing time itself, the case where a single update
    // could leap past the target.
    for (const float dt : {1.0f / 60.0f, 0.5f}) {
        float value = 0.0f;
        float velocity = 50.0f;
        for (int frame = 0; frame < 60; ++frame) {
            value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.3f, Mathf::Infinity, dt);
            EXPECT_LE(value, 1.0f) << dt << " " << frame;
        }
        // Exact on purpose: damping alone would only come near, so the value must be set to the
        // target and the velocity cleared.
        EXPECT_EQ(value, 1.0f);
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheStep) {
    float value = 0.0f;
    float velocity = 0.0f;
    const float dt = 0.02f;
    for (int frame = 0; frame < 50; ++frame) {
        const float before = value;
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, dt);
        // At most 2 units a second over 0.02 seconds makes 0.04 a frame, with one percent allowed
        // for rounding.
        EXPECT_LE(value - before, 2.0f * dt * 1.01f) << frame;
    }
    // Without this the test would also pass if nothing moved.
    EXPECT_GT(value, 0.0f);
}

TEST(MathfSmoothDamp, DegenerateTimesStayFinite) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);

    velocity = 0.0f;
    // A smoothing time of zero must not cause a division by zero; the value practically jumps to
    // the target.
    const float snapped = Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.0f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(snapped, 5.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));
    // The call above may have changed the velocity, which is passed by reference, so it is reset.
    velocity = 0.0f;
    EXPECT_TRUE(std::isfinite(Mathf::SmoothDamp(1.0f, 5.0f, velocity, -1.0f, Mathf::Infinity, 0.02f)));
}

TEST(MathfSmoothDamp, AngleCrossesZeroTheShortWay) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const float before = angle;
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // This can hold across 360 only because the angle is not wrapped between frames.
        EXPECT_GE(angle, before) << frame;
    }
    // The target 10 is reached as 370, one full turn further on.
    EXPECT_NEAR(angle, 370.0f, 1e-3f);
}

TEST(MathfPowerOfTwo, Tables) {
    struct Case {
        int in;
        bool isPow;
        int next, closest;
    };
    // Zero and negative inputs give 0. Ties go up: 6 lies midway between 4 and 8 and gives 8,
    // while 5 is nearer to 4. Above 2 to the power 30 the next power does not fit an int, so 0 is
    // returned, though the closest one still exists.
    const Case cases[] = {{0, false, 0, 0},          {1, true, 1, 1},
                          {2, true, 2, 2},           {3, false, 4, 4},
                          {5, false, 8, 4},          {6, false, 8, 8},
                          {1023, false, 1024, 1024}, {1024, true, 1024, 1024},
                          {-4, false, 0, 0},         {(1 << 30) + 1, false, 0, 1 << 30}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow) << c.in;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
    }
}

}  // namespace
}  // namespace KestroEngine
