#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Serialization.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "scene/InputNavigator.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/InputScriptRun.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;
using KestroTest::RunInputScript;
using KestroTest::UiScene;
using ::testing::HasSubstr;

// Counts the cancel events its object receives.
class CancelRecorder : public UIBehaviour, public ICancelHandler {
    KESTRO_COMPONENT(CancelRecorder)

public:
    void OnCancel(BaseEventData&) override { ++cancels; }
    int cancels = 0;
};
KESTRO_DEFINE_TYPE(CancelRecorder, &UIBehaviour::StaticType(), [](auto&) {})

namespace {

TEST(InputScriptParse, AMalformedStepNamesItsLineAndWhatItExpects) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"wait soon", "wait takes seconds"},
        {"waitfor", "waitfor takes a path and optional seconds"},
        {"click 10", "click takes a point (X Y or @PATH)"},
        {"clickon A B", "clickon takes a path"},
        {"key", "key takes a key name"},
        {"keydown hyper",
         "keydown takes a key name (a-z, 0-9, f1-f12, back, escape, tab, return, space, "
         "backspace, left shift, up, ...), not 'hyper'"},
        {"key f13", "not 'f13'"},
        {"type", "type takes the text to type"},
        {"wheel 10 10 0", "wheel takes a point and the wheel's DX DY"},
        {"drag 1 2 3", "drag takes two points and optional frames"},
        {"drag @A @B 0", "drag takes two points and optional frames"},
        {"drag @A @B 2.5", "drag takes two points and optional frames"},
        {"hold @A -1", "hold takes a point and seconds"},
        {"pinch 1 2 100", "pinch takes a point, the fingers' distances D1 D2 and optional frames"},
        {"pinch @A -5 100", "pinch takes"},
        {"pause now", "pause takes nothing"},
        {"swipe 1 2", "unknown command swipe"},
        {"drag @ 1 2", "drag takes two points"},
    };
    for (const auto& c : cases) {
        std::vector<InputScript::Step> steps;
        std::string error;
        EXPECT_FALSE(
            InputScript::Parse(std::string("# a comment\n\nwait 0\n") + c.line + "\nwait 1\n", steps, error))
            << c.line;
        EXPECT_THAT(error, HasSubstr("input script line 4: ")) << c.line;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.line;
    }
    // A file's error names the file too.
    KestroTest::TempDir dir;
    KestroTest::WriteFile(dir / "input.txt", "wait 1\r\npinch\r\n");
    std::vector<InputScript::Step> steps;
    std::string error;
    EXPECT_FALSE(InputScript::Load(dir / "input.txt", steps, error));
    EXPECT_EQ(error.rfind(dir / "input.txt: input script line 2: pinch takes", 0), 0u) << error;
}

TEST(InputScriptParse, StepsReadTheirPointsKeysAndText) {
    std::vector<InputScript::Step> steps;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("key back\nkeydown left shift\ntype  two  spaces \ndrag @List/View 640 100\n"
                           "pinch 640 360 100 300 4\n",
                           steps, error))
        << error;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].text, "escape");
    EXPECT_EQ(steps[1].text, "left shift");
    EXPECT_EQ(steps[2].text, " two  spaces ");  // typed as written
    EXPECT_EQ(steps[3].from.path, "List/View");
    EXPECT_EQ(steps[3].to.x, 640.0f);
    EXPECT_EQ(steps[3].frames, 10);
    EXPECT_EQ(steps[4].frames, 4);
    EXPECT_EQ(steps[4].b, 300.0f);
}

// A column of three buttons with navigators, the top one selected, and a cancel recorder on it.
struct InputScriptKeys : ::testing::Test {
    InputScriptKeys() {
        for (const char* name : {"top", "middle", "bottom"}) {
            const float y = 100.0f - 100.0f * static_cast<float>(buttons.size());
            objects.push_back(ui.AddImage(name, nullptr, {0, y}, {160, 40}));
            buttons.push_back(objects.back()->AddComponent<Button>());
            buttons.back()->setNavigationMode(Navigation::Mode::Vertical);
            buttons.back()->onClick().AddListener([this, name] { clicked.push_back(name); });
            objects.back()->AddComponent<InputNavigator>();
        }
        cancel = objects[0]->AddComponent<CancelRecorder>();
        ui.harness().Step();
        ui.eventSystem().SetSelectedGameObject(objects[0].get());
    }
    std::string Selected() {
        SceneObject* s = ui.eventSystem().currentSelectedGameObject();
        return s ? s->name() : "none";
    }

