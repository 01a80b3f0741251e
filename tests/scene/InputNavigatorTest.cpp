#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "scene/InputNavigator.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;
using KestroTest::UiScene;

namespace {

// A column of three buttons (top, middle, bottom) and a plain label, each element with a navigator.
struct InputNavigatorTest : ::testing::Test {
    InputNavigatorTest() {
        for (const char* name : {"top", "middle", "bottom"}) {
            const float y = 100.0f - 100.0f * static_cast<float>(buttons.size());
            objects.push_back(ui.AddImage(name, nullptr, {0, y}, {160, 40}));
            buttons.push_back(objects.back()->AddComponent<Button>());
            buttons.back()->setNavigationMode(Navigation::Mode::Vertical);
            objects.back()->AddComponent<InputNavigator>();
        }
        objects.push_back(ui.AddImage("label", nullptr, {0, -300}, {160, 40}));
        objects.back()->AddComponent<InputNavigator>();
        ui.harness().Step();
    }
    void Select(const std::string& name) {
        for (auto& o : objects)
            if (o->name() == name) ui.eventSystem().SetSelectedGameObject(o.get());
    }
    std::string Selected() {
        SceneObject* s = ui.eventSystem().currentSelectedGameObject();
        return s ? s->name() : "none";
    }
    void Tab(bool shift = false) {
        if (shift) Input::InjectKey("left shift", true);
        Input::InjectKey("tab", true);
        ui.harness().Step();
        Input::InjectKey("tab", false);
        if (shift) Input::InjectKey("left shift", false);
        ui.harness().Step();
    }

    UiScene ui;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Button*> buttons;
};

TEST_F(InputNavigatorTest, TabMovesDownOneElementAndShiftTabUp) {
    Select("top");
    Tab();
    EXPECT_EQ(Selected(), "middle");  // once, though the middle element hears the same Tab
    Tab();
    EXPECT_EQ(Selected(), "bottom");
    Tab();  // nothing below
    EXPECT_EQ(Selected(), "bottom");
    Tab(true);
    EXPECT_EQ(Selected(), "middle");
    Input::InjectKey("right shift", true);
    ui.harness().Step();
    Tab();
    EXPECT_EQ(Selected(), "top");
}

TEST_F(InputNavigatorTest, OnlyTheSelectedNavigatorActsAndOnlyForASelectable) {
    // Holding Tab, or a Tab while nothing is selected, moves nothing.
    Tab();
    EXPECT_EQ(Selected(), "none");
    Select("top");
    Input::InjectKey("tab", true);
    ui.harness().Step(3);
    EXPECT_EQ(Selected(), "middle");
    Input::InjectKey("tab", false);
    ui.harness().Step();
    // A selected object without a selectable stays selected.
    Select("label");
    Tab();
    EXPECT_EQ(Selected(), "label");
    // Elements that do not navigate, or cannot be used, are passed over.
    Select("top");
    buttons[1]->setInteractable(false);
    Tab();
    EXPECT_EQ(Selected(), "bottom");
}

TEST_F(InputNavigatorTest, ExplicitNeighboursWin) {
    buttons[0]->setNavigationMode(Navigation::Mode::Explicit);
    buttons[0]->setSelectOnDown(Ref<Selectable>(buttons[2]));
    buttons[2]->setNavigationMode(Navigation::Mode::Explicit);
    buttons[2]->setSelectOnUp(Ref<Selectable>(buttons[0]));
    Select("top");
    Tab();
    EXPECT_EQ(Selected(), "bottom");
    Tab(true);
    EXPECT_EQ(Selected(), "top");
}

}  // namespace
