/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into
 * rectangles, and the conversions between screen, world and local points. The table-driven cases
 * place one child under a fixed parent, while the later tests resize, reparent and scale small
 * trees and read the results back with no engine step in between. Expected numbers are literals
 * that follow from the parent's rectangle, so changing a parent size means working them out again.
 * A harness or UI scene is set up before the first object is created.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;

namespace {

// The cast is unchecked, so the object's transform must really be a RectTransform, as it is for
// objects from CreateUiObject; with another transform type this would be undefined behaviour.
RectTransform& RT(const Ref<SceneObject>& o) {
    return static_cast<RectTransform&>(o->transform());
}

// Uses EXPECT rather than ASSERT, so one wrong side still lets the other three be reported.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-4f);
    EXPECT_NEAR(r.y, y, 1e-4f);
    EXPECT_NEAR(r.width, w, 1e-4f);
    EXPECT_NEAR(r.height, h, 1e-4f);
}

// Filled by position in the table below, so reordering fields silently shifts the values of the
// cases.
struct RectCase {
    // Becomes the suffix of the generated test name, so it has to be unique within the table.
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // Measured from the child's own pivot: x = -pivot.x × width. For "stretched both" the width is
    // 400 × (1 - 0) - 20 = 380, which gives x = -190.
    Rect rect;
    // The child's pivot measured from the parent's pivot. For "bottom right pivot" the anchor lies
    // at (200, -150), and adding (-10, 10) gives (190, -140).
    Vector2 local;
    // Corners measured from their anchors: min = anchored - size × pivot, max = anchored + size ×
    // (1 - pivot). For "bottom right pivot" that is (-10 - 100, 10 - 0) = (-110, 10) and (-10 + 0,
    // 10 + 50) = (-10, 60).
    Vector2 offsetMin, offsetMax;
};

// The parent is 400 × 300 with its pivot in the middle: its rectangle is (-200, -150) to (200, 150).
const RectCase kCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     {-50, -25, 100, 50},
     {10, 20},
     {-40, -5},
     {60, 45}},
    {"stretched both",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {-190, -130, 380, 260},
     {0, 0},
     {10, 20},
     {-10, -20}},
    {"top left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {5, -5},
     {100, 50},
     {0, -50, 100, 50},
     {-195, 145},
     {5, -55},
     {105, -5}},
    {"stretched along the bottom",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 10},
     {0, 40},
     {-200, 0, 400, 40},
     {0, -140},
     {0, 10},
     {0, 50}},
    {"bottom right pivot",
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {100, 50},
     {-100, 0, 100, 50},
     {190, -140},
     {-110, 10},
     {-10, 60}},
};

class RectTransformMath : public ::testing::TestWithParam<RectCase> {
protected:
    // Built before the test body and destroyed after it, so it outlives the objects the body
    // creates.
    KestroTest::EngineHarness harness;
};

