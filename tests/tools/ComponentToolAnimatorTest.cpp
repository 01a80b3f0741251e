/*
 * Checks how ComponentTool restarts the animators of an object tree and switches them on and off.
 * The fixture builds a fixed hierarchy whose fake animators count their enables, and the tests
 * compare those counts or the enabled flags after a call. Since each animator is enabled once
 * while the tree is built, a count of 1 means untouched and 2 means restarted once. The tests that
 * count restarts also check that the tree kept its parents, order and local placement.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineHarness.h"
#include "tools/ComponentTool.h"

using namespace KestroEngine;

namespace {

// Stands in for the engine's animator: an enable is a restart from the initial state.
class FakeAnimator : public Behaviour {
    KESTRO_COMPONENT(FakeAnimator)

public:
    int restarts = 0;
    std::function<void()> onRestart;

protected:
    void OnEnable() override {
        ++restarts;
        // The count rises before the hook, so a hook sees its own restart counted.
        if (onRestart) onRestart();
    }
};
KESTRO_DEFINE_TYPE(FakeAnimator, &Behaviour::StaticType(), [](auto&) {})

// Canvas
//   Left
//   Window [animator]           local (10, 0, 0)
//     Header [animator x2]      local (1, 2, 3), scale 2
//       Icon [animator]
//     Body
//     Footer (inactive) [animator]
//   Right
class ComponentToolAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = SceneObject::Create("Canvas");
        // Off the origin, so that world and local differ: Window is at world x 110 and local x 10,
        // and a move that mixed them up would fail ExpectPlacementKept.
        canvas->transform().setPosition({100, 0, 0});
        Child(*canvas, "Left");
        window = Child(*canvas, "Window");
        window->transform().setLocalPosition({10, 0, 0});
        windowAnimator = window->AddComponent<FakeAnimator>();
        header = Child(*window, "Header");
        header->transform().setLocalPosition({1, 2, 3});
        header->transform().setLocalScale({2, 2, 2});
        // Two on one object, to show that a restart reaches both matching components and not just
        // the first.
        headerAnimators = {header->AddComponent<FakeAnimator>(), header->AddComponent<FakeAnimator>()};
        icon = Child(*header, "Icon");
        iconAnimator = icon->AddComponent<FakeAnimator>();
        Child(*window, "Body");
        footer = Child(*window, "Footer");
        footerAnimator = footer->AddComponent<FakeAnimator>();
        // Switched off only after its animator was added, so that animator has already counted one
        // enable.
        footer->SetActive(false);
        Child(*canvas, "Right");
    }

    static Ref<SceneObject> Child(SceneObject& parent, const std::string& name) {
        auto child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return child;
    }
    static std::vector<std::string> ChildNames(const SceneObject& o) {
        std::vector<std::string> names;
        for (const auto& c : o.transform().childObjects()) names.push_back(c->name());
        return names;
    }
    // The names are compared in sibling order, so an object taken out and put back at the end
    // would fail. Footer is expected in its place even though it is inactive.
    void ExpectPlacementKept() {
        EXPECT_EQ(ChildNames(*canvas), (std::vector<std::string>{"Left", "Window", "Right"}));
        EXPECT_EQ(ChildNames(*window), (std::vector<std::string>{"Header", "Body", "Footer"}));
        EXPECT_EQ(icon->transform().parent(), &header->transform());
        EXPECT_EQ(window->transform().localPosition(), Vector3(10, 0, 0));
        EXPECT_EQ(header->transform().localPosition(), Vector3(1, 2, 3));
        EXPECT_EQ(header->transform().localScale(), Vector3(2, 2, 2));
    }

    // Declared ahead of the Refs, so the engine exists before SetUp creates objects and outlives
    // the Refs.
    KestroTest::EngineHarness harness;
    Ref<SceneObject> canvas, window, header, icon, footer;
    FakeAnimator* windowAnimator = nullptr;
    std::vector<FakeAnimator*> headerAnimators;
    FakeAnimator* iconAnimator = nullptr;
    FakeAnimator* footerAnimator = nullptr;
    const TypeInfo* animatorType = &FakeAnimator::StaticType();
};

}  // namespace

TEST_F(ComponentToolAnimatorTest, RestartsActiveAnimatorsAndKeepsPlacementAndOrder) {
    ComponentTool::SetActiveForAnimatorTree(windowAnimator, animatorType);
    for (FakeAnimator* a : {windowAnimator, headerAnimators[0], headerAnimators[1], iconAnimator})
        EXPECT_EQ(a->restarts, 2) << a->sceneObject()->name();
    EXPECT_EQ(footerAnimator->restarts, 1);  // under an inactive child: left alone
    EXPECT_FALSE(footer->activeSelf());
    ExpectPlacementKept();
}

TEST_F(ComponentToolAnimatorTest, AnInactiveRootIsActivatedWithItsAnimators) {
    // Going inactive adds no enable, so the 2 below is the first enable plus one from the
    // activation.
    window->SetActive(false);
    ComponentTool::SetActiveForAnimatorTree(windowAnimator, animatorType);
    EXPECT_TRUE(window->activeInHierarchy());
    EXPECT_EQ(windowAnimator->restarts, 2);
    EXPECT_EQ(iconAnimator->restarts, 2);
    ExpectPlacementKept();
}

TEST_F(ComponentToolAnimatorTest, AHookThatRestartsAnotherTreeDoesNotDisturbTheFirst) {
    auto other = SceneObject::Create("Other");
    auto* otherAnimator = other->AddComponent<FakeAnimator>();
    // Set after SetUp, so the icon's first enable did not run it; it fires inside the call on
    // Window below, nesting one tree restart in another.
    iconAnimator->onRestart = [&] { ComponentTool::SetActiveForAnimatorTree(otherAnimator, animatorType); };
    ComponentTool::SetActiveForAnimatorTree(windowAnimator, animatorType);
    EXPECT_EQ(otherAnimator->restarts, 2);  // its first enable, then the restart from the icon's
    EXPECT_EQ(headerAnimators[1]->restarts, 2);
    ExpectPlacementKept();
}

TEST_F(ComponentToolAnimatorTest, ChildAnimatorsAreSwitchedButNotTheRootsOwn) {
    ComponentTool::SetAllChildAnimatorEnable(windowAnimator, false, animatorType);
    EXPECT_TRUE(windowAnimator->enabled());
    EXPECT_FALSE(headerAnimators[0]->enabled());
    EXPECT_FALSE(headerAnimators[1]->enabled());
    EXPECT_FALSE(iconAnimator->enabled());
    EXPECT_TRUE(footerAnimator->enabled());  // under an inactive child: not collected

    ComponentTool::SetAllChildAnimatorEnable(windowAnimator, true, animatorType);
    EXPECT_TRUE(iconAnimator->enabled());
}

TEST_F(ComponentToolAnimatorTest, WithoutAnAnimatorTypeTheRootIsStillActivated) {
    window->SetActive(false);
    ComponentTool::SetActiveForAnimatorTree(windowAnimator, nullptr);
    EXPECT_TRUE(window->activeSelf());
    // These calls carry no expectation: they pass by returning normally on a null root.
    ComponentTool::SetActiveForAnimatorTree(nullptr, animatorType);
    ComponentTool::SetAllChildAnimatorEnable(nullptr, true, animatorType);
}
