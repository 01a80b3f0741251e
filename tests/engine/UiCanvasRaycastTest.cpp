/*
 * Tests how a canvas scales with the screen and which graphics a pointer hits, in which order. The
 * scaler cases are a table run through one parameterised test. The raycast tests place images by
 * centre and size, then ask HitNames for a screen point and compare the names from front to back.
 * A centred image is hit at (640, 360), so an offset of 300 to the right is reached at 640 + 300.
 * Sorting order, hierarchy, groups, masks and cameras are then varied one after another on the
 * same scene, so later expectations depend on earlier steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;

namespace {

// One screen with its expected scale factor. The match value matters just for MatchWidthOrHeight;
// the other modes carry 0.
struct ScalerCase {
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float factor;
};

const ScalerCase kScalerCases[] = {
    {1280, 720, CanvasScaler::ScreenMatchMode::Expand, 0, 1.0f},
    {1920, 1080, CanvasScaler::ScreenMatchMode::Expand, 0, 1.5f},
    {2340, 1080, CanvasScaler::ScreenMatchMode::Expand, 0, 1.5f},
    {2340, 1080, CanvasScaler::ScreenMatchMode::Shrink, 0, 1.828125f},
    {2340, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.828125f},
    {2340, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1.5f},
    {2340, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.828125f * 1.5f)},
    {1920, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.5f},
};

class CanvasScalerFactors : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerFactors, ScaleWithScreenSizeAgainst1280x720) {
    const ScalerCase& c = GetParam();
    KestroTest::UiScene ui;
    Screen::SetResolution(c.width, c.height);
    auto* scaler = ui.root().sceneObject()->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setScreenMatchMode(c.mode);
    scaler->setMatchWidthOrHeight(c.match);
    // Applied at once, before any frame.
    EXPECT_NEAR(ui.canvas().scaleFactor(), c.factor, 1e-4f);
    // The canvas measures itself in scaled units, screen size over factor: 2340x1080 at 1.5 gives
    // a root of 1560x720.
    EXPECT_NEAR(ui.root().rect().width, c.width / c.factor, 1e-2f);
    EXPECT_NEAR(ui.root().rect().height, c.height / c.factor, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerFactors, ::testing::ValuesIn(kScalerCases));

TEST(CanvasScalerFollowsScreen, ResizeTakesEffectWithinTheFrame) {
    KestroTest::UiScene ui;
    auto* scaler = ui.root().sceneObject()->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    // The scaler is already set up here, so it has to pick up the new screen size by itself during
    // the step.
    Screen::SetResolution(1920, 1080);
    ui.harness().Step();
    EXPECT_NEAR(ui.canvas().scaleFactor(), 1.5f, 1e-5f);
    EXPECT_NEAR(ui.root().rect().width, 1280, 1e-3f);
    // Disabling restores a factor of 1 at once; no step follows before the check.
    scaler->setEnabled(false);
    EXPECT_NEAR(ui.canvas().scaleFactor(), 1.0f, 1e-5f);
}

// Returns the names of the hit objects in the order RaycastAll delivers them, the frontmost first.
std::vector<std::string> HitNames(KestroTest::UiScene& ui, Vector2 screen) {
    PointerEventData data(&ui.eventSystem());
    data.position = screen;
    std::vector<RaycastResult> results;
    ui.eventSystem().RaycastAll(data, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->name());
    return names;
}

TEST(GraphicRaycastOrder, HierarchyDepthThenCanvasSortingOrder) {
    KestroTest::UiScene ui;
    auto back = ui.AddImage("back", nullptr, {0, 0}, {200, 200});
    ui.AddImage("front", nullptr, {0, 0}, {100, 100});
    ui.AddImage("child", &back->transform(), {0, 0}, {50, 50});
    // Covers 275 to 325 right of the centre, so it must be missing from the hits at the centre.
    ui.AddImage("elsewhere", nullptr, {300, 0}, {50, 50});
    // Drawn after: later siblings, and children after their parent.
    EXPECT_EQ(HitNames(ui, {640, 360}), (std::vector<std::string>{"front", "child", "back"}));

    // A second canvas of a higher sorting order lies on top, whatever its hierarchy.
    auto other = CreateUiObject("Other");
    auto* canvas2 = other->AddComponent<Canvas>();
    other->AddComponent<GraphicRaycaster>();
    // Order 10 lifts this canvas above the first one; the later change to -5 puts the same image
    // behind everything.
    canvas2->setSortingOrder(10);
    ui.AddImage("top", &other->transform(), {0, 0}, {80, 80});
    EXPECT_EQ(HitNames(ui, {640, 360}), (std::vector<std::string>{"top", "front", "child", "back"}));
    canvas2->setSortingOrder(-5);
    EXPECT_EQ(HitNames(ui, {640, 360}), (std::vector<std::string>{"front", "child", "back", "top"}));

    // A nested canvas that overrides sorting is sorted on its own order.
    auto nested = ui.Add("nested", &back->transform(), {0, 0}, {120, 120});
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    // Without the override, a nested canvas keeps its place in the parent's order. With it, order
    // 20 brings popup to the front, although back, its ancestor, is hindmost in the first canvas.
    nestedCanvas->setOverrideSorting(true);
    nestedCanvas->setSortingOrder(20);
    ui.AddImage("popup", &nested->transform(), {0, 0}, {60, 60});
    EXPECT_EQ(HitNames(ui, {640, 360}).front(), "popup");
    // The image back reaches 100 to each side, so at 300 nothing but this one image is left.
    EXPECT_EQ(HitNames(ui, {640 + 300, 360}), (std::vector<std::string>{"elsewhere"}));
}

TEST(GraphicRaycastFilters, TargetsGroupsAndMasks) {
    KestroTest::UiScene ui;
    auto panel = ui.AddImage("panel", nullptr, {0, 0}, {400, 400});
    auto button = ui.AddImage("button", &panel->transform(), {0, 0}, {100, 100});
    // A graphic that is no raycast target lets the ray through, and the panel behind it is hit
    // instead.
    button->GetComponent<Graphic>()->setRaycastTarget(false);
    EXPECT_EQ(HitNames(ui, {640, 360}), (std::vector<std::string>{"panel"}));
    button->GetComponent<Graphic>()->setRaycastTarget(true);

    auto* group = panel->AddComponent<CanvasGroup>();
    // The group covers the panel and its descendants, so the button vanishes from the hits too.
    group->setBlocksRaycasts(false);
    EXPECT_TRUE(HitNames(ui, {640, 360}).empty());
    // A group that ignores its parents decides alone.
    auto* inner = button->AddComponent<CanvasGroup>();
    inner->setIgnoreParentGroups(true);
    EXPECT_EQ(HitNames(ui, {640, 360}), (std::vector<std::string>{"button"}));
    // Turned back on because the mask checks below need the panel as the thing that is hit behind
    // the masks.
    group->setBlocksRaycasts(true);

    // A mask stops hits outside its rectangle, also for children that stick out of it.
    auto masked = ui.AddImage("masked", nullptr, {0, 0}, {50, 50});
    masked->AddComponent<Mask>();
    // The image reaches 150 to each side, but its mask only 25. At 100 the ray passes through to
    // the panel; at 10 it lies within both.
    ui.AddImage("wide", &masked->transform(), {0, 0}, {300, 30});
    EXPECT_EQ(HitNames(ui, {640 + 100, 360}), (std::vector<std::string>{"panel"}));
    EXPECT_EQ(HitNames(ui, {640 + 10, 360}).front(), "wide");

    // A rectangle mask culls what lies wholly outside it, and clips raycasts to its padded rectangle.
    auto clip = ui.Add("clip", nullptr, {-150, 0}, {60, 60});
    // The padding shrinks the clip from 30 to 20 on each side of its centre.
    clip->AddComponent<RectMask2D>()->setPadding({10, 10, 10, 10});
    // Spans 90 to 110 from the clip's centre, wholly beyond its edge, so it is culled and not
    // merely clipped.
    auto outside = ui.AddImage("outside", &clip->transform(), {100, 0}, {20, 20});
    ui.AddImage("inside", &clip->transform(), {0, 0}, {60, 60});
    // Culling is worked out in a canvas update, so one is forced before the flag is read without a
    // frame.
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(outside->GetComponent<Graphic>()->canvasRenderer().cull());
    EXPECT_EQ(HitNames(ui, {640 - 150, 360}).front(), "inside");
    // At 25 the point is still inside the image and the unpadded rectangle, which reach 30, but
    // outside the padded 20. The hit therefore goes to the panel.
    EXPECT_EQ(HitNames(ui, {640 - 150 + 25, 360}).front(), "panel");
}

TEST(GraphicRaycastCamera, CameraCanvasesShareTheCameraAndSortByOrder) {
    KestroTest::UiScene ui;
    auto camObject = SceneObject::Create("UICamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->setOrthographic(true);
    cam->setOrthographicSize(16.0f / 9.0f);
    cam->setNearClipPlane(0);
    ui.canvas().setRenderMode(RenderMode::ScreenSpaceCamera);
    ui.canvas().setWorldCamera(cam);
    ui.canvas().setSortingOrder(5);
    ui.AddImage("window5", nullptr, {0, 0}, {300, 300});
    auto second = CreateUiObject("Second");
    auto* c2 = second->AddComponent<Canvas>();
    second->AddComponent<GraphicRaycaster>();
    c2->setRenderMode(RenderMode::ScreenSpaceCamera);
    // Both canvases use one camera, so the camera cannot decide which is in front; the sorting
    // orders 5 and 7 have to.
    c2->setWorldCamera(cam);
    c2->setPlaneDistance(50);
    c2->setSortingOrder(7);
    ui.AddImage("window7", &second->transform(), {100, 0}, {300, 300});
    // The windows span -150 to 150 and -50 to 250, so 50 lies in both, and the canvas with order 7
    // comes first.
    EXPECT_EQ(HitNames(ui, {640 + 50, 360}), (std::vector<std::string>{"window7", "window5"}));
    // Switching a window's raycaster off takes it out of the raycasts (covered windows).
    second->GetComponent<GraphicRaycaster>()->setEnabled(false);
    EXPECT_EQ(HitNames(ui, {640 + 50, 360}), (std::vector<std::string>{"window5"}));
}

}  // namespace
