/*
 * Checks ScreenTool's conversions between pixels, canvas units, world points and minimap
 * positions, and its bounds of a UI subtree. The link between pixels and canvas units is the
 * static ScreenTool::scaleFactor, in canvas units per pixel: showing a window on a larger screen
 * changes it, and the camera test assigns it by hand. Each test builds a WindowTestScene before it
 * touches any UI or camera object. Expected values follow from the 1280 x 720 reference size,
 * whose centre is (640, 360).
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WindowTestScene.h"

using namespace KestroEngine;
using KestroTest::WindowTestScene;

namespace {

// The tolerance is absolute and applies to each component alone. EXPECT rather than ASSERT lets
// one call report several wrong components.
void ExpectRect(const Rect& r, float x, float y, float w, float h, float tolerance) {
    EXPECT_NEAR(r.x, x, tolerance);
    EXPECT_NEAR(r.y, y, tolerance);
    EXPECT_NEAR(r.width, w, tolerance);
    EXPECT_NEAR(r.height, h, tolerance);
}

TEST(ScreenToolTest, BeforeAnyWindowCanvasUnitsArePixels) {
    WindowTestScene scene;
    EXPECT_FLOAT_EQ(ScreenTool::scaleFactor, 1.0f);
    // The result is the scaled point minus half the reference size: 1280 - 640 = 640 and 720 - 360
    // = 360. The z of 5 has no effect.
    EXPECT_EQ(ScreenTool::ToTopUiCenterPosByPoint({1280, 720, 5}), Vector2(640, 360));
    EXPECT_EQ(ScreenTool::ToTopUiCenterPosByPoint({0, 0, 0}), Vector2(-640, -360));
}

// A 1920 × 1080 screen scales the 1280 × 720 reference by 1.5: one canvas unit is 1.5 pixels.
TEST(ScreenToolTest, FullHdScreenThroughAWindowCanvas) {
    WindowTestScene scene;
    Screen::SetResolution(1920, 1080);
    scene.WriteBuiltinWindow(
        "Panel", {.children = nlohmann::json::array(
                      {{{"name", "Box"},
                        {"components",
                         nlohmann::json::array(
                             {{{"type", "RectTransform"},
                               {"fields", {{"sizeDelta", {200, 100}}, {"anchoredPosition", {0, 0}}}}}})}}})});
    (void)UIManager::ShowAsync("Panel");
    // The resolution is set before the window is shown, and a frame runs before anything is
    // measured, so the values below belong to the new screen size.
    scene.Step();
    UIBase* panel = UIManager::Find("Panel");
    ASSERT_TRUE(panel);

    EXPECT_FLOAT_EQ(ScreenTool::scaleFactor, 1.0f / 1.5f);
    EXPECT_FLOAT_EQ(ScreenTool::scaleWidth(), 1280.0f);
    EXPECT_FLOAT_EQ(ScreenTool::scaleHeight(), 720.0f);
    // 1920 / 1.5 - 640 = 640 and 1080 / 1.5 - 360 = 360, so the top right pixel lands on the
    // canvas corner.
    const Vector2 corner = ScreenTool::ToTopUiCenterPosByPoint({1920, 1080, 0});
    EXPECT_FLOAT_EQ(corner.x, 640.0f);
    EXPECT_FLOAT_EQ(corner.y, 360.0f);
    ExpectRect(ScreenTool::GetClipRect(), 0, 0, 1280, 720, 1e-3f);

    const float tol = 0.05f;
    const RectTransform& root = *panel->cacheTransform();
    // With true the rectangle comes back as fractions of the screen, with false in canvas units.
    // Both count from the bottom left, while the centre variant moves the origin by (-640, -360)
    // and keeps the size.
    ExpectRect(ScreenTool::ToTopUiLeftBottomRect(root, true), 0, 0, 1, 1, 1e-4f);
    ExpectRect(ScreenTool::ToTopUiLeftBottomRect(root, false), 0, 0, 1280, 720, tol);
    ExpectRect(ScreenTool::ToTopUiCenterRect(root), -640, -360, 1280, 720, tol);
    const Vector2 middle = ScreenTool::ToTopUiLeftBottomPos(root, true);
    EXPECT_NEAR(middle.x, 0.5f, 1e-4f);
    EXPECT_NEAR(middle.y, 0.5f, 1e-4f);

    const auto* box = dynamic_cast<RectTransform*>(root.Find("Box"));
    ASSERT_TRUE(box);
    const Vector2 centre = ScreenTool::ToTopUiCenterPos(*box);
    EXPECT_NEAR(centre.x, 0.0f, tol);
    EXPECT_NEAR(centre.y, 0.0f, tol);
    // The vector packs left, bottom, width and height. A centred 200 x 100 box therefore starts at
    // (-100, -50).
    const Vector4 v = ScreenTool::ToTopUiCenterVec4(*box);
    EXPECT_NEAR(v.x, -100, tol);
    EXPECT_NEAR(v.y, -50, tol);
    EXPECT_NEAR(v.z, 200, tol);
    EXPECT_NEAR(v.w, 100, tol);
}

// The eye keeps its default pose at the origin looking along +z, so a point's z is its depth. With
// culling on, a point at or behind the near limit gives the marker (99999, 99999); the cases place
// that limit between 0.004 and 0.006. With culling off, even a point behind the camera gives its
// projection times the scale factor.
TEST(ScreenToolTest, WorldPointsInFrontBehindAndOnTheCamera) {
    WindowTestScene scene;
    Ref<SceneObject> eye = SceneObject::Create("Eye");
    Camera* camera = eye->AddComponent<Camera>();
    ScreenTool::scaleFactor = 0.5f;
    struct Case {
        Vector3 point;
        bool cullBack;
        bool culled;
    };
    const Case cases[] = {
        {{0, 0, 10}, true, false}, {{0, 0, -10}, true, true},    {{0, 0, -10}, false, false},
        {{0, 0, 0}, true, true},   {{0, 0, 0.004f}, true, true}, {{0, 0, 0.006f}, true, false},
        {{3, 0, 0}, true, true},  // on the camera plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.point.z << " cull " << c.cullBack);
        const Vector2 p = ScreenTool::WorldToScreenPos(c.point, camera, c.cullBack);
        if (c.culled) {
            EXPECT_EQ(p, Vector2(99999, 99999));
        } else {
            const Vector3 screen = camera->WorldToScreenPoint(c.point);
            EXPECT_FLOAT_EQ(p.x, screen.x * 0.5f);
            EXPECT_FLOAT_EQ(p.y, screen.y * 0.5f);
        }
    }
    // A null camera yields zero in both directions, not the culling marker, so callers can't use
    // the marker to detect it.
    EXPECT_EQ(ScreenTool::WorldToScreenPos({0, 0, 10}, nullptr, true), Vector2(0, 0));
    EXPECT_EQ(ScreenTool::ScreenToWorldPos({10, 10, 5}, nullptr), Vector3::zero());

    // Canvas units back to the world point.
    const Vector3 world{1.5f, -0.5f, 12.0f};
    const Vector2 canvas = ScreenTool::WorldToScreenPos(world, camera, true);
    // The z passed back in is the depth from the camera, which equals the world z of 12 here. The
    // scale of 0.5 applied on the way out has to be undone on the way back for the points to
    // match.
    const Vector3 back = ScreenTool::ScreenToWorldPos({canvas.x, canvas.y, 12.0f}, camera);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
}

TEST(ScreenToolTest, MinimapPositionAndDirection) {
    WindowTestScene scene;
    Ref<SceneObject> map = CreateUiObject("Map");
    auto* rect = dynamic_cast<RectTransform*>(&map->transform());
    rect->setSizeDelta({200, 400});
    // World x and z map to map x and y, and the height 7 is ignored: (15 - 10) / 100 * 200 = 10
    // and (30 - 20) / 200 * 400 = 20.
    EXPECT_EQ(ScreenTool::ToSmallMapUiPos({15, 7, 30}, {10, 20}, {100, 200}, *rect), Vector2(10, 20));
    // A zero world size maps nothing rather than dividing by zero.
    EXPECT_EQ(ScreenTool::ToSmallMapUiPos({15, 7, 30}, {10, 20}, {0, 0}, *rect), Vector2(0, 0));

    // A turn about the world's up axis becomes the opposite turn about the UI's z axis. The
    // absolute dot product is compared because q and -q are the same rotation.
    const Quaternion dir = ScreenTool::ToSmallMapUiDir(Quaternion::Euler(0, 90, 0));
    const Quaternion expected = Quaternion::Euler(0, 0, -90);
    EXPECT_NEAR(std::abs(Quaternion::Dot(dir, expected)), 1.0f, 1e-5f);
}

TEST(ScreenToolTest, RelativeBoundsOfActiveDescendants) {
    WindowTestScene scene;
    Ref<SceneObject> parent = CreateUiObject("Parent");
    EXPECT_EQ(ScreenTool::CalculateRelativeRectTransformBounds(parent->transform()).size(), Vector3::zero());

    auto add = [](const char* name, Transform* under, Vector2 pos, Vector2 size) {
        Ref<SceneObject> o = CreateUiObject(name, under);
        auto* r = dynamic_cast<RectTransform*>(&o->transform());
        r->setSizeDelta(size);
        r->setAnchoredPosition(pos);
        return o;
    };
    Ref<SceneObject> hidden = add("Hidden", &parent->transform(), {0, 0}, {5000, 5000});
    hidden->SetActive(false);
    // Only inactive children: the box spanning the two start values, not a zero box, and no NaN in it.
    constexpr float M = std::numeric_limits<float>::max();
    // The 5000 x 5000 child is inactive and adds nothing. This box is 2 * M wide, more than a
    // float can hold, so its corners are the values to compare.
    Bounds none = ScreenTool::CalculateRelativeRectTransformBounds(parent->transform());
    EXPECT_EQ(none.center, Vector3::zero());
    EXPECT_EQ(none.min(), Vector3(-M, -M, -M));
    EXPECT_EQ(none.max(), Vector3(M, M, M));

    Ref<SceneObject> a = add("A", &parent->transform(), {10, 0}, {100, 50});
    add("Inner", &a->transform(), {100, 100}, {20, 20});
    Ref<SceneObject> off = add("Off", &a->transform(), {-900, -900}, {10, 10});
    off->SetActive(false);
    add("UnderHidden", &hidden->transform(), {0, 0}, {9000, 9000});
    parent->transform().setLocalPosition({300, 200, 0});

    // A covers x -40 to 60 and y -25 to 25. Inner sits at (110, 100) in the parent's space and
    // covers x 100 to 120 and y 90 to 110, so the union runs from (-40, -25) to (120, 110). Off is
    // inactive, and UnderHidden is left out through its inactive parent. The parent's own offset
    // of (300, 200) does not show, as the bounds are in its local space.
    const Bounds b = ScreenTool::CalculateRelativeRectTransformBounds(parent->transform());
    EXPECT_NEAR(b.min().x, -40, 1e-3f);
    EXPECT_NEAR(b.min().y, -25, 1e-3f);
    EXPECT_NEAR(b.max().x, 120, 1e-3f);
    EXPECT_NEAR(b.max().y, 110, 1e-3f);
    EXPECT_NEAR(b.size().z, 0, 1e-3f);
}

}  // namespace
