#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "tests/support/InputScriptRun.h"
#include "tests/support/UiScene.h"
#include "widgets/PinchZoom.h"

using namespace KestroEngine;
using KestroTest::UiScene;

namespace {

// A zoomable map: the wrapper is scaled, the content inside it resized and moved, and the target gives the
// unzoomed size (200 × 100). Fingers are injected at the screen centre's height, `spread` pixels apart.
struct PinchZoomTest : ::testing::Test {
    PinchZoomTest() {
        wrapperObject = ui.Add("Wrapper", nullptr, {0, 0}, {400, 400});
        contentObject = ui.Add("Content", &wrapperObject->transform(), {0, 0}, {10, 10});
        targetObject = ui.Add("Target", nullptr, {0, 0}, {200, 100});
        zoom = wrapperObject->AddComponent<PinchZoom>();
        zoom->wrapper = Ref(Rect(wrapperObject));
        zoom->contentRect = Ref(Rect(contentObject));
        zoom->targetObject = Ref(Rect(targetObject));
        ui.harness().Step();
    }
    static RectTransform* Rect(const Ref<SceneObject>& o) {
        return static_cast<RectTransform*>(&o->transform());
    }

    void Fingers(TouchPhase phase, float spread) {
        Input::InjectTouch(0, phase, {640.0f - spread / 2, 360.0f});
        Input::InjectTouch(1, phase, {640.0f + spread / 2, 360.0f});
        ui.harness().Step();
    }
    void Lift(float spread) {
        Fingers(TouchPhase::Ended, spread);
        ui.harness().Step();  // the ended touches leave, and the return starts
    }
    float WrapperScale() const { return wrapperObject->transform().localScale().x; }
    Vector2 ContentSize() const { return Rect(contentObject)->sizeDelta(); }

