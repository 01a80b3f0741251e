/*
 * Drives UI controls through a headless-style scene helper and checks the values, shown text and
 * order of events that come back. Each test builds its objects in a UiScene, attaches listeners
 * that append to a vector, acts by click, typed text or setter, and then compares the whole
 * vector, so an extra, missing or misplaced event fails. Two fixtures share their scene and log
 * between setup and test body. Input reaches a control when the harness steps, whereas setter
 * results are read straight away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TypedInput.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;

namespace {

TEST(UIEventListeners, RunTimeListenersAreRemovableAndKeptApartFromPersistentOnes) {
    // Listeners run in the order they were added. Once a is gone, the second Invoke reaches b
    // alone, which gives a1, b1, b2.
    UIEvent<int> e;
    std::vector<std::string> calls;
    const ListenerId a = e.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_TRUE(e.RemoveListener(a));
    // The id is spent after the first removal, so a second attempt reports false and leaves b in
    // place.
    EXPECT_FALSE(e.RemoveListener(a));
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    // Even an empty persistent entry counts. It stays out of GetListenerCount and outlives
    // RemoveAllListeners, hence 0 and 1 below.
    e.AddPersistentListener({});
    e.RemoveAllListeners();
    EXPECT_EQ(e.GetListenerCount(), 0);
    EXPECT_EQ(e.GetPersistentEventCount(), 1);
}

TEST(UIEventListeners, TemplateListenersSurviveRemoveAllAndCloning) {
    KestroTest::UiScene ui;
    RegisterUiTypes();
    // The argument is written as the string "false" and has to arrive at SetActive as a bool. The
    // target names Panel, which is a child declared later in the same template.
    const char* json = R"({"name": "Window", "components": [{"type": "RectTransform"},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": "Panel"}, "method": "SetActive", "argument": "false"}]}}],
        "children": [{"name": "Panel", "components": [{"type": "RectTransform"}]}]})";
    auto tmpl = LoadTemplateText(json, "window.json");
    auto window = Instantiate(*tmpl, &ui.root());
    auto* button = window->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->onClick().GetPersistentEventCount(), 1);
    int runtime = 0;
    // This listener is added only to be removed. The counter staying at 0 while the panel still
    // switches off shows that Invoke ran the persistent listener and nothing else.
    button->onClick().AddListener([&] { ++runtime; });
    button->onClick().RemoveAllListeners();
    button->onClick().Invoke();
    EXPECT_EQ(runtime, 0);
    Transform* panel = window->transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->sceneObject()->activeSelf());  // the clone's listener targets the clone's panel
}

// Puts three toggles in one group, at x = -200, 0 and 200 and each 100 wide, so a click at the
// scene's origin hits toggle 1. Every change is logged as the toggle's name followed by + or -.
class ToggleGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        group = ui.Add("group", nullptr, {0, 0}, {10, 10})->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            auto o = ui.AddImage("t" + std::to_string(i), nullptr, {-200.0f + 200 * i, 0}, {100, 100});
            auto* t = o->AddComponent<Toggle>();
            t->setGroup(group);
            t->onValueChanged().AddListener(
                [this, i](bool on) { log.push_back("t" + std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
        // Lets the group settle before the test body runs; the first test relies on toggle 0 being
        // on from here.
        ui.harness().Step();
    }
    // Declared before ui and therefore destroyed after it, because the toggles' listeners write
    // here through the captured this.
    std::vector<std::string> log;
    KestroTest::UiScene ui;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
};

TEST_F(ToggleGroupTest, OneOnAtATimeAndTheLastCannotSwitchOff) {
    EXPECT_TRUE(toggles[0]->isOn());  // a group that does not allow switching off starts with one on
    // Drops whatever the setup logged, so that the next comparison covers the click alone.
    log.clear();
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(log, (std::vector<std::string>{"t0-", "t1+"}));
    log.clear();
    // Clicking the one that is on: it stays on and says so.
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"t1+"}));
    group->setAllowSwitchOff(true);
    toggles[1]->setIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    // Toggle 2 goes on silently, yet the group must still know about it: turning toggle 0 on has
    // to switch toggle 2 off, leaving one active toggle.
    toggles[2]->SetIsOnWithoutNotify(true);
    toggles[0]->setIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[0]});
}

// Sets up a 300 by 40 field at the origin with a child label that displays its text. Both events
// go into one log, so their order relative to each other is checked too.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = ui.AddImage("field", nullptr, {0, 0}, {300, 40});
        field = o->AddComponent<InputField>();
        auto label = ui.Add("label", &o->transform(), {0, 0}, {300, 40});
        text = label->AddComponent<Text>();
        field->setTextComponent(Ref<Text>(text));
        field->onValueChanged().AddListener([this](const std::string& s) { log.push_back("change:" + s); });
        field->onEndEdit().AddListener([this](const std::string& s) { log.push_back("end:" + s); });
    }
    // Injected text is only queued; the step lets the focused field take it in. A whole string
    // goes through in one step but still reports one change per character.
    void Type(const std::string& s) {
        TypedInput::Inject(s);
        ui.harness().Step();
    }
    std::vector<std::string> log;  // outlives the engine, whose teardown still ends an edit
    KestroTest::UiScene ui;
    InputField* field = nullptr;
    Text* text = nullptr;
};

TEST_F(InputFieldTest, EventsInOrderFromTypingReturnAndCode) {
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    ASSERT_TRUE(field->isFocused());
    Type("ab");
    // The backspace removes b and reports "a", then c is added and reports "ac".
    Type("\bc");
    field->setText("xyz");  // code changes report too
    // The newline is not inserted. It ends the edit, which drops the focus and sends the end event
    // with the final text.
    Type("!\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"change:a", "change:ab", "change:a", "change:ac", "change:xyz",
                                             "change:xyz!", "end:xyz!"}));
    EXPECT_EQ(text->text(), "xyz!");
    log.clear();
    // Escape ends the edit with the text the field had when focused.
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    // Going back to the old text is itself a change, so "change:xyz!" comes before the end event.
    Type("??\x1b");
    EXPECT_EQ(log, (std::vector<std::string>{"change:xyz!?", "change:xyz!??", "change:xyz!", "end:xyz!"}));
    // Clicking elsewhere ends an edit too.
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    log.clear();
    // This point lies well outside the field, which reaches 150 sideways and 20 up and down from
    // the origin. The text is untouched, so no change event is expected.
    ui.Click(KestroTest::UiScene::Screen({400, 300}));
    EXPECT_EQ(log, (std::vector<std::string>{"end:xyz!"}));
}

TEST_F(InputFieldTest, ValidationLimitsAndPasswords) {
    field->setContentType(InputField::ContentType::IntegerNumber);
    field->setCharacterLimit(4);
    // Refused characters do not use up the limit: -, 1, 2 and 3 are kept, a and b are skipped, and
    // 4 and 5 come too late. Cutting to four characters first would leave "-12".
    field->setText("-1a2b345");
    EXPECT_EQ(field->text(), "-123");
    field->setText("");
    ui.Click(KestroTest::UiScene::Screen({0, 0}));
    // A minus is accepted only at the start and a point not at all, so 1, 2 and 3 remain.
    Type("1-2.3");
    EXPECT_EQ(field->text(), "123");
    field->setContentType(InputField::ContentType::Pin);
    // Only the label is masked, with one asterisk per character. The field keeps "123", as the
    // later check on its text shows.
    EXPECT_EQ(text->text(), "***");
    field->setContentType(InputField::ContentType::Standard);
    // Returning 0 drops the character; any other result is what gets inserted.
    field->setOnValidateInput(
        [](const std::string&, int, char32_t c) -> char32_t { return c == 'x' ? 0 : c; });
    // Zero means no limit. With the earlier limit of 4, the last character typed below would be
    // refused.
    field->setCharacterLimit(0);
    Type("xyx\xe4\xb8\xad");
    EXPECT_EQ(field->text(), "123y\xe4\xb8\xad");
    // The caret counts characters, not bytes: the last one takes three bytes in UTF-8, so the text
    // is 5 characters but 7 bytes long.
    EXPECT_EQ(field->caretPosition(), 5);
}

TEST(SliderAndDropdown, ValuesAreClampedAndShown) {
    KestroTest::UiScene ui;
    auto s = ui.Add("slider", nullptr, {0, 0}, {200, 20});
    auto fillArea = ui.Add("fillArea", &s->transform(), {0, 0}, {200, 20});
    // Starts with no size of its own, so the width measured later comes from the slider.
    auto fill = ui.Add("fill", &fillArea->transform(), {0, 0}, {0, 0});
    auto* slider = s->AddComponent<Slider>();
    slider->setFillRect(Ref<RectTransform>(static_cast<RectTransform*>(&fill->transform())));
    slider->setMinValue(0);
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    // 3.4 rounds to 3 and 42 is clamped to 10. Setting 10 again changes nothing and sends no
    // event, which leaves two entries for three calls.
    slider->setValue(3.4f);
    slider->setValue(42);
    slider->setValue(10);
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    slider->setValue(2.5f);  // halves to even
    EXPECT_EQ(slider->value(), 2);
    // 2 out of 10 is a fifth of the 200 wide area. No step is needed before reading it.
    EXPECT_NEAR(static_cast<RectTransform&>(fill->transform()).rect().width, 40, 1e-3f);

    auto d = ui.Add("dropdown", nullptr, {0, 0}, {200, 30});
    auto caption = ui.Add("caption", &d->transform(), {0, 0}, {200, 30});
    auto* dropdown = d->AddComponent<Dropdown>();
    auto* captionText = caption->AddComponent<Text>();
    dropdown->setCaptionText(Ref<Text>(captionText));
    std::vector<int> picked;
    dropdown->onValueChanged().AddListener([&](int v) { picked.push_back(v); });
    dropdown->setValue(1);  // no options yet: nothing to pick
    dropdown->AddOptions(std::vector<std::string>{"low", "mid", "high"});
    EXPECT_EQ(captionText->text(), "low");
    // 9 is clamped to the last index, 2, and reported as such. The following setValue(2) is then
    // no change, so only one entry is logged.
    dropdown->setValue(9);
    dropdown->setValue(2);
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(captionText->text(), "high");
}

}  // namespace