TEST_P(RectTransformMath, RectLocalPositionAndOffsets) {
    const RectCase& c = GetParam();
    auto parent = CreateUiObject("parent");
    RT(parent).setSizeDelta({400, 300});
    auto child = CreateUiObject("child", &parent->transform());
    RectTransform& rt = RT(child);
    rt.setAnchorMin(c.anchorMin);
    rt.setAnchorMax(c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setSizeDelta(c.sizeDelta);
    rt.setAnchoredPosition(c.anchored);
    ExpectRect(rt.rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    EXPECT_NEAR(rt.localPosition().x, c.local.x, 1e-4f);
    EXPECT_NEAR(rt.localPosition().y, c.local.y, 1e-4f);
    EXPECT_TRUE(ApproxEqual(rt.offsetMin(), c.offsetMin, 1e-4f));
    EXPECT_TRUE(ApproxEqual(rt.offsetMax(), c.offsetMax, 1e-4f));

    // Writing the offsets back gives the same rectangle and position.
    rt.setOffsetMin(rt.offsetMin() + Vector2{1, 1});
    // Reads the offset again, so it undoes the move from where the first write left it. In the
    // "centred" case the first write leaves the size at 99 × 49 and the anchored position at
    // (10.5, 20.5); this one must restore both.
    rt.setOffsetMin(rt.offsetMin() - Vector2{1, 1});
    EXPECT_TRUE(ApproxEqual(rt.anchoredPosition(), c.anchored, 1e-4f));
    EXPECT_TRUE(ApproxEqual(rt.sizeDelta(), c.sizeDelta, 1e-4f));
}

// GoogleTest accepts only letters, digits and underscores in parameter names, hence "top left
// corner" becomes "top_left_corner".
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformMath, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (auto& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST(RectTransformNesting, ParentResizeMovesAnchoredChildrenAndStretchesNested) {
    KestroTest::EngineHarness harness;
    auto root = CreateUiObject("root");
    RT(root).setSizeDelta({400, 300});
    auto stretched = CreateUiObject("stretched", &root->transform());
    RT(stretched).setAnchorMin({0, 0});
    RT(stretched).setAnchorMax({1, 1});
    RT(stretched).setSizeDelta({-20, -20});
    auto inner = CreateUiObject("inner", &stretched->transform());
    RT(inner).setAnchorMin({0, 0});
    RT(inner).setAnchorMax({1, 1});
    RT(inner).setSizeDelta({0, 0});
    auto corner = CreateUiObject("corner", &stretched->transform());
    RT(corner).setAnchorMin({0, 1});
    RT(corner).setAnchorMax({0, 1});
    RT(corner).setPivot({0, 1});
    RT(corner).setSizeDelta({10, 10});
    RT(corner).setAnchoredPosition({2, -2});
    // The listener is attached after the tree is laid out, so the count covers just the changes
    // made from here on.
    int innerChanges = 0;
    RT(inner).sizeChanged().AddListener([&] { ++innerChanges; });

    // 400 - 20 = 380 and 300 - 20 = 280, and inner fills its parent exactly. The parent's top left
    // is then (-190, 140), which puts the corner object at (-188, 138).
    ExpectRect(RT(inner).rect(), -190, -140, 380, 280);
    EXPECT_TRUE(ApproxEqual(Vector2(RT(corner).localPosition()), {-188, 138}, 1e-4f));

    RT(root).setSizeDelta({600, 500});
    // The new size must pass through two levels: 600 - 20 = 580 and 500 - 20 = 480.
    ExpectRect(RT(inner).rect(), -290, -240, 580, 480);
    // The anchored position stays; the local position follows the parent's new corner.
    EXPECT_TRUE(ApproxEqual(RT(corner).anchoredPosition(), {2, -2}, 1e-4f));
    EXPECT_TRUE(ApproxEqual(Vector2(RT(corner).localPosition()), {-288, 238}, 1e-4f));
    // One resize of the root gives one notification two levels down, not one for each level
    // passed.
    EXPECT_EQ(innerChanges, 1);

    // A moved local position moves the anchored position.
    RT(corner).setLocalPosition({-280, 230, 0});
    // The stretched parent's top left is now (-290, 240), and (-280, 230) minus that is (10, -10).
    EXPECT_TRUE(ApproxEqual(RT(corner).anchoredPosition(), {10, -10}, 1e-4f));

    // World corners follow the parent chain.
    root->transform().setLocalPosition({100, 0, 0});
    root->transform().setLocalScale({2, 2, 1});
    // Index 1 is the top left corner and index 3 the bottom right. The object is 10 × 10 with its
    // pivot at the top left, so in root space they are (-280, 230) and (-270, 220); scaling by 2
    // comes before the shift by 100.
    auto wc = RT(corner).GetWorldCorners();
    EXPECT_TRUE(ApproxEqual(wc[1], Vector3{100 + 2 * -280.0f, 2 * 230.0f, 0}, 1e-3f));
    EXPECT_TRUE(ApproxEqual(wc[3], Vector3{100 + 2 * -270.0f, 2 * 220.0f, 0}, 1e-3f));
}

TEST(RectTransformEdges, InsetFromEdgesAndSizeWithCurrentAnchors) {
    KestroTest::EngineHarness harness;
    auto root = CreateUiObject("root");
    RT(root).setSizeDelta({400, 300});
    auto child = CreateUiObject("child", &root->transform());
    RectTransform& rt = RT(child);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 100);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 30);
    // The root sits at the origin unscaled, so world corners equal positions in its rectangle.
    // Index 0 is the lower left corner and index 2 the upper right.
    const auto corners = rt.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -190, 1e-4f);  // parent left + inset
    EXPECT_NEAR(corners[2].x, -90, 1e-4f);
    EXPECT_NEAR(corners[2].y, 145, 1e-4f);  // parent top - inset
    EXPECT_NEAR(corners[0].y, 115, 1e-4f);

    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    // The size delta is solved from the wanted size: the anchors span 400, so 250 needs 250 - 400
    // = -150.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
    EXPECT_NEAR(rt.rect().width, 250, 1e-4f);
    EXPECT_NEAR(rt.sizeDelta().x, -150, 1e-4f);
}

