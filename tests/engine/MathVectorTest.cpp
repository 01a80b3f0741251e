/*
 * Checks the vector types against values worked out by hand, from axis directions and products to
 * angles, projections, movement and conversions. Exact comparison is used where a result must be
 * returned untouched or is exactly representable, and ApproxEqual where rounding is allowed. Zero
 * vectors, steps longer than the way left and a zero time step have expected results of their own.
 * The damping test is the one that feeds its results back in, frame after frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {
namespace {

TEST(MathVector, AxesAreLeftHanded) {
    // The order of the operands matters: swapping them negates the result.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(-Vector3::forward(), Vector3::back());
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
}

TEST(MathVector, NormalizedIsZeroForTinyVectors) {
    // Below a small length the direction is mostly rounding noise, so zero is returned instead of
    // dividing by almost nothing.
    EXPECT_EQ(Vector3(0, 0, 1e-6f).normalized(), Vector3::zero());
    EXPECT_TRUE(ApproxEqual(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f)));
    Vector2 v{0, -5};
    v.Normalize();
    EXPECT_EQ(v, Vector2(0, -1));
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2.0f);
}

TEST(MathVector, AnglesInDegrees) {
    struct Case {
        Vector3 from, to;
        float angle, signedAboutUp;
    };
    // A turn from forward to right counts as positive about up. For opposite vectors the cross
    // product is zero and gives no sign, and the table expects +180. A zero vector has no
    // direction and yields 0, not NaN.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90, 90},     {Vector3::forward(), Vector3::left(), 90, -90},
        {Vector3::forward(), Vector3::back(), 180, 180},    {Vector3::forward(), {1, 0, 1}, 45, 45},
        {Vector3::forward(), Vector3::forward() * 7, 0, 0}, {Vector3::zero(), Vector3::right(), 0, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAboutUp, 1e-3f);
    }
    // In the plane, counterclockwise is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
}

TEST(MathVector, ProjectionsAndReflection) {
    const Vector3 v{3, 4, 5};
    // The length of the axis cancels out: the dot product 8 over the squared length 4 gives 2
    // times {0, 2, 0}.
    EXPECT_TRUE(ApproxEqual(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(ApproxEqual(Vector3::ProjectOnPlane(v, Vector3::up()), {3, 0, 5}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    // Takes away twice the part along the normal: that part is -1, so y goes from -1 to 1.
    EXPECT_TRUE(ApproxEqual(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(ApproxEqual(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}));
    // Shorter vectors come back exactly as they were, hence the strict comparison.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
}

TEST(MathVector, MoveTowardsAndLerpStopAtTheTarget) {
    EXPECT_TRUE(ApproxEqual(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    // About 1.41 remains and the step is 5, so the target itself is returned.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 1, 0}, 5), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 2, 2}, 2), Vector3(2, 2, 2));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 2, 2}, 2), Vector3(4, 4, 4));
    // Min and Max work on each component, so the result can be a mix of both inputs.
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(MathVector, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target{5, -2, 8};
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 3, -6};  // starts moving away on two axes
    float previousDistance = 1e9f;
    bool approaching = false;
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        const float distance = Vector3::Distance(position, target);
        if (approaching) {
            EXPECT_LE(distance, previousDistance + 1e-5f) << frame;
        }
        // Stays set from the first frame that gets closer. The distance may grow while the
        // starting velocity is being turned round, but not after that.
        approaching = approaching || distance < previousDistance;
        previousDistance = distance;
    }
    EXPECT_TRUE(ApproxEqual(position, target, 1e-3f));

    // At 80 units a second an undamped frame would cover 1.33 units, more than the whole way of 1,
    // so passing the target has to be prevented explicitly.
    Vector3 fast{0, 0, 80};  // rushing at the target
    Vector3 p = Vector3::zero();
    for (int frame = 0; frame < 60; ++frame) {
        p = Vector3::SmoothDamp(p, Vector3::forward(), fast, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(p.z, 1.0f) << frame;
    }

    // A copy, so that the untouched velocity remains for comparison. With no time elapsed, neither
    // the position nor the velocity may change.
    Vector3 still = velocity;
    EXPECT_EQ(Vector3::SmoothDamp(position, target, still, 0.25f, Mathf::Infinity, 0.0f), position);
    EXPECT_EQ(still, velocity);
}

TEST(MathVector, ConversionsAndIndexing) {
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
    // The missing w is filled with 0, just as a missing z is below.
    EXPECT_EQ(Vector4(Vector3(1, 2, 3)), Vector4(1, 2, 3, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    Vector3 v{1, 2, 3};
    // Indexing gives access to the component itself, so writing through it changes the vector.
    v[2] = 7;
    EXPECT_EQ(v[2], 7.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    // Equality is exact; tolerance is the business of ApproxEqual.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
}

}  // namespace
}  // namespace KestroEngine
