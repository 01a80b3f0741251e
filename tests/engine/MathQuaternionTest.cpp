/*
 * Fixes the conventions of the quaternion type by checking rotations against vectors whose images
 * are known: angles are in degrees, Euler turns run Z, X, Y, and reported angles lie between 0 and
 * 360. Whole rotations are compared by what they do to the axes, through SameRotation, since their
 * components may differ in sign. Conversions are then checked both ways, to Euler angles and back
 * and against a transform matrix. Inverse, look, interpolation and from-to rotations follow, with
 * their degenerate inputs. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace KestroEngine {
namespace {

::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    // Compare by their action on two axes; q and -q are the same rotation.
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
        if (!ApproxEqual(a * axis, b * axis, 1e-4f))
            return ::testing::AssertionFailure()
                   << "differ on (" << axis.x << "," << axis.y << "," << axis.z << ")";
    return ::testing::AssertionSuccess();
}

// The first three rows fix the sign of each single turn; the other three give the expected vector
// in one order only. For {90, 90, 0}, X takes up to forward and Y then takes forward to right.
// With Y first, up would stay put and end at forward.
TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{90, 90, 0}, Vector3::up(), Vector3::right()},       // X before Y
        {{0, 90, 90}, Vector3::right(), Vector3::up()},       // Z before Y
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // Z before X
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ApproxEqual(Quaternion::Euler(c.euler) * c.in, c.out, 1e-5f))
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
}

TEST(MathQuaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 expected;  // what eulerAngles reports
    };
    // Different triples can describe one rotation, so the table fixes which one is reported: x
    // stays within 90 degrees of level and everything is wrapped to positive. So -30 becomes 330,
    // 370 becomes 10, and an x of 120, past the pole, comes back as 60 with y and z both turned by
    // 180.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 370, -5}, {10, 10, 355}},
        {{0, 180, 0}, {0, 180, 0}},
        {{45, 135, 225}, {45, 135, 225}},
        {{89, 20, 30}, {89, 20, 30}},
        {{-89.5f, 200, 10}, {270.5f, 200, 10}},
        {{0, 0, 179.9f}, {0, 0, 179.9f}},
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        // The tolerance is wide because close to a pole, as at 89 or -89.5, a tiny change in the
        // quaternion moves y and z a lot.
        EXPECT_TRUE(ApproxEqual(e, c.expected, 2e-2f))
            << c.in.x << "," << c.in.y << "," << c.in.z << " gave " << e.x << "," << e.y << "," << e.z;
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
    }
}

// At x = 90 or -90, y and z turn about the same line, so the triple is ambiguous: {90, 30, 45} is
// the same rotation as {90, 345, 0}. Only the rotation is compared here, not the angles. The rows
// just off 90 probe the switch between the ordinary and the polar case.
TEST(MathQuaternion, EulerAnglesAtThePolesKeepTheRotation) {
    const Vector3 poles[] = {{90, 30, 0},        {90, 30, 45},       {-90, 10, 20},
                             {270, 200, 100},    {90, 0, 0},         {89.999f, 45, 10},
                             {89.99f, 300, 200}, {-89.999f, 10, 80}, {90.0001f, 45, 45}};
    for (const Vector3& in : poles) {
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << in.x << "," << in.y << "," << in.z;
        for (const float angle : {e.x, e.y, e.z}) {
            // The range is half open: a full turn has to be reported as 0, even when rounding
            // starts from a tiny negative angle.
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
}

TEST(MathQuaternion, RotatingAVectorMatchesTheTrsMatrix) {
    const Quaternion rotations[] = {Quaternion::identity(), Quaternion::Euler(30, 60, 90),
                                    Quaternion::AngleAxis(170, {1, 2, 3}), Quaternion::Euler(-90, 0, 45)};
    const Vector3 points[] = {{1, 0, 0}, {0, 2, -3}, {-1.5f, 4, 0.25f}};
    const Vector3 position{3, -1, 2};
    // Uneven and with a negative z, so a wrong order of scale and rotation, or a lost mirror,
    // shows up.
    const Vector3 scale{2, 0.5f, -1};
    for (const Quaternion& q : rotations) {
        const Matrix4x4 trs = Matrix4x4::TRS(position, q, scale);
        for (const Vector3& p : points) {
            // Scale acts first, then rotation, then translation. With the identity, {1, 0, 0}
            // scales to {2, 0, 0} and moves to {5, -1, 2}.
            EXPECT_TRUE(ApproxEqual(trs.MultiplyPoint3x4(p), position + q * Vector3::Scale(scale, p), 1e-4f));
            // Both must agree because the last row of such a matrix is 0, 0, 0, 1, which leaves
            // nothing to divide by.
            EXPECT_TRUE(ApproxEqual(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), 1e-4f));
            // Directions take scale and rotation but not the position.
            EXPECT_TRUE(ApproxEqual(trs.MultiplyVector(p), q * Vector3::Scale(scale, p), 1e-4f));
        }
        // Uses positive factors, since a mirrored matrix has no pure rotation to give back. The
        // uneven scale must be divided out first.
        EXPECT_TRUE(SameRotation(Matrix4x4::TRS(position, q, {2, 3, 4}).rotation(), q));
    }
}

TEST(MathQuaternion, InverseUndoes) {
    const Quaternion q = Quaternion::Euler(12, -70, 33);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(ApproxEqual(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-5f));
    // A zero quaternion has no inverse; the identity is expected instead of a division by zero.
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::identity());
}

TEST(MathQuaternion, LookRotationMapsForwardAndKeepsUpright) {
    // The last two directions are parallel to the default up, so they leave no sideways axis to
    // derive and the roll is free. For them only the direction and the right angle to up are
    // checked.
    const Vector3 directions[] = {{0, 0, 1},      {1, 0, 0}, {0, 0, -1}, {1, 1, 1},
                                  {-3, -0.5f, 2}, {0, 1, 0}, {0, -2, 0}};
    for (const Vector3& dir : directions) {
        const Quaternion q = Quaternion::LookRotation(dir);
        EXPECT_TRUE(ApproxEqual(q * Vector3::forward(), dir.normalized(), 1e-5f))
            << dir.x << "," << dir.y << "," << dir.z;
        const Vector3 up = q * Vector3::up();
        const Vector3 right = q * Vector3::right();
        EXPECT_NEAR(Vector3::Dot(up, dir.normalized()), 0.0f, 1e-5f);
        // Right stays horizontal when it can, and the roll never flips the head down.
        if (Vector3::Cross(Vector3::up(), dir).sqrMagnitude() > 1e-6f) {
            EXPECT_NEAR(right.y, 0.0f, 1e-5f);
            EXPECT_GT(up.y, 0.0f);
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Right is already perpendicular to forward, so the requested up must be met exactly rather
    // than just approached.
    const Quaternion tilted = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(ApproxEqual(tilted * Vector3::up(), Vector3::right(), 1e-5f));
}

TEST(MathQuaternion, SlerpEndpointsMidpointAndShortestArc) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Slerp clamps t, so 5 acts as 1, while SlerpUnclamped carries on past the end: t = 2 doubles
    // the 90 degree turn to 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 5), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
    // The same rotation as b with every sign flipped. Blending towards it without correcting the
    // sign would take the long way and give -135 degrees at the midpoint instead of 45.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Lerp matches Slerp here because t is one half; by symmetry both midpoints coincide.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));

    const Quaternion c = Quaternion::Euler(10, 20, 30);
    const Quaternion d = Quaternion::Euler(-40, 100, 5);
    const float total = Quaternion::Angle(c, d);
    // Turning at constant speed, a quarter of t covers a quarter of the angle.
    EXPECT_NEAR(Quaternion::Angle(c, Quaternion::Slerp(c, d, 0.25f)), total * 0.25f, 1e-2f);
    // With equal ends the sine in the slerp weights is zero, so this case must not divide by it.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(c, c, 0.3f), c), 0.0f, 1e-3f);
}

TEST(MathQuaternion, AnglesAndRotateTowards) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // A turn of 270 degrees is measured the short way, as 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), to, 30);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
    // The step of 200 exceeds the 90 degrees left, so it ends on the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), to, 200), to));

    float angle;
    Vector3 axis;
    // The axis has length 2; it must be normalized on the way in, or the angle and the axis read
    // back would be off.
    Quaternion::AngleAxis(60, {0, 0, -2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    EXPECT_TRUE(ApproxEqual(axis, Vector3::back(), 1e-5f));
}

TEST(MathQuaternion, FromToRotationIncludingOpposites) {
    // Opposite directions have a zero cross product, so a perpendicular axis has to be chosen. The
    // lengths differ on purpose: only directions count, and {0, 0, 1} to {0, 0, 5} needs no turn
    // at all.
    const std::pair<Vector3, Vector3> cases[] = {{{1, 0, 0}, {0, 1, 0}},     {{0, 0, 1}, {0, 0, -1}},
                                                 {{1, 0, 0}, {-2, 0, 0}},    {{0, 1, 0}, {0, -1, 0}},
                                                 {{1, 2, 3}, {-3, 1, 0.5f}}, {{0, 0, 1}, {0, 0, 5}}};
    for (const auto& [from, to] : cases) {
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(ApproxEqual(q * from.normalized(), to.normalized(), 1e-5f));
        // A result that is not of unit length would scale what it rotates.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace KestroEngine
