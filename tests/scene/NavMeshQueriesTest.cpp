/*
 * Runs the mesh's own queries (paths, sampling, edge raycasts, random points) against one baked
 * level, then feeds damaged input to the loading chain. That chain goes from JSON to a soup, from
 * the soup to baked data, and from serialized bytes to a mesh; a stage that fails returns an empty
 * result and explains itself in the error string. The level is baked once for the suite, and its
 * area costs are the part that tests change, so they are restored before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshBake.h"
#include "engine/scene/NavMeshData.h"
#include "engine/scene/NavMeshSoup.h"
#include "tests/scene/NavTestMesh.h"

using namespace KestroEngine;
using namespace NavTest;

namespace {

// A mask has one bit per area number: ground is area 0 and gives 1, water is area 4 and gives 16.
constexpr int kGroundMask = 1 << 0;

bool Near(const Vector3& a, const Vector3& b, float eps) {
    return ApproxEqual(a, b, eps);
}
constexpr int kWaterMask = 1 << 4;

class NavMeshQueries : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_level = BakedLevel(); }
    static void TearDownTestSuite() { s_level = nullptr; }
    // Costs are stored in the mesh the whole suite shares. The water test leaves area 4 at a
    // changed cost, which would bend the paths of whichever test ran next.
    void SetUp() override {
        for (int area = 0; area < NavMeshData::kAreaCount; ++area)
            level().SetAreaCost(area, NavMeshSoup::DefaultAreaCosts()[area]);
    }
    // Valid between SetUpTestSuite and TearDownTestSuite, while s_level holds the mesh.
    static NavMesh& level() { return *s_level; }

    // Sums the segments between neighbouring corners; an empty or one-corner path has length 0.
    static float Length(const std::vector<Vector3>& corners) {
        float total = 0;
        for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
        return total;
    }
    // Starts far below the level, so an empty path fails a lower-bound check instead of passing
    // it.
    static float MaxZ(const std::vector<Vector3>& corners) {
        float z = -1e9f;
        for (const Vector3& c : corners) z = std::max(z, c.z);
        return z;
    }

    static inline Ref<NavMesh> s_level;
};

TEST_F(NavMeshQueries, BakedAreasFollowTheSoupAndTheBlockIsCarvedOut) {
    // The set reduces the per-triangle list to the distinct area numbers.
    std::set<int> areas(level().triangulation().areas.begin(), level().triangulation().areas.end());
    EXPECT_EQ(areas, (std::set<int>{0, 4}));
    EXPECT_EQ(level().AreaAt(kRoomA, 0.5f), 0);
    EXPECT_EQ(level().AreaAt(kWater, 0.5f), 4);
    // AreaAt answers -1 when no mesh lies within the radius. It cannot use 0 for that, because 0
    // is the ground area.
    EXPECT_EQ(level().AreaAt(kBlockCentre, 1.5f), -1);
    EXPECT_EQ(level().AreaAt({50, 0, 50}, 1.0f), -1);
    // No triangle of this level has area 2, yet its default cost is kept.
    EXPECT_EQ(level().GetAreaCost(2), 2.0f);
}

TEST_F(NavMeshQueries, PathsRunFromRoomToRoomThroughTheCorridor) {
    NavMeshPath path;
    ASSERT_TRUE(level().CalculatePath({2, 0, 8}, kRoomB, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    const auto& corners = path.corners();
    ASSERT_GE(corners.size(), 3u);
    EXPECT_TRUE(Near(corners.front(), {2, 0, 8}, 0.1f));
    EXPECT_TRUE(Near(corners.back(), kRoomB, 0.1f));
    // Through the corridor's mouths, never across the walls between.
    for (const Vector3& c : corners) {
        // A corner has to lie within 0.05 of the mesh, so one placed inside a wall would fail.
        NavMeshHit hit;
        EXPECT_TRUE(level().SamplePosition(c, hit, 0.05f, NavMesh::kAllAreas)) << c.x << "," << c.z;
        // The corridor runs from x 10 to 20 and z 4 to 6. The 0.05 margins leave out corners that
        // sit right at its mouths and allow for rounding at its sides.
        if (c.x > 10.05f && c.x < 19.95f) {
            EXPECT_TRUE(c.z >= 3.95f && c.z <= 6.05f) << c.x << "," << c.z;
        }
    }
    EXPECT_GT(Length(corners), Vector3::Distance({2, 0, 8}, kRoomB));

    // A buffer shorter than the path takes the first corners, and the return value is the number
    // written, not the length of the path.
    std::vector<Vector3> two(2);
    EXPECT_EQ(path.GetCornersNonAlloc(two), 2);
    EXPECT_EQ(two[1], corners[1]);
}

TEST_F(NavMeshQueries, AreaMasksAndCostsSteerAroundTheWater) {
    NavMeshPath path;
    ASSERT_TRUE(level().CalculatePath(kBesideWaterWest, kRoomB, kGroundMask | kWaterMask, path));
    EXPECT_EQ(path.corners().size(), 2u) << "straight over the water";

    ASSERT_TRUE(level().CalculatePath(kBesideWaterWest, kRoomB, kGroundMask, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // The water ends near z 8, so a path that goes round it has to climb about that far; the
    // direct line stays south of it.
    EXPECT_GE(MaxZ(path.corners()), 7.9f) << "around the water's north end";

    // The cost multiplies the distance walked. The water is 4 wide, so at 20 a crossing counts as
    // about 80 units and the detour over ground is cheaper.
    level().SetAreaCost(4, 20.0f);
    ASSERT_TRUE(level().CalculatePath(kBesideWaterWest, kRoomB, kGroundMask | kWaterMask, path));
    EXPECT_GE(MaxZ(path.corners()), 7.9f) << "dear water is walked around too";
    // The value is raised to 1 instead of being refused.
    level().SetAreaCost(4, 0.5f);
    EXPECT_EQ(level().GetAreaCost(4), 1.0f) << "costs below 1 would break the search";

    // A start on water snaps to the ground within a unit of it.
    ASSERT_TRUE(level().CalculatePath({24.5f, 0, 4}, kRoomB, kGroundMask, path));
    // The start at x 24.5 is half a unit inside the water, whose west bank is at x 24. The middle
    // of the water is 2 units from either bank, out of reach of the snap, so the next call fails.
    EXPECT_NEAR(path.corners().front().x, 24.0f, 0.1f);
    EXPECT_FALSE(level().CalculatePath(kWater, kRoomB, kGroundMask, path)) << "mid-water, no ground near";
}

TEST_F(NavMeshQueries, UnreachableAndOffMeshTargets) {
    NavMeshPath path;
    // A partial path still counts as success, so callers who need to arrive must look at the
    // status as well.
    ASSERT_TRUE(level().CalculatePath(kRoomA, kIsland, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners().back().x, 30.1f) << "ends where the reachable mesh ends";

    // A copy, because the same path object is the output of the three failing calls below.
    const std::vector<Vector3> before = path.corners();
    EXPECT_FALSE(level().CalculatePath(kRoomA, {80, 0, 80}, NavMesh::kAllAreas, path));
    EXPECT_FALSE(level().CalculatePath({80, 0, 80}, kRoomA, NavMesh::kAllAreas, path));
    EXPECT_FALSE(level().CalculatePath(kRoomA, kRoomB, 0, path)) << "an empty mask takes no area";
    EXPECT_EQ(path.corners(), before) << "a failed calculation leaves the path";
}

TEST_F(NavMeshQueries, SamplePositionIsTheNearestPointWithinTheRadius) {
    NavMeshHit hit;
    // The nearest floor is the edge point {5, 0, 0}, 3 down and 1 across: the root of 10 is about
    // 3.16, inside a radius of 4 and outside one of 3.
    ASSERT_TRUE(level().SamplePosition({5, 3, -1}, hit, 4.0f, NavMesh::kAllAreas));
    EXPECT_TRUE(Near(hit.position, {5, 0, 0}, 0.1f));
    EXPECT_NEAR(hit.distance, std::sqrt(10.0f), 0.1f);
    EXPECT_EQ(hit.mask, kGroundMask);
    EXPECT_GT(hit.normal.y, 0.99f);
    EXPECT_FALSE(level().SamplePosition({5, 3, -1}, hit, 3.0f, NavMesh::kAllAreas));
    // A miss clears the result, so nothing of the earlier hit is left in it.
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.position, Vector3::zero());

    ASSERT_TRUE(level().SamplePosition(kWater, hit, 3.0f, kGroundMask)) << "ground beside the water";
    // Both banks are 2 away from the middle at x 26; the absolute value accepts either 24 or 28.
    EXPECT_NEAR(std::abs(hit.position.x - 26.0f), 2.0f, 0.1f);
    ASSERT_TRUE(level().SamplePosition(kWater, hit, 3.0f, kWaterMask));
    EXPECT_EQ(hit.mask, kWaterMask);
    // A radius of 0 finds nothing, even for a point on the floor.
    EXPECT_FALSE(level().SamplePosition(kRoomA, hit, 0.0f, NavMesh::kAllAreas));
}

TEST_F(NavMeshQueries, RaycastAlongTheSurfaceStopsAtEdges) {
    NavMeshHit hit;
    // True means the ray was stopped. At x 10 this one is at z 6.5, past the corridor's side at z
    // 6, so it meets the wall; the normal points back into the room.
    EXPECT_TRUE(level().Raycast({8, 0, 5}, {12, 0, 8}, hit, NavMesh::kAllAreas))
        << "the wall beside the corridor";
    EXPECT_NEAR(hit.position.x, 10.0f, 0.1f);
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
    EXPECT_NEAR(hit.distance, Vector3::Distance({8, 0, 5}, hit.position), 1e-3f);

    EXPECT_FALSE(level().Raycast({8, 0, 5}, {15, 0, 5}, hit, NavMesh::kAllAreas)) << "into the corridor";
    // A ray that is not stopped reports its end point as the position.
    EXPECT_TRUE(Near(hit.position, {15, 0, 5}, 0.05f));
    // Leaving the masked areas counts as an edge, so the ray stops at the west bank, x 24.
    EXPECT_TRUE(level().Raycast(kBesideWaterWest, kRoomB, hit, kGroundMask)) << "water is out of the mask";
    EXPECT_NEAR(hit.position.x, 24.0f, 0.1f);
}

TEST_F(NavMeshQueries, ClosestEdge) {
    NavMeshHit hit;
    // The point is 0.5 from the side at z 4 and 1.5 from the one at z 6, so the nearer side has to
    // win.
    ASSERT_TRUE(level().FindClosestEdge({15, 0, 4.5f}, hit, NavMesh::kAllAreas));
    EXPECT_NEAR(hit.position.z, 4.0f, 0.1f);
    EXPECT_NEAR(hit.distance, 0.5f, 0.1f);
    EXPECT_FALSE(level().FindClosestEdge({80, 0, 80}, hit, NavMesh::kAllAreas));
}

TEST_F(NavMeshQueries, RandomPointsStayOnTheMaskedMesh) {
    // A fixed seed makes the 200 draws the same on each run.
    Random::InitState(12345);
    for (int i = 0; i < 200; ++i) {
        Vector3 p;
        ASSERT_TRUE(level().RandomPoint(kWaterMask, p));
        EXPECT_EQ(level().AreaAt(p, 0.05f), 4) << p.x << "," << p.z;
        ASSERT_TRUE(level().RandomPointInCircle(kRoomA, 1.5f, kGroundMask, p));
        // The bound is twice the radius passed in, so this does not hold points strictly to the
        // circle.
        EXPECT_LE(Vector3::Distance(p, kRoomA), 3.0f);
        EXPECT_EQ(level().AreaAt(p, 0.05f), 0);
    }
    Vector3 p;
    EXPECT_FALSE(level().RandomPoint(1 << 3, p)) << "no flying area";
    // The centre lies in the carved-out block with no mesh within 1 unit, so there is nowhere to
    // begin.
    EXPECT_FALSE(level().RandomPointInCircle(kBlockCentre, 1.0f, NavMesh::kAllAreas, p));
}

TEST(NavMeshSoupAndData, MalformedInputIsAnErrorNeverACrash) {
    struct Case {
        const char* soup;
        const char* expected;
    };
    // Each row breaks one rule of the soup format and expects an error that names it. In the
    // third, nine numbers make vertices 0 to 2, so index 3 is out of range.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"triangles": [0, 1, 2]})", "\"vertices\" is missing"},
        {R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1], "triangles": [0, 1, 3]})", "names vertex 3"},
        {R"({"vertices": [0, 0, 0, 1, 0], "triangles": [0, 1, 2]})", "three numbers a vertex"},
        {R"({"vertices": [0, 0, 0, 0, 0, 1, 1, 0, 0], "triangles": [0, 1, 2], "areas": [16]})", "above 15"},
        {R"({"vertices": [0, 0, 0, 0, 0, 1, 1, 0, 0], "triangles": [0, 1, 2], "areas": [0, 0]})",
         "one area a triangle"},
        {R"({"vertices": [0, 0, 0, 0, 0, 1, 1, 0, 0], "triangles": [0, 1, 2], "settings": {"cellSize": 0}})",
         "cellSize"},
        {R"({"vertices": [0, 0, 0, 0, 0, 1, 1, 0, 0], "triangles": [0, 1, 2], "areaCosts": [0.5]})", "cost"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NavMeshSoup::FromJson(c.soup, &error)) << c.soup;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }

    std::string error;
    auto facingDown =
        NavMeshSoup::FromJson(R"({"vertices": [0, 0, 0, 4, 0, 0, 0, 0, 4], "triangles": [0, 2, 1]})", &error);
    ASSERT_TRUE(facingDown) << error;
    EXPECT_FALSE(BakeNavMesh(*facingDown, &error)) << "a counter-clockwise floor faces down";
    EXPECT_NE(error.find("nothing in the soup can be walked on"), std::string::npos) << error;
    // This soup parses without error; it is the bake that refuses it, because 100000 units need
    // more cells than the grid allows.
    auto far = NavMeshSoup::FromJson(
        R"({"vertices": [0, 0, 0, 0, 0, 1, 100000, 0, 0], "triangles": [0, 1, 2]})", &error);
    ASSERT_TRUE(far);
    EXPECT_FALSE(BakeNavMesh(*far, &error));
    EXPECT_NE(error.find("4096 cells"), std::string::npos) << error;

    const auto good = BakeNavMesh(*NavMeshSoup::FromJson(SoupJson(), nullptr), &error);
    ASSERT_TRUE(good) << error;
    const std::vector<uint8_t> bytes = good->Serialize();
    // The cuts run from no bytes at all to a single missing byte. The extra byte added afterwards
    // is refused as well, so the length has to match exactly.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{8}, size_t{60}, bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_FALSE(NavMesh::Decode(std::span(bytes.data(), cut), &error)) << cut;
        EXPECT_NE(error.find("navigation mesh:"), std::string::npos);
    }
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(NavMesh::Decode(longer, &error));

    NavMeshData broken = *good;
    // Vertices are numbered from 0, so the count itself is the first number that names none.
    broken.polys[0] = static_cast<uint16_t>(broken.vertCount());
    EXPECT_FALSE(NavMesh::Decode(broken.Serialize(), &error));
    EXPECT_NE(error.find("missing vertex"), std::string::npos) << error;
    broken = *good;
    // A polygon takes 2 * nvp entries, first its vertices and then its neighbours, so this index
    // is polygon 0's first neighbour slot.
    broken.polys[broken.nvp] = static_cast<uint16_t>(broken.polyCount());
    EXPECT_FALSE(NavMesh::Decode(broken.Serialize(), &error));
    EXPECT_NE(error.find("missing neighbour"), std::string::npos) << error;
    broken = *good;
    // Four numbers describe a polygon's detail mesh: first vertex, vertex count, first triangle,
    // triangle count. This spoils polygon 0's vertex count.
    broken.detailMeshes[1] = 1000000;
    EXPECT_FALSE(NavMesh::Decode(broken.Serialize(), &error));
    EXPECT_NE(error.find("detail mesh out of range"), std::string::npos) << error;
    broken = *good;
    broken.areas[0] = 16;
    EXPECT_FALSE(NavMesh::Decode(broken.Serialize(), &error));

    // Found by fuzzing: data Detour would follow into a null pointer or round in circles for ever.
    struct Fault {
        const char* expected;
        std::function<void(NavMeshData&)> spoil;
    };
    // Index 0 in polygon 0's own slot makes it its own neighbour. The high bit marks an edge with
    // no neighbour, so the second fault puts polygon 1 across a border edge. Detail triangles have
    // four bytes, the last holding edge flags; clearing it for polygon 0 leaves no triangle marked
    // as lying on the boundary. The bound of 4e37 is still a finite float, so a check for infinity
    // alone would let it through.
    const Fault faults[] = {
        {"missing neighbour", [](NavMeshData& d) { d.polys[d.nvp] = 0; }},
        {"do not share an edge",
         [](NavMeshData& d) {
             for (int j = 0; j < d.nvp; ++j)
                 if (d.polys[d.nvp + j] & 0x8000) {
                     d.polys[d.nvp + j] = 1;
                     return;
                 }
         }},
        {"no detail triangle on its boundary",
         [](NavMeshData& d) {
             for (uint32_t t = 0; t < d.detailMeshes[3]; ++t)
                 d.detailTris[(d.detailMeshes[2] + t) * 4 + 3] = 0;
         }},
        {"no detail triangle on its boundary", [](NavMeshData& d) { d.detailMeshes[3] = 0; }},
        {"bounds", [](NavMeshData& d) { d.bmin[2] = 4e37f; }},
        {"vertex outside the bounds", [](NavMeshData& d) { d.verts[0] = 60000; }},
    };
    for (const Fault& f : faults) {
        // A fresh copy for each fault, so that the error belongs to this damage and not to an
        // earlier one.
        broken = *good;
        f.spoil(broken);
        EXPECT_FALSE(NavMesh::Decode(broken.Serialize(), &error)) << f.expected;
        EXPECT_NE(error.find(f.expected), std::string::npos) << error;
    }
}

}  // namespace
