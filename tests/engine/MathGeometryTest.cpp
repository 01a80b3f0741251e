/*
 * Checks rectangles, boxes, rays and planes against results worked out by hand, mostly at their
 * borders. The types treat these differently: a Rect leaves out its max edges and needs shared
 * area to overlap, while for Bounds a touching face is enough. Rays are normalised when built, so
 * the distances in the box and plane tests are in world units.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace KestroEngine {
namespace {

TEST(MathRect, ContainsIncludesMinEdgesOnly) {
    const Rect r{1, 2, 4, 3};  // x 1..5, y 2..5
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{1, 2}, true},      {{3, 3}, true},         {{5, 3}, false}, {{3, 5}, false},
                          {{0.99f, 3}, false}, {{4.99f, 4.99f}, true}, {{3, 1}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
        // The Vector3 form ignores z.
        EXPECT_EQ(r.Contains(Vector3(c.p.x, c.p.y, 99)), c.inside);
    }
    // Negative sizes run backwards from the position, here over x 1..5 and y 2..5. Such a rect
    // contains nothing unless the caller allows inverted ones.
    const Rect inverted{5, 5, -4, -3};
    EXPECT_FALSE(inverted.Contains(Vector2{3, 3}));
    EXPECT_TRUE(inverted.Contains(Vector2{3, 3}, true));
}

TEST(MathRect, EdgeSettersKeepTheOppositeEdge) {
    Rect r{1, 2, 4, 3};
    // The right edge stays at 5, so the width grows from 4 to 5. Setting a min edge changes both
    // position and size.
    r.setXMin(0);
    EXPECT_EQ(r, Rect(0, 2, 5, 3));
    r.setYMax(10);
    EXPECT_EQ(r, Rect(0, 2, 5, 8));
    r.setYMin(4);
    r.setXMax(2);
    EXPECT_EQ(r, Rect::MinMaxRect(0, 4, 2, 10));
    EXPECT_EQ(r.center(), Vector2(1, 7));
    EXPECT_EQ(r.size(), Vector2(2, 6));
    EXPECT_EQ(r.min(), Vector2(0, 4));
    EXPECT_EQ(r.max(), Vector2(2, 10));
    EXPECT_EQ(r.position(), Vector2(0, 4));
}

TEST(MathRect, OverlapsNeedsSharedArea) {
    const Rect a{0, 0, 2, 2};
    EXPECT_TRUE(a.Overlaps({1, 1, 2, 2}));
    EXPECT_FALSE(a.Overlaps({2, 0, 2, 2}));  // touching edges only
    EXPECT_FALSE(a.Overlaps({0, 3, 1, 1}));
    EXPECT_TRUE(a.Overlaps({0.5f, 0.5f, 0.5f, 0.5f}));
    // This covers 1..3 on both axes, which counts only when inverted rects are allowed.
    EXPECT_FALSE(a.Overlaps({3, 3, -2, -2}));
    EXPECT_TRUE(a.Overlaps({3, 3, -2, -2}, true));
}

TEST(MathBounds, MinMaxContainsAndEncapsulate) {
    // Built from a centre and a full size; the extents are half of that size.
    Bounds b{{1, 1, 1}, {2, 4, 6}};
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, -1, -2));
    EXPECT_EQ(b.max(), Vector3(2, 3, 4));
    EXPECT_TRUE(b.Contains({2, 3, 4}));  // faces count
    EXPECT_FALSE(b.Contains({2.01f, 0, 0}));

    // Only x lies outside the box, so only its max moves, from 2 to 5.
    b.Encapsulate(Vector3{5, 0, 0});
    EXPECT_EQ(b.min(), Vector3(0, -1, -2));
    EXPECT_EQ(b.max(), Vector3(5, 3, 4));
    // This box spans -1..1, 9..11 and -1..1, so it lowers the min x to -1 and lifts the max y to
    // 11.
    b.Encapsulate(Bounds{{0, 10, 0}, {2, 2, 2}});
    EXPECT_EQ(b.min(), Vector3(-1, -1, -2));
    EXPECT_EQ(b.max(), Vector3(5, 11, 4));

    b.SetMinMax({0, 0, 0}, {2, 2, 2});
    // The amount is added to the full size, not to each side: 2 + 2 = 4 around the same centre, so
    // the box spans -1..3.
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(4, 4, 4));
    EXPECT_EQ(b.center, Vector3(1, 1, 1));
    EXPECT_EQ(b.ClosestPoint({10, 1, -10}), Vector3(3, 1, -1));
    // A point inside is its own closest point.
    EXPECT_EQ(b.ClosestPoint({0.5f, 0.5f, 0.5f}), Vector3(0.5f, 0.5f, 0.5f));
}

TEST(MathBounds, Intersects) {
    const Bounds a{{0, 0, 0}, {2, 2, 2}};
    EXPECT_TRUE(a.Intersects({{1.5f, 0, 0}, {1, 1, 1}}));
    EXPECT_TRUE(a.Intersects({{2, 0, 0}, {2, 2, 2}}));  // touching faces
    EXPECT_FALSE(a.Intersects({{0, 3, 0}, {1, 1, 1}}));
    // A box wholly inside the other intersects it, though no faces cross.
    EXPECT_TRUE(a.Intersects({{0, 0, 0}, {0.1f, 0.1f, 0.1f}}));
}

TEST(MathBounds, IntersectRayTable) {
    const Bounds box{{0, 0, 0}, {2, 2, 2}};
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // The diagonal ray goes from (-5, -5) to the edge at (-1, -1), 4 along each axis and so 4·√2
    // in length.
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 1}, true, 4},                 // straight on
        {{0, 0, 5}, {0, 0, -1}, true, 4},                 // from the other side
        {{-5, -5, 0}, {1, 1, 0}, true, 4 * 1.41421356f},  // diagonal into the edge
        {{0, 0, 0}, {1, 0, 0}, true, 0},                  // starts inside
        {{0, 0, -5}, {0, 0, -1}, false, 0},               // pointing away
        {{0, 2, -5}, {0, 0, 1}, false, 0},                // parallel, outside the slab
        {{0, 1, -5}, {0, 0, 1}, true, 4},                 // grazing the top face
        {{3, 0, -5}, {0, 0.1f, 1}, false, 0},             // passes beside
    };
    for (const Case& c : cases) {
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(Ray{c.origin, c.direction}, distance), c.hit)
            << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        // The distance is compared for hits only; a miss promises nothing about it here.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST(MathRay, DirectionIsNormalised) {
    const Ray ray{{1, 0, 0}, {0, 0, 10}};
    EXPECT_EQ(ray.direction, Vector3::forward());
    // Three units along the unit direction, not three times the 10 that was passed in.
    EXPECT_EQ(ray.GetPoint(3), Vector3(1, 0, 3));
}

TEST(MathPlane, DistanceSideAndRaycast) {
    // The normal comes first and is normalised; the second argument is a point on the plane.
    const Plane ground{Vector3{0, 2, 0}, Vector3{0, 1, 0}};  // y = 1
    EXPECT_EQ(ground.normal, Vector3::up());
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 5}), 3.0f);
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    EXPECT_FALSE(ground.GetSide({0, 0, 0}));
    EXPECT_TRUE(ApproxEqual(ground.ClosestPointOnPlane({3, 7, 3}), {3, 1, 3}));

    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_TRUE(ground.Raycast(Ray{{0, -1, 0}, {0, 1, 0}}, enter));  // from below
    EXPECT_FLOAT_EQ(enter, 2.0f);
    EXPECT_FALSE(ground.Raycast(Ray{{0, 5, 0}, {0, 1, 0}}, enter));  // plane behind
    // The call returned false yet wrote the signed distance to the plane behind the ray, so
    // callers must test the result before using the distance.
    EXPECT_FLOAT_EQ(enter, -4.0f);
    EXPECT_FALSE(ground.Raycast(Ray{{0, 5, 0}, {1, 0, 0}}, enter));  // parallel
    EXPECT_EQ(enter, 0.0f);

    // The order of the points sets the side the normal faces: (0, 0, 1) × (1, 0, 0) gives up, and
    // swapping the last two would give down.
    const Plane fromPoints{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    EXPECT_TRUE(ApproxEqual(fromPoints.normal, Vector3::up()));
}

}  // namespace
}  // namespace KestroEngine
