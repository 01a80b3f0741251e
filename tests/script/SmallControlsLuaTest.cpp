/*
 * Exercises small UI controls together with Lua. The fixture starts the host in SetUp, and helpers
 * build either a localised label or an object whose drag-and-drop component and slider are pushed
 * to Lua as globals. The tests then write on one side and read on the other: fields and delegates
 * set by a script are checked or called from C++, and the effect is read back with Eval.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/script/LuaHostFixture.h"
#include "ui/UIDragDropObject.h"
#include "ui/UILocalize.h"
#include "ui/UIScenePick.h"
#include "ui/UISlider.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;
using ScriptTest::LuaHostFixture;

namespace {

class SmallControlsLuaTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        // The lookup function is cached across instances, so it is cleared before the new state
        // starts; one kept from an earlier test would belong to another Lua state. TearDown clears
        // it again before the fixture shuts down.
        UILocalize::ResetStatics();
        Start();
    }
    void TearDown() override {
        UILocalize::ResetStatics();
        LuaHostFixture::TearDown();
    }
    // A UI object with a text and a localised key; its text is set when the component first runs.
    KestroEngine::Text* LocalisedText(const std::string& key) {
        Ref<SceneObject> go = KestroEngine::CreateUiObject("Label");
        auto* text = go->AddComponent<KestroEngine::Text>();
        text->setText("template text");
        go->AddComponent<UILocalize>()->key = key;
        // Holding the Ref here keeps the object alive for the whole test, and with it the raw text
        // pointer handed back.
        objects.push_back(go);
        return text;
    }
    // An object "Slot" with a drag-and-drop component and a slider, reachable from Lua as `slot` and
    // `slider`.
    struct Controls {
        Ref<SceneObject> go;
        // Belongs to go, like the slider beside it: both pointers are good only while go is held.
        UIDragDropObject* slot;
        UISlider* slider;
    };
    Controls SlotAndSlider() {
        Ref<SceneObject> go = KestroEngine::CreateUiObject("Slot");
        auto* slot = go->AddComponent<UIDragDropObject>();
        auto* slider = go->AddComponent<UISlider>();
        KestroLua::Push(L(), slot);
        lua_setglobal(L(), "slot");
        KestroLua::Push(L(), slider);
        lua_setglobal(L(), "slider");
        return {go, slot, slider};
    }
    std::vector<Ref<SceneObject>> objects;
};

TEST_F(SmallControlsLuaTest, LocalisedTextsAskTheScriptsLanFunction) {
    KestroTest::LogRecorder noLan;
    KestroEngine::Text* early = LocalisedText("title");
    harness->Step();
    EXPECT_EQ(early->text(), "template text");  // no "Lan" yet: the template's text stays
    EXPECT_TRUE(noLan.Contains("UILocalize(title)"));

    Run("texts = {title = 'The Title'} function Lan(key) return texts[key] or ('?' .. key) end");
    KestroEngine::Text* text = LocalisedText("title");
    harness->Step();
    EXPECT_EQ(text->text(), "The Title");

    // OnLocalize sets it again, through the function cached for every instance.
    Run("texts.title = 'Another Title'");
    text->sceneObject()->GetComponent<UILocalize>()->OnLocalize();
    EXPECT_EQ(text->text(), "Another Title");

    // A Lua error in "Lan" is logged and leaves the text.
    KestroTest::LogRecorder failing;
    // With texts gone, Lan fails by indexing nil, and the label must keep its last good text.
    Run("texts = nil");
    text->sceneObject()->GetComponent<UILocalize>()->OnLocalize();
    EXPECT_EQ(text->text(), "Another Title");
    EXPECT_TRUE(failing.Contains("UILocalize(title)"));
}

TEST_F(SmallControlsLuaTest, DragDropAndSliderFieldsAreReadAndWrittenFromLua) {
    auto [go, slot, slider] = SlotAndSlider();
    Run("dropped = {} drags = 0 "
        "slot.onDropAction = function(o) dropped[#dropped + 1] = o.name end "
        "slot.canDrag = false "
        "slider.onDrag = function() drags = drags + 1 end");
    EXPECT_FALSE(slot->canDrag);
    EXPECT_TRUE(slot->canDrop);
    // An ASSERT, because the next statement calls the delegate.
    ASSERT_TRUE(slot->onDropAction);
    slot->onDropAction(go.get());
    EXPECT_EQ(Eval("dropped[1]"), "Slot");
    slider->onDrag();
    EXPECT_EQ(Eval("drags"), "1");
    EXPECT_EQ(Eval("slot.canDrop"), "true");
    EXPECT_EQ(Eval("slot == slot"), "true");
    // Fields are type-checked on assignment: a string is not taken as true.
    EXPECT_NE(ErrorOf("slot.canDrop = 'yes'"), "");
    Run("slot.onDropAction = nil");
    EXPECT_FALSE(slot->onDropAction);
}

// Scripts see each control on its own engine base: the slider's value and range, the script
// component's routines.
TEST_F(SmallControlsLuaTest, DragDropAndSliderReachTheirEngineBasesFromLua) {
    auto [go, slot, slider] = SlotAndSlider();
    Run("slider.maxValue = 10 slider.value = 4");
    EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(Eval("slider.value"), "4");
    EXPECT_EQ(ErrorOf("slot:StopAllRoutines()"), "<no error>");
    EXPECT_EQ(Eval("slot.enabled"), "true");
}

TEST_F(SmallControlsLuaTest, ScenePickInputsAndCallbacksAreSetFromLua) {
    UIScenePick::ResetInput();
    Run("picked = nil "
        "UIScenePick.pickMaxDis = 50 UIScenePick.pickLayerMask = 3 "
        "UIScenePick.callbackClick = UIScenePick.PickCallBack(function(self, go, pos, delta) "
        "  picked = self.tag .. ':' .. tostring(go) .. ':' .. pos.y .. ':' .. delta.x end, {tag = 'me'})");
    EXPECT_FLOAT_EQ(UIScenePick::pickMaxDis, 50.0f);
    EXPECT_EQ(UIScenePick::pickLayerMask, 3);
    ASSERT_TRUE(UIScenePick::callbackClick);
    // The table given to PickCallBack arrives as self and the null object as nil. With pos.y = 2
    // and delta.x = 4 the result is "me:nil:2:4".
    UIScenePick::callbackClick(nullptr, {0, 2, 0}, {4, 0});
    EXPECT_EQ(Eval("picked"), "me:nil:2:4");
    // The fields are static and would carry over to later tests; the reset brings the distance
    // from 50 back to 100 and drops the callback.
    Run("UIScenePick.ResetInput()");
    EXPECT_FLOAT_EQ(UIScenePick::pickMaxDis, 100.0f);
    EXPECT_FALSE(UIScenePick::callbackClick);
}

}  // namespace
