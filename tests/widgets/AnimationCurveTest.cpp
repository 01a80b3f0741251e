/*
 * Checks curve evaluation at given times against hand-computed values, then the shapes that could
 * break the interpolation: no keys, one key and two keys at the same time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

namespace {

using KestroEngine::AnimationCurve;
using KestroEngine::Keyframe;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    const AnimationCurve linear = AnimationCurve::Linear01();
    // Flat tangents give 3t² - 2t³, so at 0.25 the value is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    const AnimationCurve twoSegments({{2, 10, 0, 0}, {0, 0, 0, 0}, {1, 5, 0, 0}});  // sorted on creation
    struct Case {
        const AnimationCurve* curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {&linear, 0.25f, 0.25f},    {&linear, 0.9f, 0.9f},      {&linear, -1.0f, 0.0f},
        {&linear, 3.0f, 1.0f},      {&smooth, 0.25f, 0.15625f}, {&smooth, 0.5f, 0.5f},
        {&twoSegments, 0.5f, 2.5f}, {&twoSegments, 1.5f, 7.5f}, {&twoSegments, 1.0f, 5.0f},
        {&twoSegments, NAN, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-6f) << c.time;
}

TEST(AnimationCurveTest, DegenerateCurvesNeverDivideByZero) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.3f, 7, 1, 1}}).Evaluate(0.9f), 7.0f);
    // Two keys at one time: a step.
    AnimationCurve step({{0, 0, 0, 0}, {1, 1, 0, 0}});
    step.AddKey({1, 3, 0, 0});
    step.AddKey({2, 3, 0, 0});
    // At the shared time itself just a finite result is required, not which of the two values
    // wins.
    EXPECT_TRUE(std::isfinite(step.Evaluate(1.0f)));
    EXPECT_EQ(step.Evaluate(1.5f), 3.0f);
    // A key at an existing time is kept beside the old one, neither merged nor dropped.
    EXPECT_EQ(step.length(), 4);
}

}  // namespace