    UiScene ui;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Button*> buttons;
    CancelRecorder* cancel = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(InputScriptKeys, TabMovesTheFocusAndEnterAndEscapeGoToTheSelectedObject) {
    const struct {
        const char* script;
        const char* selected;
        std::vector<std::string> clicked;
        int cancels;
    } steps[] = {
        {"key tab", "middle", {}, 0},
        {"key tab", "bottom", {}, 0},
        {"keydown left shift\nkey tab\nkey tab\nkeyup left shift", "top", {}, 0},
        {"key tab", "middle", {}, 0},  // shift is up again
        {"key return", "middle", {"middle"}, 0},
        {"keydown left shift\nkey tab\nkeyup left shift\nkey enter", "top", {"middle", "top"}, 0},
        {"key back", "top", {"middle", "top"}, 1},
        {"keydown escape", "top", {"middle", "top"}, 2},
        {"keydown escape", "top", {"middle", "top"}, 2},  // still held: no second press
        {"keyup escape\nkey escape", "top", {"middle", "top"}, 3},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(RunInputScript(ui.harness(), step.script), "") << step.script;
        EXPECT_EQ(Selected(), step.selected) << step.script;
        EXPECT_EQ(clicked, step.clicked) << step.script;
        EXPECT_EQ(cancel->cancels, step.cancels) << step.script;
    }
}

// An input field at the screen centre, edited through clicks, typing and keys.
struct InputScriptTyping : ::testing::Test {
    InputScriptTyping() {
        auto o = ui.AddImage("Field", nullptr, {0, 0}, {300, 40});
        field = o->AddComponent<InputField>();
        auto label = ui.Add("label", &o->transform(), {0, 0}, {300, 40});
        field->setTextComponent(Ref<Text>(label->AddComponent<Text>()));
        field->onEndEdit().AddListener([this](const std::string& s) { ended.push_back(s); });
        ui.harness().Step();
    }
    std::vector<std::string> ended;  // outlives the engine, whose teardown may still end an edit
    UiScene ui;
    InputField* field = nullptr;
};

TEST_F(InputScriptTyping, TypedTextAndKeysEditTheFocusedField) {
    const struct {
        const char* script;
        const char* text;
        std::vector<std::string> ended;
        bool focused;
    } cases[] = {
        // Return ends the edit; the submit that a selected field would take does not start a new one.
        {"clickon Field\ntype hello world\nkey return", "hello world", {"hello world"}, false},
        {"key return", "hello world", {"hello world"}, true},  // Enter on the selected field edits again
        {"key backspace\nkey backspace\ntype -d\nkey 1", "hello wor-d1", {"hello world"}, true},
        {"keydown left shift\nkey x\nkeyup left shift\nkey escape",
         "hello world",
         {"hello world", "hello world"},
         false},  // Escape restores the text it had when focused
        {"click 640 360\nkey delete\ntype !\nkey tab\nkey return",
         "hello world!",
         {"hello world", "hello world", "hello world!"},
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunInputScript(ui.harness(), c.script), "") << c.script;
        EXPECT_EQ(field->text(), c.text) << c.script;
        EXPECT_EQ(ended, c.ended) << c.script;
        EXPECT_EQ(field->isFocused(), c.focused) << c.script;
    }
}

// A 200 × 200 vertical scroll view at the screen centre over content 1000 high hanging from its top.
struct InputScriptScrolling : ::testing::Test {
    InputScriptScrolling() {
        auto view = ui.AddImage("View", nullptr, {0, 0}, {200, 200});
        scroll = view->AddComponent<ScrollRect>();
        auto contentObject = ui.Add("Content", &view->transform(), {0, 0}, {0, 1000});
        content = static_cast<RectTransform*>(&contentObject->transform());
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        content->setPivot({0.5f, 1});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(Ref<RectTransform>(content));
        scroll->setHorizontal(false);
        scroll->setInertia(false);
        ui.harness().Step();
    }
    float ContentY() const { return content->anchoredPosition().y; }

    UiScene ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(InputScriptScrolling, TheWheelAndADragMoveTheContent) {
    // Turning the wheel towards the player shows what lies further down.
    EXPECT_EQ(RunInputScript(ui.harness(), "wheel @View 0 -3"), "");
    const float wheeled = ContentY();
    EXPECT_GT(wheeled, 0.0f);
    // Outside the view the wheel scrolls nothing.
    EXPECT_EQ(RunInputScript(ui.harness(), "wheel 100 100 0 -3"), "");
    EXPECT_EQ(ContentY(), wheeled);
    // A drag of 150 pixels upwards over 6 frames: the content follows from where the drag began, on the
    // first move, so by 125.
    EXPECT_EQ(RunInputScript(ui.harness(), "drag 640 300 640 450 6"), "");
    EXPECT_NEAR(ContentY(), wheeled + 125.0f, 0.5f);
    EXPECT_EQ(RunInputScript(ui.harness(), "drag @View 640 260 5"), "");
    EXPECT_NEAR(ContentY(), wheeled + 125.0f - 80.0f, 0.5f) << "from the view's centre down to its edge";
}

TEST_F(InputScriptScrolling, AStepOnAPathThatIsNotThereFailsWithItsLine) {
    EXPECT_EQ(RunInputScript(ui.harness(), "wait 0\nwheel @View/Missing 0 1"),
              "input script line 2: nothing on screen at View/Missing");
    EXPECT_EQ(RunInputScript(ui.harness(), "waitfor Nowhere 0.1"),
              "input script line 1: Nowhere never showed");
}

}  // namespace
