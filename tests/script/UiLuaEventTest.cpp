/*
 * Checks the Lua functions that bind UI controls to script handlers, and how an event turns into a
 * call with an optional self table, the scene object and the event's value. A control is made in
 * C++, published as a Lua global, bound from a Lua chunk and then fired from C++. The handlers
 * write to the global list calls, which the tests read as one joined string and empty between
 * steps, so an expected string covers one step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "script/UIEventTrigger.h"
#include "tests/script/LuaHostFixture.h"
#include "widgets/ButtonScale.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;
using ScriptTest::LuaHostFixture;
using ::testing::HasSubstr;

namespace {

// Starts the host and defines the Lua side of the tests: the list calls, the self table owner, and
// two handlers, record and other, that can be told apart by what they log.
class UiLuaEventTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        Start();
        // Each handler records its arguments: the self table's tag (when it came), the object's name, the
        // value.
        Run("calls = {} owner = {tag = 'owner'} "
            "local function text(v) if type(v) == 'table' and v.tag then return v.tag end "
            "  if type(v) == 'table' then return v.x .. ':' .. v.y end return tostring(v) end "
            "function record(...) local t = {} for i = 1, select('#', ...) do local v = select(i, ...) "
            "  t[i] = (type(v) == 'userdata') and v.name or text(v) end calls[#calls + 1] = table.concat(t, "
            "',') end "
            "function other(...) calls[#calls + 1] = 'other' end");
    }
    // A UI object named name, reachable from Lua as the global of that name.
    Ref<SceneObject> Control(const std::string& name) {
        // One word serves as object name and Lua global, so scripts and expected strings match.
        // Calling this again with the same name points the global at the new object, which the
        // loop over the binders relies on.
        Ref<SceneObject> go = KestroEngine::CreateUiObject(name);
        KestroLua::Push(L(), go.get());
        lua_setglobal(L(), name.c_str());
        return go;
    }
    std::string Calls() { return Eval("table.concat(calls, ' | ')"); }
};

// One row per binder. Adding and firing are separate steps because the binding takes place between
// them.
struct BinderCase {
    const char* binder;
    std::function<void(SceneObject&)> add;   // puts the control on the object
    std::function<void(SceneObject&)> fire;  // makes the control raise its event
    // Begins with a comma unless empty, since it is appended to the object's name: ",0.25" makes
    // "plain,0.25", while a click has no value and leaves "plain".
    const char* value;                       // what Lua receives after the object
};

}  // namespace

TEST_F(UiLuaEventTest, BindersCallLuaWithSelfTheObjectAndTheControlsValue) {
    // The button and end-edit rows invoke the event directly. The other rows change the control's
    // value and rely on the setter to raise the event.
    const BinderCase cases[] = {
        {"ButtonClick", [](SceneObject& go) { go.AddComponent<KestroEngine::Button>(); },
         [](SceneObject& go) { go.GetComponent<KestroEngine::Button>()->onClick().Invoke(); }, ""},
        {"ToggleClick", [](SceneObject& go) { go.AddComponent<KestroEngine::Toggle>(); },
         [](SceneObject& go) { go.GetComponent<KestroEngine::Toggle>()->setIsOn(true); }, ",true"},
        {"SliderValueChange", [](SceneObject& go) { go.AddComponent<KestroEngine::Slider>(); },
         [](SceneObject& go) { go.GetComponent<KestroEngine::Slider>()->setValue(0.25f); }, ",0.25"},
        {"InputFieldEndEdit", [](SceneObject& go) { go.AddComponent<KestroEngine::InputField>(); },
         [](SceneObject& go) { go.GetComponent<KestroEngine::InputField>()->onEndEdit().Invoke("hello"); },
         ",hello"},
        {"InputFieldChange", [](SceneObject& go) { go.AddComponent<KestroEngine::InputField>(); },
         [](SceneObject& go) { go.GetComponent<KestroEngine::InputField>()->setText("typed"); }, ",typed"},
        {"DropdownClick",
         [](SceneObject& go) {
             // Three options make 2 a valid choice. Lua receives this zero-based index, not the
             // option's text "c".
             go.AddComponent<KestroEngine::Dropdown>()->setOptions({{"a", {}}, {"b", {}}, {"c", {}}});
         },
         [](SceneObject& go) { go.GetComponent<KestroEngine::Dropdown>()->setValue(2); }, ",2"},
    };
    for (const BinderCase& c : cases) {
        SCOPED_TRACE(c.binder);
        Run("calls = {}");
        Ref<SceneObject> withSelf = Control("withSelf");
        Ref<SceneObject> plain = Control("plain");
        c.add(*withSelf);
        c.add(*plain);
        // Both objects are bound before either fires, so a handler attached to the wrong object
        // would show in the logged names.
        Run(std::string("UiLuaEvent.") + c.binder + "(withSelf, owner, record) UiLuaEvent." + c.binder +
            "(plain, nil, record)");
        c.fire(*withSelf);
        c.fire(*plain);
        // A nil self table adds no argument: the object comes first.
        EXPECT_EQ(Calls(), std::string("owner,withSelf") + c.value + " | plain" + c.value);
        // Destroyed inside the loop, so the next row starts with new objects under the same two
        // names.
        KestroEngine::DestroyImmediate(withSelf.get());
        KestroEngine::DestroyImmediate(plain.get());
    }
}

TEST_F(UiLuaEventTest, RebindingReplacesTheEarlierHandlerAndWhatCodeAdded) {
    Ref<SceneObject> go = Control("toggle");
    auto* toggle = go->AddComponent<KestroEngine::Toggle>();
    int fromCode = 0;
    // This listener is added from C++ before the binding. The binder empties the event first, so
    // the counter stays 0 and one listener remains.
    toggle->onValueChanged().AddListener([&](bool) { ++fromCode; });
    // Of two bindings in a row the later one wins: the first handler would have logged "other".
    Run("UiLuaEvent.ToggleClick(toggle, nil, other) UiLuaEvent.ToggleClick(toggle, owner, record)");
    toggle->setIsOn(true);
    EXPECT_EQ(Calls(), "owner,toggle,true");
    EXPECT_EQ(fromCode, 0);
    EXPECT_EQ(toggle->onValueChanged().GetListenerCount(), 1);
    // Callback fields of the trigger are replaced the same way, and the binders share one trigger.
    Run("UiLuaEvent.EventTriggerDown(toggle, nil, other) UiLuaEvent.EventTriggerDown(toggle, nil, record) "
        "UiLuaEvent.EventTriggerUp(toggle, owner, record) UiLuaEvent.EventTriggerDrag(toggle, nil, record)");
    EXPECT_EQ(go->GetComponents<UIEventTrigger>().size(), 1u);
    auto* trigger = go->GetComponent<UIEventTrigger>();
    // The trigger's methods are called directly instead of through simulated input. Drag passes
    // the delta on, which is logged as 3:-4, while down and up add no value.
    KestroEngine::PointerEventData data(nullptr);
    data.delta = {3, -4};
    Run("calls = {}");
    trigger->OnPointerDown(data);
    trigger->OnDrag(data);
    trigger->OnPointerUp(data);
    EXPECT_EQ(Calls(), "toggle | toggle,3:-4 | owner,toggle");
}

TEST_F(UiLuaEventTest, ButtonsAreAddedOrFoundBelowTheObject) {
    Ref<SceneObject> panel = Control("panel");
    Run("UiLuaEvent.ButtonClick(panel, nil, record)");
    ASSERT_NE(panel->GetComponent<KestroEngine::Button>(), nullptr);  // added, and bound
    panel->GetComponent<KestroEngine::Button>()->onClick().Invoke();
    EXPECT_EQ(Calls(), "panel");

    Ref<SceneObject> list = Control("list");
    for (const char* name : {"first", "second"}) {
        Ref<SceneObject> child = KestroEngine::CreateUiObject(name, &list->transform());
        child->AddComponent<KestroEngine::Button>();
        if (std::string(name) == "second") child->SetActive(false);  // inactive ones are bound too
    }
    Run("calls = {} UiLuaEvent.ButtonClicksInChildren(list, owner, record, true)");
    // The true argument includes inactive children, so the second button is fired as well.
    for (auto* button : list->GetComponentsInChildren<KestroEngine::Button>(true)) button->onClick().Invoke();
    EXPECT_EQ(Calls(), "owner,first | owner,second");  // each reports its own object

    // Press-scale buttons take the click in place of the button, and report their own objects.
    Ref<SceneObject> scaled = Control("scaled");
    auto* plainButton = scaled->AddComponent<KestroEngine::Button>();
    auto* scale = scaled->AddComponent<ButtonScale>();
    Run("calls = {} UiLuaEvent.ButtonClick(scaled, owner, record)");
    // With both components on one object the plain button is left without a listener; a handler on
    // both could report one press twice.
    EXPECT_EQ(plainButton->onClick().GetListenerCount(), 0);
    // The callback takes the object as its argument and is called here in place of a real press.
    scale->onClick(scaled.get());
    EXPECT_EQ(Calls(), "owner,scaled");

    Ref<SceneObject> bar = Control("bar");
    for (const char* name : {"one", "two", "three"}) {
        Ref<SceneObject> child = KestroEngine::CreateUiObject(name, &bar->transform());
        child->AddComponent<ButtonScale>();
        // The inactive child is expected in the result although the last argument below is false,
        // just as it was for the list with true.
        if (std::string(name) == "two") child->SetActive(false);
    }
    Run("calls = {} UiLuaEvent.ButtonClicksInChildren(bar, owner, record, false) "
        "UiLuaEvent.ButtonClicksInChildren(panel, nil, other, false)");  // nothing to bind is no error
    for (auto* child : bar->GetComponentsInChildren<ButtonScale>(true)) child->onClick(child->sceneObject());
    EXPECT_EQ(Calls(), "owner,one | owner,two | owner,three");
}

TEST_F(UiLuaEventTest, MisuseIsALuaErrorAndAHandlersErrorReachesTheRaiser) {
    Ref<SceneObject> go = Control("bare");
    EXPECT_THAT(ErrorOf("UiLuaEvent.ToggleClick(nil, nil, record)"), HasSubstr("the scene object is null"));
    EXPECT_THAT(ErrorOf("UiLuaEvent.ToggleClick(bare, nil, record)"), HasSubstr("bare has no Toggle"));
    // A nil self has to be written out: the binder counts its arguments, and leaving one out gives
    // two instead of three.
    EXPECT_THAT(ErrorOf("UiLuaEvent.ButtonClick(bare, nil)"),
                HasSubstr("wrong number of arguments to 'ButtonClick' (3 expected, got 2)"));
    // Self may be nil or a table. The number is refused before a Button is added, which the check
    // below confirms.
    EXPECT_THAT(ErrorOf("UiLuaEvent.ButtonClick(bare, 5, record)"), HasSubstr("table expected, got number"));
    EXPECT_EQ(go->GetComponent<KestroEngine::Button>(), nullptr);  // nothing bound on a failed call

    auto* slider = go->AddComponent<KestroEngine::Slider>();
    Run("UiLuaEvent.SliderValueChange(bare, nil, function() error('handler failed') end)");
    try {
        // The setter raises the change event before it returns, so the Lua error passes through
        // the control and reaches this caller as an exception.
        slider->setValue(0.5f);
        FAIL() << "the handler's error was swallowed";
    } catch (const KestroLua::LuaError& e) {
        EXPECT_THAT(e.message(), HasSubstr("handler failed"));
    }
    // The error path has to leave the Lua stack as empty as it found it.
    EXPECT_EQ(lua_gettop(L()), 0);
    // Only live selectable controls change.
    Run("UiLuaEvent.SetInteractable(bare:GetComponent('Slider'), false)");
    EXPECT_FALSE(slider->interactable());
    // Once the Lua host is gone a handler has nothing to call.
    StopHost();
    // The slider is still bound to the handler that raises, so the absence of an exception shows
    // that the handler did not run.
    EXPECT_NO_THROW(slider->setValue(0.75f));
}