TEST(RectTransformParenting, KeepingWorldPlacementOrAnchoredValues) {
    KestroTest::EngineHarness harness;
    auto a = CreateUiObject("a");
    RT(a).setSizeDelta({400, 300});
    auto b = CreateUiObject("b");
    RT(b).setSizeDelta({200, 100});
    b->transform().setLocalPosition({50, 50, 0});
    auto child = CreateUiObject("child", &a->transform());
    RT(child).setAnchorMin({0, 0});
    RT(child).setAnchorMax({0, 0});
    RT(child).setAnchoredPosition({20, 30});
    // Taken before reparenting, as the value the first SetParent has to preserve: (-200 + 20, -150
    // + 30) = (-180, -120).
    const Vector3 world = child->transform().position();

    child->transform().SetParent(&b->transform(), true);
    EXPECT_TRUE(ApproxEqual(child->transform().position(), world, 1e-4f));
    // The child's pivot sits at (-180, -120) in the world, which is (-130, -120) from b's lower-left corner.
    EXPECT_TRUE(ApproxEqual(RT(child).anchoredPosition(), {-130, -120}, 1e-4f));

    // Without keeping the world placement, the anchored position stays and the local position follows.
    child->transform().SetParent(&a->transform(), false);
    EXPECT_TRUE(ApproxEqual(RT(child).anchoredPosition(), {-130, -120}, 1e-4f));
    // Measured from a's lower left corner: -200 - 130 = -330 and -150 - 120 = -270.
    EXPECT_TRUE(ApproxEqual(Vector2(child->transform().localPosition()), {-330, -270}, 1e-4f));
}

TEST(RectTransformScreen, ScreenPointsThroughOverlayAndCamera) {
    KestroTest::UiScene ui;
    auto box = ui.Add("box", nullptr, {10, 20}, {100, 100});
    Vector2 local;
    // ASSERT, because local is an output that holds nothing useful if the conversion fails. With
    // the screen centre at (640, 360), the point is (20, 40) on the canvas, and taking off the box
    // position (10, 20) leaves (10, 20).
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {660, 400}, nullptr, local));
    EXPECT_TRUE(ApproxEqual(local, {10, 20}, 1e-3f));
    // The box's right edge is at 640 + 10 + 50 = 700, so these two points lie one pixel inside and
    // one pixel outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RT(box), {640 + 10 + 49, 380}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RT(box), {640 + 10 + 51, 380}, nullptr));

    // A camera canvas: an orthographic camera showing 7.2 units over 720 pixels, the canvas 5 units away.
    auto camObject = SceneObject::Create("UICamera");
    camObject->transform().setPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->setOrthographic(true);
    // This is half the visible height, so 3.6 shows 7.2 units.
    cam->setOrthographicSize(3.6f);
    cam->setNearClipPlane(0);
    ui.canvas().setRenderMode(RenderMode::ScreenSpaceCamera);
    ui.canvas().setPlaneDistance(5);
    ui.canvas().setWorldCamera(cam);
    // The canvas is placed in front of the camera, -10 + 5 = -5, and scaled by 7.2 / 720 = 0.01 so
    // that one canvas unit still covers one pixel.
    EXPECT_NEAR(ui.root().position().z, -5, 1e-4f);
    EXPECT_NEAR(ui.root().lossyScale().x, 0.01f, 1e-6f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {740, 360}, cam, local));
    // (740 - 640, 360 - 360) less the box position (10, 20).
    EXPECT_TRUE(ApproxEqual(local, {90, -20}, 1e-3f));
    const Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, box->transform().position());
    EXPECT_TRUE(ApproxEqual(s, {650, 380}, 1e-2f));
}

TEST(CameraConversions, PerspectiveRoundTripAndRays) {
    KestroTest::EngineHarness harness;
    auto o = SceneObject::Create("cam");
    auto* cam = o->AddComponent<Camera>();
    o->transform().setPosition({1, 2, 3});
    o->transform().setEulerAngles({10, 30, 0});
    const Vector3 world{4, 1, 20};
    // The z component carries the depth; without it ScreenToWorldPoint could not recover the
    // point.
    const Vector3 screen = cam->WorldToScreenPoint(world);
    EXPECT_TRUE(ApproxEqual(cam->ScreenToWorldPoint(screen), world, 1e-3f));
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    // Measured from the ray's own origin, so the check holds wherever along the line of sight the
    // ray begins.
    const Vector3 toWorld = (world - ray.origin).normalized();
    EXPECT_TRUE(ApproxEqual(toWorld, ray.direction, 1e-4f));
    // The screen centre looks down the forward axis.
    const Vector3 v = cam->WorldToViewportPoint(o->transform().position() + o->transform().forward() * 5);
    EXPECT_TRUE(ApproxEqual(v, {0.5f, 0.5f, 5}, 1e-4f));
}

}  // namespace
