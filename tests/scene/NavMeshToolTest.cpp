/*
 * Tests the static navigation helpers: paths, stepped raycasts, area checks, random positions and
 * roam routes. They work on the active mesh and leave their points in two shared buffers, 64 path
 * corners and 8 roam points, which callers read by index up to the returned count. A calculation
 * that fails returns 0 and leaves its buffer as it was, so the count has to be checked before the
 * points are read. The fixture activates the suite's mesh and seeds the random generator before
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshBake.h"
#include "engine/scene/NavMeshSoup.h"
#include "scene/NavMeshTool.h"
#include "tests/scene/NavTestMesh.h"

using namespace KestroEngine;
using namespace NavTest;

namespace {

bool Near(const Vector3& a, const Vector3& b, float eps) {
    return ApproxEqual(a, b, eps);
}

// The test level as the scene's active mesh, and the shared random generator seeded.
class NavMeshToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_level = BakedLevel(); }
    static void TearDownTestSuite() { s_level = nullptr; }
    // The mesh is activated for each test and not once for the suite, because tests may clear or
    // replace the active one.
    void SetUp() override {
        NavMesh::SetActive(s_level);
        Random::InitState(20240601);
    }
    void TearDown() override { NavMesh::ResetActive(); }

    // Copies the corners out, since the next successful calculation overwrites the buffer.
    static std::vector<Vector3> Corners(int count) {
        std::vector<Vector3> out;
        for (int i = 0; i < count; ++i) out.push_back(NavMeshTool::GetCorner(i));
        return out;
    }
    // Asks for mesh within 0.05 of the point, so a place just beside an edge passes and one
    // further off does not.
    static bool OnMesh(const Vector3& p, int mask = NavMesh::kAllAreas) {
        NavMeshHit hit;
        return NavMesh::active()->SamplePosition(p, hit, 0.05f, mask);
    }

    static inline Ref<NavMesh> s_level;
};

TEST(NavMeshToolConstants, AreaMasks) {
    EXPECT_EQ(NavMeshTool::areaWalkableGround, 1);
    EXPECT_EQ(NavMeshTool::areaNotWalkable, 2);
    EXPECT_EQ(NavMeshTool::areaJump, 4);
    EXPECT_EQ(NavMeshTool::areaFly, 8);
    EXPECT_EQ(NavMeshTool::areaWalkableWater, 16);
    // Ground 1 and water 16 together.
    EXPECT_EQ(NavMeshTool::areaWalkable, 17);
}

TEST_F(NavMeshToolTest, PathCornersStayInTheSharedBufferUntilTheNextSuccess) {
    const int count = NavMeshTool::CalculatePathByPoint({2, 0, 8}, kRoomB, NavMeshTool::areaWalkable);
    ASSERT_GE(count, 3);
    const std::vector<Vector3> corners = Corners(count);
    EXPECT_TRUE(Near(corners.front(), {2, 0, 8}, 0.1f));
    EXPECT_TRUE(Near(corners.back(), kRoomB, 0.1f));

    // The first call fails on a target off the mesh, the second on a mask that admits no area;
    // neither may touch the stored corners.
    EXPECT_EQ(NavMeshTool::CalculatePathByPoint({2, 0, 8}, {90, 0, 90}, NavMeshTool::areaWalkable), 0);
    EXPECT_EQ(NavMeshTool::CalculatePathByPoint({2, 0, 8}, kRoomB, 0), 0);
    EXPECT_EQ(Corners(count), corners) << "failures leave the corners";

    // A straight walk inside one room, so its second corner is already the end. This shows that a
    // success does replace the buffer.
    NavMeshTool::CalculatePathByPoint({2, 0, 8}, {8, 0, 8}, NavMeshTool::areaWalkable);
    EXPECT_TRUE(Near(NavMeshTool::GetCorner(1), {8, 0, 8}, 0.1f));
    // The limit is the buffer's size, not the length of the last path: 63 can be read although the
    // path just stored is far shorter.
    EXPECT_THROW(NavMeshTool::GetCorner(64), std::out_of_range);
    EXPECT_THROW(NavMeshTool::GetCorner(-1), std::out_of_range);
    EXPECT_NO_THROW(NavMeshTool::GetCorner(63));
}

TEST_F(NavMeshToolTest, CachingCopiesAtMostTheBufferSize) {
    NavMeshPath path;
    std::vector<Vector3> many;
    // Of the 70 corners, 0 to 63 fit and the last six are dropped, so slot 63 holds {63, 0, 0}.
    for (int i = 0; i < 70; ++i) many.push_back({static_cast<float>(i), 0, 0});
    path.Assign(NavMeshPathStatus::PathComplete, many);
    EXPECT_EQ(NavMeshTool::CachePathCorners(path), 64);
    EXPECT_EQ(NavMeshTool::GetCorner(63), Vector3(63, 0, 0));
}

TEST_F(NavMeshToolTest, WithoutAMeshEveryQueryFindsNothing) {
    // Fills the buffer while there is still a mesh, so the later check has a corner to compare
    // with.
    NavMeshTool::CalculatePathByPoint({2, 0, 8}, {8, 0, 8}, NavMeshTool::areaWalkable);
    const Vector3 kept = NavMeshTool::GetCorner(1);
    NavMesh::ResetActive();
    EXPECT_EQ(NavMeshTool::CalculatePathByPoint({2, 0, 8}, kRoomB, -1), 0);
    EXPECT_EQ(NavMeshTool::CalculatePath(nullptr, kRoomB), 0);
    EXPECT_EQ(NavMeshTool::GetCorner(1), kept);
    EXPECT_FALSE(NavMeshTool::Raycast({5, 5, 5}, {5, -5, 5}, -1, 1).hit);
    EXPECT_EQ(NavMeshTool::CheckNavMeshArea(kRoomA, 5), 0);
    // With nothing to return, the position helpers answer with the zero vector and the counting
    // ones with 0.
    EXPECT_EQ(NavMeshTool::CheckValidNavMeshPos(kRoomA, -1), Vector3::zero());
    EXPECT_EQ(NavMeshTool::RandomPos(), Vector3::zero());
    EXPECT_EQ(NavMeshTool::RandomAreaPos(kRoomA, 3), Vector3::zero());
    EXPECT_EQ(NavMeshTool::CalculateRoamPath(kRoomA, 3), 0);
}

TEST_F(NavMeshToolTest, RaycastSamplesEveryDensityStepButNotTheTarget) {
    struct Case {
        const char* label;
        Vector3 source, target;
        int mask;
        float density;
        bool hit;
        Vector3 position;
        float distance;
    };
    // The number of samples is the length over the density, rounded, counted from the source. Ten
    // units at 1.0 give ten samples, while 0.5 or 0.4 of a step gives none, so those rows miss
    // although the source itself is on the floor. A density of zero or less is a miss too.
    const Case cases[] = {
        // A vertical probe: samples at 2.5, 1.5, 0.5; the hit's distance is to the hit, not the sample.
        {"probe down", {5, 2.5f, 8}, {5, -3.5f, 8}, -1, 1.0f, true, {5, 0, 8}, 2.5f},
        // The scene pick's step: the floor is found a step before the ray's sample reaches it.
        {"pick ray", {5, 10, 8}, {5, -10, 8}, 17, 0.1f, true, {5, 0, 8}, 10.0f},
        // Length 10: samples at z -11 ... -2, the target at -1 (a unit from the room) is never tried.
        {"target never sampled", {5, 0, -11}, {5, 0, -1}, -1, 1.0f, false, {}, 0},
        {"last sample a unit short", {5, 0, -10.5f}, {5, 0, 0.5f}, -1, 1.0f, true, {5, 0, 0}, 10.5f},
        {"same point", {5, 0, 8}, {5, 0, 8}, -1, 1.0f, false, {}, 0},
        {"half a step rounds to none", {5, 0, 8}, {5, 0, 8.5f}, -1, 1.0f, false, {}, 0},
        {"below half a step", {5, 0, 8}, {5, 0, 8.4f}, -1, 1.0f, false, {}, 0},
        {"masked out", {26, 2.5f, 4}, {26, -3.5f, 4}, 1, 1.0f, false, {}, 0},
        {"water mask", {26, 2.5f, 4}, {26, -3.5f, 4}, 16, 1.0f, true, {26, 0, 4}, 2.5f},
        {"zero density", {5, 2.5f, 8}, {5, -3.5f, 8}, -1, 0.0f, false, {}, 0},
        {"negative density", {5, 2.5f, 8}, {5, -3.5f, 8}, -1, -1.0f, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const NavMeshHit hit = NavMeshTool::Raycast(c.source, c.target, c.mask, c.density);
        EXPECT_EQ(hit.hit, c.hit);
        // The baked edges and floor lie within a cell (0.1 across, 0.05 up) of the soup's.
        EXPECT_TRUE(Near(hit.position, c.position, 0.15f))
            << hit.position.x << "," << hit.position.y << "," << hit.position.z;
        EXPECT_NEAR(hit.distance, c.distance, 0.15f);
        // The mask in the result is the area that was found, not the one asked for: searching with
        // -1 or 17 over room A's floor reports 1.
        EXPECT_EQ(hit.mask, !c.hit ? 0 : c.mask == 16 ? 16 : 1);
        if (!c.hit) {
            EXPECT_EQ(hit.normal, Vector3::zero());
        }
    }
}

TEST_F(NavMeshToolTest, AreaUnderAPositionAndNearestValidPosition) {
    EXPECT_EQ(NavMeshTool::CheckNavMeshArea(kRoomA, 5), NavMeshTool::areaWalkableGround);
    EXPECT_EQ(NavMeshTool::CheckNavMeshArea(kWater + Vector3(0, 3, 0), 5), NavMeshTool::areaWalkableWater);
    // The search reaches 5 above and 4 below the position. From 4.5 up its lowest sample is at
    // 0.5, near enough to the floor; from 6.5 down its highest is at -1.5, which is too far.
    EXPECT_EQ(NavMeshTool::CheckNavMeshArea(kRoomA + Vector3(0, 4.5f, 0), 5), 1)
        << "the lowest sample, 4 below";
    EXPECT_EQ(NavMeshTool::CheckNavMeshArea(kRoomA + Vector3(0, -6.5f, 0), 5), 0)
        << "the top sample, 5 above, is 1.5 under the floor";
    EXPECT_EQ(NavMeshTool::CheckNavMeshArea(kBlockCentre, 5), 0) << "the block is carved out";

    EXPECT_TRUE(Near(NavMeshTool::CheckValidNavMeshPos(kRoomA, 17), kRoomA, 0.06f));
    // The floor is found from 300 units away but not from 600, so the search gives up somewhere
    // between.
    EXPECT_TRUE(Near(NavMeshTool::CheckValidNavMeshPos({5, 0, -300}, 17), {5, 0, 0}, 0.1f));
    EXPECT_EQ(NavMeshTool::CheckValidNavMeshPos({5, 0, -600}, 17), Vector3::zero());
    // Both banks are about 2 away from the middle of the water; the expected answer is the western
    // one.
    EXPECT_NEAR(NavMeshTool::CheckValidNavMeshPos(kWater, 1).x, 24.0f, 0.1f) << "ground only";
    EXPECT_EQ(NavMeshTool::CheckValidNavMeshPos(kRoomA, 8), Vector3::zero()) << "no flying area";
}

TEST_F(NavMeshToolTest, RandomPositionsStayOnTheMeshAndHonourTheStartsArea) {
    for (int i = 0; i < 300; ++i) {
        const Vector3 p = NavMeshTool::RandomPos();
        ASSERT_TRUE(OnMesh(p)) << p.x << "," << p.y << "," << p.z;
        const Vector3 water = NavMeshTool::RandomAreaPos(kWater, 1.5f);
        // Zero means no position was found, which is allowed over the narrow water, so such draws
        // are skipped. Around room A's centre there is floor throughout the radius, and there a
        // zero is a failure.
        if (water != Vector3::zero()) {
            EXPECT_TRUE(OnMesh(water, NavMeshTool::areaWalkableWater)) << water.x << "," << water.z;
            EXPECT_LE(Vector3::Distance(water, kWater), 3.0f);
        }
        const Vector3 ground = NavMeshTool::RandomAreaPos(kRoomA, 1.5f);
        EXPECT_NE(ground, Vector3::zero()) << "every point within 1.5 of the room's floor finds it";
        EXPECT_TRUE(OnMesh(ground, NavMeshTool::areaWalkableGround));
    }
    // The area to search comes from the start position, so a start without floor cannot find any.
    EXPECT_EQ(NavMeshTool::RandomAreaPos({5, 0, -50}, 3), Vector3::zero())
        << "a start off the mesh has mask 0";
}

TEST_F(NavMeshToolTest, RoamRoutesEndAtTheStart) {
    for (int run = 0; run < 20; ++run) {
        const int count = NavMeshTool::CalculateRoamPath(kRoomA, 2.0f);
        ASSERT_GE(count, 2);
        // One to three roam points, plus the start as the last.
        ASSERT_LE(count, 4);
        // Compared exactly: the start is stored as it was passed in, not as its nearest point on
        // the mesh.
        EXPECT_EQ(NavMeshTool::GetRoam(count - 1), kRoomA);
        for (int i = 0; i + 1 < count; ++i) {
            const Vector3 p = NavMeshTool::GetRoam(i);
            EXPECT_TRUE(OnMesh(p));
            // The roam distance of 2 plus a snap of up to 1, and 0.1 for rounding.
            EXPECT_LE(Vector3::Distance(p, kRoomA), 3.0f + 0.1f) << "a target snaps at most a unit away";
        }
    }

    // A successful route comes first, so the failing calls below have something they could spoil.
    const int count = NavMeshTool::CalculateRoamPath(kRoomA, 2.0f);
    std::vector<Vector3> before;
    // Takes the whole buffer and not just the route's count, to catch a failing call that writes
    // past the old route.
    for (int i = 0; i < NavMeshTool::kRoamCount; ++i) before.push_back(NavMeshTool::GetRoam(i));
    // Every direction from the island's middle leaves the mesh.
    EXPECT_EQ(NavMeshTool::CalculateRoamPath(kIsland, 10.0f), 0);
    // A start over the block has no area, so nothing is walked.
    EXPECT_EQ(NavMeshTool::CalculateRoamPath(kBlockCentre, 1.0f), 0);
    for (int i = 0; i < NavMeshTool::kRoamCount; ++i) EXPECT_EQ(NavMeshTool::GetRoam(i), before[i]) << i;
    EXPECT_GE(count, 2);
    EXPECT_THROW(NavMeshTool::GetRoam(8), std::out_of_range);
}

TEST_F(NavMeshToolTest, InACorridorOnlyTheWayAlongItIsShortEnough) {
    // From the corridor's middle, targets 4 away across it snap back onto it or leave it; those that
    // stay make roam points, and the route still ends at the start.
    const Vector3 start{15, 0, 5};
    for (int run = 0; run < 20; ++run) {
        const int count = NavMeshTool::CalculateRoamPath(start, 4.0f);
        ASSERT_GE(count, 2);
        // Leaves out the last point, which is the start and is compared on its own below.
        for (int i = 0; i + 1 < count; ++i) {
            const Vector3 p = NavMeshTool::GetRoam(i);
            EXPECT_TRUE(p.z >= 3.95f && p.z <= 6.05f) << p.x << "," << p.z;
        }
        EXPECT_EQ(NavMeshTool::GetRoam(count - 1), start);
    }
}

TEST_F(NavMeshToolTest, AtADeadEndOnlyOneDirectionIsWalkableAndTheRouteIsThatPointAndBack) {
    // A corridor 1 wide along +x from x = 0: from its closed end, a target 3 away lands near the corridor
    // only in the 60 degrees about +x, which one of the seven directions always hits; the skip after it
    // passes the only other that could.
    std::string error;
    // An agent radius of 0 keeps the full width of the corridor; a larger one would have the bake
    // trim its sides.
    const auto soup = NavMeshSoup::FromJson(R"({"vertices": [0,0,0, 0,0,1, 20,0,1, 20,0,0],
        "triangles": [0,1,2, 0,2,3], "settings": {"cellSize": 0.1, "cellHeight": 0.05, "agentRadius": 0}})",
                                            &error);
    ASSERT_TRUE(soup) << error;
    const auto baked = BakeNavMesh(*soup, &error);
    ASSERT_TRUE(baked) << error;
    // Replaces the suite's mesh for this test; the next SetUp puts that one back.
    NavMesh::SetActive(NavMesh::Create(*baked, &error));
    ASSERT_TRUE(NavMesh::active()) << error;
    const Vector3 start{0.5f, 0, 0.5f};
    for (int run = 0; run < 30; ++run) {
        ASSERT_EQ(NavMeshTool::CalculateRoamPath(start, 3.0f), 2);
        // Within 30 degrees either side of +x, a target 3 away has x of at least 0.5 + 2.6 = 3.1,
        // and a snap of up to a unit still leaves it above 2.
        EXPECT_GT(NavMeshTool::GetRoam(0).x, 2.0f);
        EXPECT_EQ(NavMeshTool::GetRoam(1), start);
    }
}

}  // namespace
