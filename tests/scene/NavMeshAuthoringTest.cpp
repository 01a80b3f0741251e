/*
 * Tests the components with which a level's walkable outlines are drawn: a builder that lists
 * polygons, and polygons that turn their outline into a mesh. A polygon's Refresh moves its
 * position into the vertices, triangulates them facing up and gives one mesh to both filter and
 * collider; the builder's Refresh does this for its list after dropping destroyed entries. A
 * harness step is what pulls edited transforms back to their fixed values. Tests hold a Ref to a
 * mesh to see when the polygon destroys it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshCollider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "scene/NavMeshBuilder.h"
#include "scene/NavMeshPoly.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

class NavMeshAuthoring : public ::testing::Test {
protected:
    // Puts a polygon under the builder and enters it in the builder's list. The outline is set
    // after the component is added, so the mesh for it comes from a later Refresh, which the test
    // has to call.
    NavMeshPoly* AddPoly(const std::vector<Vector3>& outline, const Vector3& localPosition) {
        auto object = SceneObject::Create("Poly");
        object->transform().SetParent(&builderObject->transform(), false);
        object->transform().setLocalPosition(localPosition);
        auto* poly = object->AddComponent<NavMeshPoly>();
        poly->vertices = outline;
        builder->polys.emplace_back(poly);
        return poly;
    }

    KestroTest::EngineHarness harness{1.0 / 50.0};
    // Members are initialised in declaration order, so the object exists when the builder is added
    // to it. The builder then replaces the name given here.
    Ref<SceneObject> builderObject = SceneObject::Create("Level");
    NavMeshBuilder* builder = builderObject->AddComponent<NavMeshBuilder>();
};

TEST_F(NavMeshAuthoring, BuilderNamesTagsAndPinsItsObject) {
    EXPECT_EQ(builderObject->name(), "NavMeshBuilder");
    EXPECT_EQ(builderObject->tag(), "EditorOnly");
    EXPECT_FLOAT_EQ(builder->repeatDistance, 0.2f);
    EXPECT_FLOAT_EQ(builder->viewHeight, 0.01f);
    // The changed values last until the next step, when the builder sets position and scale back.
    builderObject->transform().setLocalPosition({3, 4, 5});
    builderObject->transform().setLocalScale({2, 2, 2});
    harness.Step();
    EXPECT_EQ(builderObject->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(builderObject->transform().localScale(), Vector3::one());
}

TEST_F(NavMeshAuthoring, PolygonComesWithItsPartsAndKeepsItsRendererOff) {
    // An empty outline is enough here, because the parts come with the component and not with
    // Refresh.
    NavMeshPoly* poly = AddPoly({}, {});
    ASSERT_TRUE(poly->meshFilter());
    ASSERT_TRUE(poly->meshCollider());
    ASSERT_TRUE(poly->meshRenderer());
    EXPECT_FALSE(poly->meshRenderer()->enabled());
    EXPECT_EQ(poly->navMeshBuilder(), builder);
    EXPECT_EQ(poly->color, Color(1, 0, 1, 0.5f));
    // With no builder above it a polygon reports null instead of making one.
    auto loose = SceneObject::Create("Loose");
    EXPECT_EQ(loose->AddComponent<NavMeshPoly>()->navMeshBuilder(), nullptr);

    poly->transform()->setLocalEulerAngles({0, 45, 0});
    poly->transform()->setLocalScale({3, 1, 3});
    harness.Step();
    EXPECT_TRUE(ApproxEqual(poly->transform()->localRotation().eulerAngles(), Vector3::zero(), 1e-4f));
    EXPECT_EQ(poly->transform()->localScale(), Vector3::one());
}

TEST_F(NavMeshAuthoring, RefreshMovesThePositionIntoTheOutlineAndFacesEveryTriangleUp) {
    // One outline of each winding, so the upward facing cannot come from the input order alone.
    const std::vector<std::vector<Vector3>> outlines = {
        {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}},             // clockwise from above
        {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {1, 0, 3}, {0, 0, 2}},  // counter-clockwise
    };
    for (const auto& outline : outlines) {
        NavMeshPoly* poly = AddPoly(outline, {10, 1, 20});
        poly->Refresh();
        EXPECT_EQ(poly->transform()->localPosition(), Vector3::zero());
        // The first vertex is {0, 0, 0} plus the position {10, 1, 20}. With the position then at
        // zero, the polygon keeps its place in the level.
        EXPECT_EQ(poly->vertices[0], Vector3(10, 1, 20));
        const Ref<Mesh> mesh = poly->meshFilter()->sharedMesh();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(poly->meshCollider()->sharedMesh(), mesh);
        // An outline of n corners gives n - 2 triangles: 6 indices for the square, 9 for the
        // five-cornered one.
        EXPECT_EQ(mesh->triangles().size(), (outline.size() - 2) * 3);
        for (size_t t = 0; t < mesh->triangles().size(); t += 3) {
            const auto& v = mesh->vertices();
            const auto& i = mesh->triangles();
            EXPECT_TRUE(NavMeshPoly::IsClockwise(v[i[t]], v[i[t + 1]], v[i[t + 2]])) << t;
        }
        for (const Vector3& n : mesh->normals()) EXPECT_GT(n.y, 0.99f);
    }
    // The same three points with the last two swapped, seen from above with x to the right and z
    // upwards.
    EXPECT_FALSE(NavMeshPoly::IsClockwise({0, 0, 0}, {1, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(NavMeshPoly::IsClockwise({0, 0, 0}, {0, 0, 1}, {1, 0, 0}));
}

TEST_F(NavMeshAuthoring, RefreshWithTwoVerticesDestroysTheOldMeshAndBuildsNone) {
    NavMeshPoly* poly = AddPoly({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {});
    poly->Refresh();
    const Ref<Mesh> old = poly->meshFilter()->sharedMesh();
    ASSERT_TRUE(old);
    // Two vertices enclose no area, so this Refresh has nothing to build but still has to clear
    // the earlier mesh.
    poly->vertices.resize(2);
    poly->Refresh();
    // The test still holds the Ref; it reads false because the mesh behind it has been destroyed.
    EXPECT_FALSE(old) << "destroyed at once";
    EXPECT_FALSE(poly->meshFilter()->sharedMesh());
    EXPECT_FALSE(poly->meshCollider()->sharedMesh());
}

TEST_F(NavMeshAuthoring, BuilderRefreshDropsGonePolygonsAndTheColliderIsHitByRays) {
    NavMeshPoly* kept = AddPoly({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}}, {});
    NavMeshPoly* gone = AddPoly({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {});
    // The builder still lists this polygon when it is destroyed, so its Refresh meets a dead
    // entry.
    DestroyImmediate(gone->sceneObject());
    builder->Refresh();
    ASSERT_EQ(builder->polys.size(), 1u);
    EXPECT_EQ(builder->polys[0].get(), kept);
    ASSERT_TRUE(kept->meshFilter()->sharedMesh());

    RaycastHit hit;
    // The ray falls from height 5 onto the middle of the 4 by 4 square, hence the distance of 5.
    // The second ray, at x 6, passes 2 units outside the edge.
    ASSERT_TRUE(Physics::Raycast({2, 5, 2}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_EQ(hit.collider, kept->meshCollider());
    EXPECT_FALSE(Physics::Raycast({6, 5, 2}, {0, -1, 0}, hit)) << "beside the polygon";

    // Taken before the destruction, since the polygon cannot be asked for its mesh afterwards.
    const Ref<Mesh> mesh = kept->meshFilter()->sharedMesh();
    DestroyImmediate(kept->sceneObject());
    EXPECT_FALSE(mesh) << "a polygon's destruction clears its mesh";
}

}  // namespace
