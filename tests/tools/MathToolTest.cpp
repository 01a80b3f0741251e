#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/EngineHarness.h"
#include "tools/MathTool.h"

namespace {

using KestroEngine::Vector2;
using KestroEngine::Vector3;

TEST(MathTool, DecimalDigits) {
    const struct {
        int value, index, digit;
    } cases[] = {
        {1234, 0, 4},   {1234, 2, 2},       {1234, 3, 1}, {1234, 4, 0}, {1256, 2, 2},
        {-1234, 1, -3}, {2147483647, 9, 2}, {5, -1, 0},   {5, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathTool::GetDecimalBitValue(c.value, c.index), c.digit) << c.value << "@" << c.index;
}

TEST(MathTool, LowestSetBit) {
    EXPECT_EQ(MathTool::GetBinaryBitIndex(12), 2);
    EXPECT_EQ(MathTool::GetBinaryBitIndex(1), 0);
    EXPECT_EQ(MathTool::GetBinaryBitIndex(0), -1);
    EXPECT_EQ(MathTool::GetBinaryBitIndex(INT32_MIN), 31);
}

TEST(MathTool, OffsetFromYawPitchAndDistance) {
    const struct {
        float yaw, pitch, dis;
        Vector3 expected;
    } cases[] = {
        {0, 0, 10, {0, 0, 10}},
        {90, 0, 10, {10, 0, 0}},
        {0, 90, 10, {0, 10, 0}},
        {180, 0, 2, {0, 0, -2}},
    };
    for (const auto& c : cases) {
        const Vector3 v = MathTool::BuildPosByYawPitchDis(c.yaw, c.pitch, c.dis);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
    }
}

TEST(MathTool, SegmentIntersection) {
    const struct {
        Vector2 a, b, c, d;
        bool expected;
    } cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},    // crossing
        {{0, 0}, {1, 1}, {1, 1}, {2, 0}, true},    // touching at an end
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true},    // collinear overlap
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false},   // collinear apart
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false},   // parallel
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false},  // would cross past the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathTool::SegmentIntersect2D(c.a, c.b, c.c, c.d), c.expected);
        EXPECT_EQ(MathTool::SegmentIntersect2D(c.c, c.d, c.a, c.b), c.expected);
    }
}

TEST(MathTool, SmoothDampRunsOnUnscaledTimeAndNeverOvershoots) {
    KestroTest::EngineHarness harness(0.1);
    KestroEngine::Time::setTimeScale(0.0f);  // paused game: the camera still settles
    harness.Step(2);                         // the first frame has no time behind it
    ASSERT_GT(KestroEngine::Time::unscaledDeltaTime(), 0.0f);

    float value = 0.0f, velocity = 0.0f;
    float angle = 350.0f, angleVelocity = 0.0f;
    Vector3 position, positionVelocity;
    for (int frame = 0; frame < 60; ++frame) {
        const float previous = value;
        value = MathTool::SafeSmoothDamp(value, 10.0f, velocity, 0.5f);
        angle = MathTool::SafeSmoothDampAngle(angle, 10.0f, angleVelocity, 0.5f);
        position = MathTool::SafeSmoothDampVec3(position, Vector3(1, -2, 3), positionVelocity, 0.5f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 10.0f);
        EXPECT_LE(angle, 370.0f);  // the short way: up through 360, not down through 180
        EXPECT_GE(angle, 350.0f);
        harness.Step();
    }
    EXPECT_NEAR(value, 10.0f, 1e-2f);
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
    EXPECT_NEAR(position.x, 1.0f, 1e-2f);
    EXPECT_NEAR(position.y, -2.0f, 1e-2f);
    EXPECT_NEAR(position.z, 3.0f, 1e-2f);
}

}  // namespace
