/*
 * Drives the small UI components (drag and drop, scroll edge indicator, toggle and button
 * followers, slider) inside a real window, mostly through injected mouse input. Each test opens
 * one window from a JSON description, looks its elements up by name, then steps frames so that the
 * input reaches them. The components answer through callbacks, active flags, colours or log
 * messages, and the tests compare those. Injected input takes effect in the next scene.Step(), so
 * the order of inject, step and check matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/InputScriptRun.h"
#include "tests/support/WindowTestScene.h"
#include "tests/tools/LogRecorder.h"
#include "ui/ScrollRectEdge.h"
#include "ui/UIActiveObjects.h"
#include "ui/UIDragDropObject.h"
#include "ui/UISlider.h"
#include "ui/UIToggleColor.h"
#include "ui/UIToggleObjects.h"

using namespace KestroEngine;
using KestroTest::WindowSpec;
using KestroTest::WindowTestScene;

namespace {

// Builds a 100 x 100 element at anchored (x, 0) with an Image, which gives the pointer something
// to hit. The components in `extra` are added after those two, in their given order; an empty
// `extra` adds none.
nlohmann::json Element(const std::string& name, float x, const nlohmann::json& extra) {
    nlohmann::json components = nlohmann::json::array(
        {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {100, 100}}, {"anchoredPosition", {x, 0}}}}},
         {{"type", "Image"}}});
    for (const auto& c : extra) components.push_back(c);
    return {{"name", name}, {"components", components}};
}

// A full-screen window with the children given; the screen is 1280 x 720 at scale 1, so a child at
// anchored x sits at screen (640 + x, 360).
struct SmallControlsTest : ::testing::Test {
    // Must run before Child, On or Drag, which work on the opened window. ASSERT_NE returns from
    // the function it stands in, so this one has to return void.
    void Open(const nlohmann::json& children) {
        scene.WriteBuiltinWindow("Panel", {.children = children});
        (void)UIManager::ShowAsync("Panel");
        panel = UIManager::Find("Panel");
        ASSERT_NE(panel, nullptr);
    }
    // The result of Find is dereferenced at once, so the name must exist below the panel.
    SceneObject* Child(const std::string& name) { return panel->transform()->Find(name)->sceneObject(); }
    template <class T>
    T* On(const std::string& name) {
        // Null when the element exists but has no such component.
        return Child(name)->GetComponent<T>();
    }
    // Presses at `from`, moves in steps to `to` (one frame each) and releases there.
    void Drag(Vector2 from, Vector2 to, int steps = 6) {
        // The press gets a frame of its own at `from`, so the drag starts from that element and
        // not from somewhere along the way.
        Input::InjectMouseMove(from);
        Input::InjectMouseButton(0, true);
        scene.Step();
        for (int i = 1; i <= steps; ++i) {
            // With six steps, {440, 360} to {840, 360} moves about 67 pixels a frame. At i ==
            // steps the fraction is exactly 1, so the pointer is already at `to` when the button
            // is released a frame later.
            Input::InjectMouseMove(from + (to - from) * (float(i) / float(steps)));
            scene.Step();
        }
        Input::InjectMouseButton(0, false);
        scene.Step();
    }

    WindowTestScene scene;
    UIBase* panel = nullptr;
};

// Src is centred at screen (440, 360) and Dst at (840, 360). Begin is recorded on the source only,
// and drop, enter and exit on the target only, so each vector tells which side raised the event.
struct DragDropTest : SmallControlsTest {
    void SetUp() override {
        Open(nlohmann::json::array({Element("Src", -200, {{{"type", "UIDragDropObject"}}}),
                                    Element("Dst", 200, {{{"type", "UIDragDropObject"}}})}));
        src = On<UIDragDropObject>("Src");
        dst = On<UIDragDropObject>("Dst");
        src->onBeginDragAction = System::Action_SceneObject([this](SceneObject* o) { begun.push_back(o); });
        dst->onDropAction = System::Action_SceneObject([this](SceneObject* o) { dropped.push_back(o); });
        dst->onPointerEnterAction =
            System::Action_SceneObject([this](SceneObject* o) { entered.push_back(o); });
        dst->onPointerExitAction =
            System::Action_SceneObject([this](SceneObject* o) { exited.push_back(o); });
    }
    UIDragDropObject* src = nullptr;
    UIDragDropObject* dst = nullptr;
    std::vector<SceneObject*> begun, dropped, entered, exited;
};

TEST_F(DragDropTest, ACopyFollowsThePointerAndTheTargetSeesEnterAndDrop) {
    Input::InjectMouseMove({440, 360});
    Input::InjectMouseButton(0, true);
    scene.Step();
    // This single move both starts the drag and places the copy at the new pointer position.
    Input::InjectMouseMove({600, 400});
    scene.Step();
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0], Child("Src"));
    // The copy hangs under the window's canvas, last, centred, at the pointer in centre-origin units.
    RectTransform* copy = src->DraggedCopy(-1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), panel->transform());
    // The last sibling draws on top of the window's other children.
    EXPECT_EQ(copy->GetSiblingIndex(), int(panel->transform()->childCount()) - 1);
    // With anchors and pivot in the middle, anchoredPosition is the offset from the canvas centre:
    // 600 - 640 = -40 and 400 - 360 = 40.
    EXPECT_EQ(copy->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(copy->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(copy->anchoredPosition().x, -40.0f);
    EXPECT_FLOAT_EQ(copy->anchoredPosition().y, 40.0f);

    // Over the target: the copy does not hide it from the pointer.
    Input::InjectMouseMove({840, 360});
    scene.Step();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], Child("Dst"));
    Input::InjectMouseButton(0, false);
    scene.Step();
    // The target is handed the source element, not the copy that was under the pointer. The source
    // forgets its copy in the release frame; the child count is read one frame later.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0], Child("Src"));
    EXPECT_EQ(src->DraggedCopy(-1), nullptr);
    scene.Step();
    EXPECT_EQ(panel->transform()->childCount(), 3u);  // Src, Dst, Label: the copy is gone
}

TEST_F(DragDropTest, TheInputScriptDragsOneElementOntoAnother) {
    EXPECT_EQ(KestroTest::RunInputScript(scene.harness(), "drag @Panel/Src @Panel/Dst 8"), "");
    // Whole vectors are compared, so a second begin, enter or drop would fail as well as a missing
    // one.
    EXPECT_EQ(begun, std::vector<SceneObject*>{Child("Src")});
    EXPECT_EQ(entered, std::vector<SceneObject*>{Child("Dst")});
    EXPECT_EQ(dropped, std::vector<SceneObject*>{Child("Src")});
    EXPECT_EQ(src->DraggedCopy(-1), nullptr);
}

TEST_F(DragDropTest, DropsAreRefusedByTargetOrSourceButExitIsAlwaysReported) {
    // A refusing target hears neither enter nor drop, though the source still begins its drag.
    // That begin is the first of the two counted below.
    dst->canDrop = false;
    Drag({440, 360}, {840, 360});
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(entered.empty());

    dst->canDrop = true;
    src->canDrag = false;
    Drag({440, 360}, {840, 360});
    EXPECT_EQ(begun.size(), 2u);  // raised even when the element may not be dragged
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(src->DraggedCopy(-1), nullptr);

    // No drag at all: moving over the target and off it reports the exit.
    exited.clear();
    // Dst covers x 790 to 890 and y 310 to 410, so (840, 360) is inside and (1200, 700) is well
    // outside. Exits left over from the drags were cleared, which leaves exactly one to count.
    Input::InjectMouseMove({840, 360});
    scene.Step();
    Input::InjectMouseMove({1200, 700});
    scene.Step();
    ASSERT_EQ(exited.size(), 1u);
    EXPECT_EQ(exited[0], Child("Dst"));
}

TEST_F(SmallControlsTest, ScrollEdgeFollowsTheNormalisedPosition) {
    Open(nlohmann::json::array(
        {{{"name", "View"},
          {"components", nlohmann::json::array({{{"type", "RectTransform"}}, {{"type", "ScrollRect"}}})},
          {"children",
           nlohmann::json::array(
               {{{"name", "Edge"},
                 {"components", nlohmann::json::array(
                                    {{{"type", "RectTransform"}},
                                     {{"type", "Image"}},
                                     {{"type", "ScrollRectEdge"}, {"fields", {{"blink", false}}}}})}}})}}}));
    auto* edge = panel->transform()->Find("View/Edge")->sceneObject()->GetComponent<ScrollRectEdge>();
    ASSERT_NE(edge, nullptr);
    struct Case {
        ScrollRectEdge::Direction direction;
        Vector2 position;
        bool isEdge;
    };
    using D = ScrollRectEdge::Direction;
    // Left and right read only x, up and down only y. The indicator shows at positions between the
    // two ends and is hidden at the ends and far outside the 0 to 1 range.
    const Case cases[] = {
        {D::eRight, {0.5f, 0}, true}, {D::eRight, {1, 0}, false},     {D::eRight, {0, 0}, false},
        {D::eLeft, {0.5f, 0}, true},  {D::eLeft, {0, 0}, false},      {D::eLeft, {1, 0}, false},
        {D::eUp, {0, 0.5f}, true},    {D::eUp, {0, 1}, false},        {D::eDown, {0, 0.5f}, true},
        {D::eDown, {0, 0}, false},    {D::eRight, {-1000, 0}, false}, {D::eLeft, {1000, 0}, false},
    };
    for (const Case& c : cases) {
        // One indicator serves all cases, so each starts from the active state the previous one
        // left. It must be able to switch itself on again after being hidden.
        edge->direction = c.direction;
        edge->OnValueChanged(c.position);
        EXPECT_EQ(edge->isEdge(), c.isEdge)
            << int(c.direction) << " at " << c.position.x << "," << c.position.y;
        EXPECT_EQ(edge->sceneObject()->activeSelf(), c.isEdge);
    }
    // Listening to the view: an inactive indicator still hears position changes.
    edge->direction = D::eRight;
    // The last case left the object inactive, so only the listener on the ScrollRect's own event
    // can bring it back; 0.3 lies between the ends.
    panel->transform()->Find("View")->sceneObject()->GetComponent<ScrollRect>()->onValueChanged().Invoke(
        {0.3f, 0});
    EXPECT_TRUE(edge->sceneObject()->activeSelf());
}

// The elements have an Image but no Button, Toggle or ScrollRect. The recorder is created before
// the window opens, so it also catches errors logged while the window is being built.
TEST_F(SmallControlsTest, MissingControlsAreLoggedAndLeaveTheComponentInert) {
    KestroTest::LogRecorder log;
    Open(nlohmann::json::array({Element("A", 0, {{{"type", "UIActiveObjects"}}}),
                                Element("T", 0, {{{"type", "UIToggleObjects"}}, {{"type", "UIToggleColor"}}}),
                                Element("E", 0, {{{"type", "ScrollRectEdge"}}})}));
    scene.Step();
    EXPECT_TRUE(log.Has("找不到 Button.", LogType::Error));
    EXPECT_TRUE(log.Has("找不到 Toggle.", LogType::Error));
    EXPECT_TRUE(log.Has("[ScrollRectEdge] need scroll rect.", LogType::Error));
}

TEST_F(SmallControlsTest, ToggleAndButtonFollowersShowAndHideTheirObjects) {
    Open(nlohmann::json::array({Element("Tog", -300,
                                        {{{"type", "Toggle"}, {"fields", {{"isOn", true}}}},
                                         {{"type", "UIToggleObjects"}},
                                         {{"type", "UIToggleColor"}}}),
                                Element("Btn", 300, {{{"type", "Button"}}, {{"type", "UIActiveObjects"}}}),
                                Element("On", 0, {}), Element("Off", 0, {})}));
    Ref<SceneObject> on(Child("On")), off(Child("Off"));
    // The lists, target and colours are assigned between opening the window and the first frame,
    // because the followers apply the toggle's state in that frame.
    auto* objects = On<UIToggleObjects>("Tog");
    objects->active = {on};
    objects->deactive = {off};
    auto* color = On<UIToggleColor>("Tog");
    color->target = Ref<Graphic>(On<Image>("Tog"));
    color->activeColor = {0, 1, 0, 1};
    color->deactiveColor = {1, 0, 0, 1};
    scene.Step();  // both first run with the toggle on
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(On<Image>("Tog")->color(), Color(0, 1, 0, 1));

    // Turning the toggle off hides `active` and leaves `deactive` hidden as it was.
    On<Toggle>("Tog")->setIsOn(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // No frame has run since setIsOn, so the followers react within the call itself. The colour
    // switches both ways, unlike the `deactive` list.
    EXPECT_EQ(On<Image>("Tog")->color(), Color(1, 0, 0, 1));

    auto* buttons = On<UIActiveObjects>("Btn");
    buttons->active = {on};
    buttons->deactive = {off};
    // Passing false swaps both lists here: `active` is hidden and `deactive` is shown. The real
    // click at 640 + 300 = 940 then does the reverse.
    buttons->OnClick(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    scene.Click({940, 360});
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    // A destroyed follower leaves no listener behind on the toggle.
    DestroyImmediate(objects);
    DestroyImmediate(color);
    // Read straight after DestroyImmediate, so both followers must remove their listeners while
    // being destroyed. A listener left behind would run on a destroyed component in the setIsOn
    // call that follows.
    EXPECT_EQ(On<Toggle>("Tog")->onValueChanged().GetListenerCount(), 0);
    On<Toggle>("Tog")->setIsOn(true);
}

// The slider is 400 wide around x 640, so it spans 440 to 840, and the stretched Area gives the
// handle that whole width. A click at 740 would mean (740 - 440) / 400 = 0.75 if a press moved the
// handle, yet the value stays 0.
TEST_F(SmallControlsTest, ASliderMovesOnlyByDraggingAndReportsEachDrag) {
    Open(nlohmann::json::array(
        {{{"name", "S"},
          {"components",
           nlohmann::json::array(
               {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {400, 40}}}}},
                {{"type", "Image"}},
                {{"type", "UISlider"},
                 {"fields", {{"handleRect", {{"ref", "S/Area/Handle"}, {"component", "RectTransform"}}}}}}})},
          {"children",
           nlohmann::json::array(
               {{{"name", "Area"},
                 {"components",
                  nlohmann::json::array(
                      {{{"type", "RectTransform"},
                        {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}})},
                 {"children", nlohmann::json::array(
                                  {{{"name", "Handle"},
                                    {"components", nlohmann::json::array(
                                                       {{{"type", "RectTransform"},
                                                         {"fields", {{"sizeDelta", {20, 0}}}}}})}}})}}})}}}));
    auto* slider = On<UISlider>("S");
    ASSERT_NE(slider, nullptr);
    int drags = 0;
    slider->onDrag = System::Action([&] { ++drags; });
    scene.Click({740, 360});  // three quarters along: a press alone does not move it
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(drags, 0);

    // The value follows the pointer's position, not the distance travelled: the drag covers only
    // half the track, but ends at (840 - 440) / 400 = 1. The number of onDrag calls is left open
    // as long as there is at least one.
    Drag({640, 360}, {840, 360});
    EXPECT_NEAR(slider->value(), 1.0f, 1e-4f);
    EXPECT_GT(drags, 0);
}

}  // namespace
