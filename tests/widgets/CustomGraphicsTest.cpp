/*
 * Checks the meshes that custom UI graphics build: a five-spoke radar, an image with movable
 * corners, an image that is normally invisible, and circles drawn as triangle fans. Each test adds
 * a graphic through the shared fixture, sets its fields, asks for the mesh and compares vertices,
 * indices or texture coordinates. Positions are relative to the pivot, which sits at the centre in
 * these cases. Hit tests use screen coordinates instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "tests/widgets/GraphicsFixture.h"
#include "widgets/CircleImage.h"
#include "widgets/CircleRawImage.h"
#include "widgets/NoneImage.h"
#include "widgets/UIRadar5D.h"
#include "widgets/UIVariantImage.h"

using namespace KestroEngine;
using GraphicsTest::GraphicsFixture;

namespace {

struct Point {
    int index;
    float x, y;
};

// Checks just the listed vertices, so a case can name the few that matter. The ASSERT leaves this
// helper alone, not the calling test, but it keeps a bad index from reading past the mesh.
void ExpectPoints(const UIMesh& mesh, const std::vector<Point>& points) {
    for (const Point& p : points) {
        ASSERT_LT(size_t(p.index), mesh.vertices.size()) << p.index;
        EXPECT_NEAR(mesh.vertices[size_t(p.index)].position.x, p.x, 1e-3) << "vertex " << p.index;
        EXPECT_NEAR(mesh.vertices[size_t(p.index)].position.y, p.y, 1e-3) << "vertex " << p.index;
    }
}

using CustomGraphicsTest = GraphicsFixture;

TEST_F(CustomGraphicsTest, RadarSpokesFollowTheirValuesClampedToTheEdges) {
    struct Case {
        const char* name;
        std::function<void(UIRadar5D&)> set;
        std::vector<Point> points;
    };
    // Vertex 0 is the centre, and 1 to 5 run clockwise from the top. On this 100 × 100 rect the
    // default control points put the side spokes at half height (25 of 50) and the bottom ones at
    // half width (25 of 50). Setting V to 0 lowers the sides to y 0, and H to 1 pushes the bottom
    // spokes out to x 50.
    const std::vector<Case> cases = {
        {"full",
         [](UIRadar5D&) {},
         {{0, 0, 0}, {1, 0, 50}, {2, 50, 25}, {3, 25, -50}, {4, -25, -50}, {5, -50, 25}}},
        {"top collapsed", [](UIRadar5D& r) { r.top = 0; }, {{1, 0, 0}, {2, 50, 25}}},
        {"beyond one acts as one",
         [](UIRadar5D& r) {
             r.topRight = 2;
             r.bottomLeft = -1;
         },
         {{2, 50, 25}, {4, 0, 0}}},
        {"half spokes, flat sides",
         [](UIRadar5D& r) {
             r.top = 0.5f;
             r.m_controlPointV = 0;
             r.m_controlPointH = 1;
         },
         {{1, 0, 25}, {2, 50, 0}, {3, 50, -50}, {5, -50, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& radar = Add<UIRadar5D>(c.name);
        c.set(radar);
        const UIMesh& mesh = MeshOf(radar);
        ASSERT_EQ(mesh.vertices.size(), 6u);
        // Five triangles share the centre, and the last returns to vertex 1 to close the shape.
        EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 1}));
        ExpectPoints(mesh, c.points);
    }
    // The texture is mapped through the same fractions.
    auto& radar = Add<UIRadar5D>("uv");
    radar.setColor({1, 0, 0, 1});
    const UIMesh& mesh = MeshOf(radar);
    EXPECT_NEAR(mesh.vertices[0].uv0.x, 0.5f, 1e-6);
    EXPECT_NEAR(mesh.vertices[1].uv0.y, 1.0f, 1e-6);
    // Vertex 2 lies 25 above the centre of a rect 100 high, so its v is 0.5 + 25 / 100 = 0.75.
    EXPECT_NEAR(mesh.vertices[2].uv0.y, 0.75f, 1e-6);
    EXPECT_EQ(mesh.vertices[3].color, Color32(255, 0, 0, 255));
}

TEST_F(CustomGraphicsTest, VariantImageMovesOnlyTheCornersItIsGiven) {
    auto& image = Add<UIVariantImage>("variant", {100, 60});
    image.topLeftX = 0.2f;
    image.bottomRightY = -0.5f;
    const UIMesh& mesh = MeshOf(image);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Vertices run bottom left, top left, top right, bottom right. Offsets are fractions of the
    // rect's size: -50 + 0.2 * 100 = -30 for the top left x, and -30 - 0.5 * 60 = -60 for the
    // bottom right y.
    ExpectPoints(mesh, {{0, -50, -30}, {1, -30, 30}, {2, 50, 30}, {3, 50, -60}});

    // A filled image (filling needs a sprite) at zero fill has no corners to move; half filled from the
    // left, the corners of the part shown move.
    auto& filled = Add<UIVariantImage>("filled");
    filled.setSprite(Sprite::Create(Texture2D::Create(16, 16), Rect(0, 0, 16, 16)));
    filled.setType(Image::Type::Filled);
    filled.setFillMethod(Image::FillMethod::Horizontal);
    filled.topLeftX = 1;
    filled.setFillAmount(0);
    EXPECT_TRUE(MeshOf(filled).vertices.empty());
    filled.setFillAmount(0.5f);
    const UIMesh& half = MeshOf(filled);
    ASSERT_EQ(half.vertices.size(), 4u);
    // The shown part spans x -50 to 0, yet the offset of 1 still counts the full width of 100: the
    // top left corner goes from -50 to 50, past the right edge of that part.
    ExpectPoints(half, {{0, -50, -50}, {1, 50, 50}, {2, 0, 50}, {3, 0, -50}});
}

TEST_F(CustomGraphicsTest, NoneImageDrawsNothingButStillCatchesTouches) {
    Add<Image>("Back", {300, 300});
    auto& none = Add<NoneImage>("Invisible");
    EXPECT_TRUE(MeshOf(none).vertices.empty());
    EXPECT_EQ(TopHit({640, 360}), "Invisible");
    // 100 units to the right is outside the invisible image but within the 150-unit half width of
    // the one behind it, so the touch falls through.
    EXPECT_EQ(TopHit({640 + 100, 360}), "Back");
    none.showImage = true;
    EXPECT_EQ(MeshOf(none).vertices.size(), 4u);
}

TEST_F(CustomGraphicsTest, CirclesAreFansAroundThePivotWithTheWidthAsDiameter) {
    auto& circle = Add<CircleImage>("circle", {200, 100});
    const UIMesh& mesh = MeshOf(circle);
    // One centre vertex plus 64 rim vertices. The rim starts at angle 0 and runs
    // counter-clockwise, so vertex 17 is 16 / 64 of a turn round, at 90 degrees.
    ASSERT_EQ(mesh.vertices.size(), 65u);
    EXPECT_EQ(mesh.indices.size(), 64u * 3);
    // Radius 100 even on a rect only 100 high: the disc reaches beyond it vertically.
    ExpectPoints(mesh, {{0, 0, 0}, {1, 100, 0}, {17, 0, 100}, {33, -100, 0}, {49, 0, -100}});
    EXPECT_EQ(std::vector<int>(mesh.indices.begin(), mesh.indices.begin() + 3), (std::vector<int>{1, 0, 2}));
    // The last triangle reuses rim vertex 1 instead of a duplicate at 360 degrees.
    EXPECT_EQ(std::vector<int>(mesh.indices.end() - 3, mesh.indices.end()), (std::vector<int>{64, 0, 1}));
    // No sprite: every texture coordinate is 0.
    EXPECT_EQ(mesh.vertices[17].uv0, Vector2(0, 0));

    auto& raw = Add<CircleRawImage>("raw", {200, 100});
    raw.setUvRect({0.5f, 0, 0.5f, 1});
    raw.segementCount = 4;
    const UIMesh& rawMesh = MeshOf(raw);
    ASSERT_EQ(rawMesh.vertices.size(), 5u);
    EXPECT_EQ(rawMesh.indices, (std::vector<int>{1, 0, 2, 2, 0, 3, 3, 0, 4, 4, 0, 1}));
    // Centre of the uv rect, spread over the rect's width and height.
    EXPECT_NEAR(rawMesh.vertices[0].uv0.x, 0.75f, 1e-6);
    EXPECT_NEAR(rawMesh.vertices[1].uv0.x, 1.0f, 1e-6);  // x 100 of 200 units over a spread of 0.5
    EXPECT_NEAR(rawMesh.vertices[2].uv0.y, 1.5f, 1e-5);  // y 100 of 100 units over a spread of 1

    // Counts too small for a disc draw the smallest one.
    for (int count : {0, -5, 2}) {
        // The smallest disc has three rim points, which with the centre makes 4 vertices; zero and
        // negative counts are raised to that as well.
        raw.segementCount = count;
        EXPECT_EQ(MeshOf(raw).vertices.size(), 4u) << count;
    }
}

}  // namespace
