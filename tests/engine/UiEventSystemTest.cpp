/*
 * Checks which object gets which pointer event, and in what order, when a mouse or a touch acts on
 * a scene. A recording component writes each event it handles into the fixture's log under its
 * object's name. Tests place images at known points, move, press and release through UiScene, then
 * take the log and compare it in full. Each taking empties the log, so an expected list covers
 * only what happened since the previous one. Button clicks are counted separately through onClick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;

namespace {

// Records every pointer event it gets, prefixed with its object's name.
class EventLog : public UIBehaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    // Must be set before the first event arrives, since Add writes through it without a check.
    // Logged does this right after adding the component.
    std::vector<std::string>* log = nullptr;
    bool acceptsDrags = true;
    Vector2 lastDelta;

    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    // The count is part of the entry, so a double click shows up as click1 and then click2.
    void OnPointerClick(PointerEventData& e) override { Add("click" + std::to_string(e.clickCount)); }
    void OnBeginDrag(PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(PointerEventData& e) override {
        lastDelta = e.delta;
        Add("drag");
    }
    void OnEndDrag(PointerEventData&) override { Add("endDrag"); }
    // Logged on the object dropped onto, with the name of the dragged object after the colon, or ?
    // when there is none.
    void OnDrop(PointerEventData& e) override {
        Add("drop:" + (e.pointerDrag ? e.pointerDrag->name() : std::string("?")));
    }

private:
    void Add(const std::string& what) { log->push_back(objectName() + "." + what); }
};

class UiEvents : public ::testing::Test {
protected:
    // Comes before ui so that it is destroyed after the scene, whose EventLog components hold its
    // address.
    std::vector<std::string> log;
    KestroTest::UiScene ui;

    // Adds a recorder that shares the fixture's log. One log for all objects is what makes the
    // order of events between two objects visible.
    EventLog* Logged(const Ref<SceneObject>& o) {
        auto* l = o->AddComponent<EventLog>();
        l->log = &log;
        return l;
    }
    // Returns the entries and leaves the log empty for the next check.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(UiEvents, ClickNeedsPressAndReleaseOnTheSameObject) {
    auto a = ui.AddImage("a", nullptr, {-100, 0}, {100, 100});
    auto b = ui.AddImage("b", nullptr, {100, 0}, {100, 100});
    auto* button = a->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // Only b is recorded; a is watched through its click counter, so its own enter and exit never
    // show in the log.
    Logged(b);
    const Vector2 onA = KestroTest::UiScene::Screen({-100, 0}), onB = KestroTest::UiScene::Screen({100, 0});

    ui.Click(onA);
    EXPECT_EQ(clicks, 1);

    // Pressed on a, released on b (moving less than a drag): neither clicks.
    ui.Press(onA);
    // The release belongs to the object that was pressed, so b sees the pointer arrive but gets no
    // up.
    ui.Release(onB);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.enter"}));

    // Pressed on b, released on a: b gets down and up, no click.
    ui.Press(onB);
    // The pointer was already over b, so there is no second enter. The up still goes to b, ahead
    // of its exit.
    ui.Release(onA);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.down", "b.up", "b.exit"}));
}

TEST_F(UiEvents, EventsGoToTheFirstHandlerUpTheHierarchyAndCountClicks) {
    auto parent = ui.AddImage("parent", nullptr, {0, 0}, {300, 300});
    // The leaf lies on top at the centre but has no handlers, so each event climbs to the parent.
    ui.AddImage("leaf", &parent->transform(), {0, 0}, {50, 50});
    Logged(parent);
    const Vector2 centre = KestroTest::UiScene::Screen({0, 0});
    // Moving there first makes the enter come from the move, ahead of both clicks.
    ui.MoveMouse(centre);
    ui.Click(centre);
    ui.Click(centre);
    EXPECT_EQ(Take(), (std::vector<std::string>{"parent.enter", "parent.down", "parent.up", "parent.click1",
                                                "parent.down", "parent.up", "parent.click2"}));
    EXPECT_TRUE(ui.eventSystem().IsPointerOverGameObject());
    // A raw screen point near the corner, away from the 300 by 300 parent.
    ui.MoveMouse({5, 5});
    EXPECT_FALSE(ui.eventSystem().IsPointerOverGameObject());
    EXPECT_EQ(Take(), (std::vector<std::string>{"parent.exit"}));
}

TEST_F(UiEvents, DragStartsPastTheThresholdAndDropsOnTheTarget) {
    auto source = ui.AddImage("source", nullptr, {-200, 0}, {100, 100});
    auto target = ui.AddImage("target", nullptr, {200, 0}, {100, 100});
    Logged(source);
    Logged(target);
    ui.eventSystem().setPixelDragThreshold(10);
    const Vector2 start = KestroTest::UiScene::Screen({-200, 0});
    ui.Press(start);
    // Discards the enter and down caused by the press.
    Take();
    ui.MoveMouse(start + Vector2{6, 0});
    ui.MoveMouse(start + Vector2{9, 0});
    EXPECT_TRUE(Take().empty());  // under the threshold: no drag, the press still stands
    // This move is only 3 pixels long. The drag starts because the distance is taken from the
    // press point, 12 against a threshold of 10, and not from the previous position.
    ui.MoveMouse(start + Vector2{12, 0});
    // The pressed object is also the dragged one, so it keeps its press until the release.
    EXPECT_EQ(Take(), (std::vector<std::string>{"source.beginDrag", "source.drag"}));
    // The source goes on receiving drag events while the pointer is over the target; enter and
    // exit follow the pointer.
    ui.MoveMouse(KestroTest::UiScene::Screen({200, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"source.exit", "target.enter", "source.drag"}));
    // The drop reaches the target before the source hears that its drag ended, so a target can act
    // while the drag is still under way. No click follows.
    ui.Release(KestroTest::UiScene::Screen({200, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"source.up", "target.drop:source", "source.endDrag"}));
}

TEST_F(UiEvents, TouchesDriveThePointerEventsToo) {
    auto a = ui.AddImage("a", nullptr, {0, 0}, {100, 100});
    auto* button = a->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Logged(a);
    const Vector2 p = KestroTest::UiScene::Screen({0, 0});
    // The step after each injection lets the event system see Began and Ended separately. The
    // finger id, 3, is also the pointer id used in the queries.
    Input::InjectTouch(3, TouchPhase::Began, p);
    ui.harness().Step();
    EXPECT_TRUE(ui.eventSystem().IsPointerOverGameObject(3));
    Input::InjectTouch(3, TouchPhase::Ended, p);
    ui.harness().Step();
    EXPECT_EQ(clicks, 1);
    // Unlike a mouse, a finger does not hover: it enters when it lands and exits when it lifts,
    // after the click.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.enter", "a.down", "a.up", "a.click1", "a.exit"}));
    EXPECT_FALSE(ui.eventSystem().IsPointerOverGameObject(3));
}

TEST_F(UiEvents, DisabledOrNonInteractableButtonsIgnoreClicks) {
    auto a = ui.AddImage("a", nullptr, {0, 0}, {100, 100});
    auto* button = a->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // The state becomes Disabled as well as the click being ignored. The second half shows that
    // switching back is enough to make the same button work again.
    button->setInteractable(false);
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    button->setInteractable(true);
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