    UiScene ui;
    Ref<SceneObject> wrapperObject, contentObject, targetObject;
    PinchZoom* zoom = nullptr;
};

TEST_F(PinchZoomTest, TheFirstFrameTakesTheUnzoomedSizeAndTheElasticRange) {
    EXPECT_EQ(zoom->defauldCellSize, Vector2(200, 100));
    EXPECT_EQ(ContentSize(), Vector2(200, 100));
    EXPECT_FLOAT_EQ(zoom->minScaleRange, 0.4f);
    EXPECT_FLOAT_EQ(zoom->maxScaleRange, 24.0f);
    EXPECT_FLOAT_EQ(WrapperScale(), 1.0f);
}

// As a template brings it: set up inactive, then switched on. Enabling applies scale 1 to a content whose
// unzoomed size and centre are not known yet, so the content starts at the origin, whatever its template
// position.
TEST_F(PinchZoomTest, EnablingPutsTheContentAtTheOriginBeforeTheFirstFrame) {
    Ref<SceneObject> map = ui.Add("Map", nullptr, {0, 0}, {400, 400});
    map->SetActive(false);
    Ref<SceneObject> inner = ui.Add("Inner", &map->transform(), {30, -20}, {10, 10});
    auto* pinch = map->AddComponent<PinchZoom>();
    pinch->wrapper = Ref(Rect(map));
    pinch->contentRect = Ref(Rect(inner));
    pinch->targetObject = Ref(Rect(targetObject));
    map->SetActive(true);
    EXPECT_EQ(Rect(inner)->localPosition(), Vector3::zero());
    ui.harness().Step();
    EXPECT_EQ(pinch->center, Vector3::zero());
    EXPECT_EQ(Rect(inner)->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(Rect(inner)->sizeDelta(), Vector2(200, 100));
}

TEST_F(PinchZoomTest, APinchBeyondTheRangeStopsAtItsElasticLimitAndEasesBack) {
    Fingers(TouchPhase::Began, 100);
    EXPECT_TRUE(zoom->isPinch);
    Fingers(TouchPhase::Moved, 1500);
    EXPECT_FLOAT_EQ(zoom->scale, 15.0f);
    EXPECT_FLOAT_EQ(WrapperScale(), 15.0f);
    EXPECT_EQ(ContentSize(), Vector2(3000, 1500));
    // 30 is held at 24 for as long as the fingers stay down.
    Fingers(TouchPhase::Moved, 3000);
    ui.harness().Step(10);
    EXPECT_FLOAT_EQ(zoom->scale, 24.0f);

    Lift(3000);
    EXPECT_FALSE(zoom->isPinch);
    EXPECT_TRUE(zoom->returning());
    EXPECT_LT(zoom->scale, 24.0f);
    EXPECT_GT(zoom->scale, 20.0f);
    // Linear over 0.2 s of game time: at 30 frames a second one step is 4/6 of the way.
    ASSERT_TRUE(ui.harness().StepUntil([&] { return !zoom->returning(); }, 30));
    EXPECT_NEAR(zoom->scale, 20.0f, 4.0f / 6.0f + 1e-3f);
    EXPECT_FLOAT_EQ(WrapperScale(), zoom->scale);
    const float settled = zoom->scale;
    ui.harness().Step(10);
    EXPECT_EQ(zoom->scale, settled);
}

TEST_F(PinchZoomTest, BelowTheRangeItReturnsToTheMinimumAndWithinTheRangeItStays) {
    Fingers(TouchPhase::Began, 200);
    Fingers(TouchPhase::Moved, 20);  // 0.1, held at 0.4
    EXPECT_FLOAT_EQ(zoom->scale, 0.4f);
    Lift(20);
    ASSERT_TRUE(ui.harness().StepUntil([&] { return !zoom->returning(); }, 30));
    EXPECT_NEAR(zoom->scale, 0.5f, 0.1f / 6.0f + 1e-3f);

    // A second pinch continues from the current scale; ending inside the range leaves it there.
    const float start = zoom->scale;
    Fingers(TouchPhase::Began, 100);
    Fingers(TouchPhase::Moved, 400);
    EXPECT_NEAR(zoom->scale, start * 4.0f, 1e-4f);
    const float held = zoom->scale;
    Lift(400);
    ui.harness().Step(10);
    EXPECT_EQ(zoom->scale, held);
}

TEST_F(PinchZoomTest, ANewPinchTakesOverFromTheReturn) {
    Fingers(TouchPhase::Began, 100);
    Fingers(TouchPhase::Moved, 3000);
    Lift(3000);
    ASSERT_TRUE(zoom->returning());
    Fingers(TouchPhase::Began, 100);
    EXPECT_FALSE(zoom->returning());
    const float from = zoom->scale;
    ui.harness().Step(10);
    EXPECT_EQ(zoom->scale, from);
    // Fingers that go down on one spot set the reference once they spread.
    Lift(100);
    ui.harness().StepUntil([&] { return !zoom->returning(); }, 30);
    const float before = zoom->scale;
    Fingers(TouchPhase::Began, 0);
    Fingers(TouchPhase::Moved, 50);
    EXPECT_EQ(zoom->scale, before);
    Fingers(TouchPhase::Moved, 55);
    EXPECT_NEAR(zoom->scale, before * 1.1f, 1e-3f);
}

TEST_F(PinchZoomTest, EnablingAgainStartsAtScaleOneAndTheReturnFollowsGameTime) {
    Fingers(TouchPhase::Began, 100);
    Fingers(TouchPhase::Moved, 300);
    Lift(300);
    EXPECT_FLOAT_EQ(zoom->scale, 3.0f);
    zoom->setEnabled(false);
    zoom->setEnabled(true);
    EXPECT_FLOAT_EQ(zoom->scale, 1.0f);
    EXPECT_FLOAT_EQ(WrapperScale(), 1.0f);
    EXPECT_EQ(ContentSize(), Vector2(200, 100));

    zoom->scale = 30.0f;
    Time::setTimeScale(0);
    zoom->StartTweenCoroutine();  // its first step takes this frame's time, before the pause
    const float paused = zoom->scale;
    ui.harness().Step(30);
    EXPECT_TRUE(zoom->returning());
    EXPECT_EQ(zoom->scale, paused);
    Time::setTimeScale(1);
    ASSERT_TRUE(ui.harness().StepUntil([&] { return !zoom->returning(); }, 30));
    EXPECT_NEAR(zoom->scale, 20.0f, 10.0f / 6.0f + 1e-3f);
}

TEST_F(PinchZoomTest, AnInputScriptPinchZoomsFromTheCurrentScale) {
    const struct {
        const char* script;
        float scale;
    } pinches[] = {
        {"pinch 640 360 100 300", 3.0f},
        // From 3, ten times the distance: 30, held at 24 while the fingers stay, eased back to 20.
        {"pinch @Wrapper 100 1000 5", 20.0f},
        {"pinch @Wrapper 300 150 3", 10.0f},
    };
    for (const auto& pinch : pinches) {
        EXPECT_EQ(KestroTest::RunInputScript(ui.harness(), pinch.script), "") << pinch.script;
        ui.harness().Step(10);
        EXPECT_FALSE(zoom->isPinch) << pinch.script;
        EXPECT_NEAR(zoom->scale, pinch.scale, 0.7f) << pinch.script;
        EXPECT_FLOAT_EQ(WrapperScale(), zoom->scale) << pinch.script;
    }
}

}  // namespace
