/*
 * Checks the 4x4 matrix: inverses, element layout, order of products, projections and LookAt.
 * Points are column vectors, so the right-hand matrix of a product acts first, and elements are
 * indexed by column. Most float results are compared within a tolerance, wider where a projection
 * with a far plane of 1000 loses precision.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

namespace KestroEngine {
namespace {

TEST(MathMatrix, InverseOfTrsTimesTrsIsIdentity) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    // The rows mix uneven scales, a mirrored axis and a pitch of -90 degrees, and none has a zero
    // scale, which could not be inverted.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                          {{1, 2, 3}, {30, 60, 90}, {2, 2, 2}},
                          {{-5, 0.5f, 100}, {-90, 10, 0}, {0.1f, 3, -2}},
                          {{7, -7, 7}, {45, 135, 225}, {1, 0.25f, 4}}};
    for (const Case& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        EXPECT_TRUE(ApproxEqual(m.inverse() * m, Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(ApproxEqual(m * m.inverse(), Matrix4x4::identity(), 1e-4f));
        // A rotation has determinant 1, so only the scale remains: 0.1 · 3 · -2 = -0.6 in the
        // third row.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    }
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    EXPECT_TRUE(ApproxEqual(projection.inverse() * projection, Matrix4x4::identity(), 1e-3f));
}

TEST(MathMatrix, SingularInverseIsZero) {
    // Flattening y makes the determinant 0; the inverse is then the zero matrix, not an error.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::zero().determinant(), 0.0f);
}

TEST(MathMatrix, LayoutRowsColumnsAndTranspose) {
    Matrix4x4 m;
    m.SetColumn(3, {1, 2, 3, 1});
    // Row 0 and column 3 share m03, so this later call replaces its 1 with 8.
    m.SetRow(0, {5, 6, 7, 8});
    EXPECT_EQ(m.m03, 8.0f);
    EXPECT_EQ(m.m13, 2.0f);
    EXPECT_EQ(m[13], 2.0f);  // column-major index col*4+row
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m.GetRow(0), Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.GetColumn(3), Vector4(8, 2, 3, 1));
    EXPECT_EQ(m.transpose().GetRow(3), m.GetColumn(3));
    EXPECT_EQ(Matrix4x4::Translate({1, 2, 3}).GetPosition(), Vector3(1, 2, 3));
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_THROW(m(0, 4), std::out_of_range);
}

TEST(MathMatrix, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 t = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 s = Matrix4x4::Scale({2, 2, 2});
    // Scaling first gives 1 · 2 + 10 = 12; the other way round gives (1 + 10) · 2 = 22.
    EXPECT_TRUE(ApproxEqual((t * s).MultiplyPoint({1, 1, 1}), {12, 2, 2}));
    EXPECT_TRUE(ApproxEqual((s * t).MultiplyPoint({1, 1, 1}), {22, 2, 2}));
    // Vectors are directions, so the translation does not touch them.
    EXPECT_TRUE(ApproxEqual(t.MultiplyVector({1, 1, 1}), {1, 1, 1}));
}

TEST(MathMatrix, PerspectiveAndOrthoMapTheFrustumToClipSpace) {
    // Camera space looks down -Z: near plane to depth -1, far plane to +1.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_TRUE(ApproxEqual(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-5f));
    EXPECT_TRUE(ApproxEqual(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f));
    // At 90 degrees the view is 1 high on each side at distance 1, and the aspect of 2 makes it 2
    // wide, so this point is a corner of the near plane.
    EXPECT_TRUE(ApproxEqual(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}, 1e-5f));

    // Near and far are given as positive distances, while the points in front of the camera have
    // negative z.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    EXPECT_TRUE(ApproxEqual(o.MultiplyPoint({4, -2, -0.5f}), {1, -1, -1}, 1e-5f));
    EXPECT_TRUE(ApproxEqual(o.MultiplyPoint({-4, 2, -10}), {-1, 1, 1}, 1e-5f));
}

TEST(MathMatrix, LookAtPlacesTheObjectFacingTheTarget) {
    const Vector3 from{1, 2, 3};
    const Vector3 to{4, 2, 7};
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    EXPECT_TRUE(ApproxEqual(m.MultiplyPoint3x4(Vector3::zero()), from));
    // The offset (3, 0, 4) is 5 long, so 5 along local +Z lands on the target. Objects face +Z,
    // unlike the camera space above.
    EXPECT_TRUE(ApproxEqual(m.MultiplyPoint3x4({0, 0, 5}), to, 1e-5f));
    // Up is kept because the line to the target is level.
    EXPECT_TRUE(ApproxEqual(m.MultiplyVector(Vector3::up()), Vector3::up(), 1e-5f));
}

}  // namespace
}  // namespace KestroEngine
