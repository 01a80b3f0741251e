#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/Http.h"
#include "tests/script/LuaHostFixture.h"
#include "ui/LoopScrollRect.h"
#include "ui/UIBase.h"
#include "ui/UIDragDropObject.h"
#include "ui/UIMsgbox.h"
#include "ui/UISlider.h"
#include "widgets/RichText.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;
using ScriptTest::LuaHostFixture;
using ::testing::HasSubstr;

namespace {

class BinderBasesTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        Start();
    }
    template <class T>
    T* Global(const char* name, const char* objectName) {
        Ref<SceneObject> go = KestroEngine::CreateUiObject(objectName);
        objects.push_back(go);
        T* component = go->AddComponent<T>();
        KestroLua::Push(L(), component);
        lua_setglobal(L(), name);
        return component;
    }
    std::string LuaBaseOf(const std::type_info& type) {
        const KestroLua::ClassInfo* cls = host->luaState()->classes().Find(type);
        return cls && cls->base ? cls->base->name : "<none>";
    }
    std::vector<Ref<SceneObject>> objects;
};

// Each class sits on its real base as the client binds it, so scripts reach the base's members.
TEST_F(BinderBasesTest, HostClassesAreRegisteredOnTheirRealBases) {
    const struct {
        const std::type_info& type;
        const char* base;
    } cases[] = {
        {typeid(RichText), "Text"},
        {typeid(LoopScrollRect), "ScriptComponent"},
        {typeid(UIBase), "ScriptComponent"},
        {typeid(UIMsgbox), "UIBase"},
        {typeid(GameNet::Http), "ScriptComponent"},
        {typeid(UISlider), "Slider"},
        {typeid(UIDragDropObject), "ScriptComponent"},
    };
    for (const auto& c : cases) EXPECT_EQ(LuaBaseOf(c.type), c.base) << c.type.name();
}

TEST_F(BinderBasesTest, RichTextTakesTheTextMembers) {
    RichText* rich = Global<RichText>("rich", "Rich");
    Run("rich.fontSize = 30 rich.text = 'hello'");
    EXPECT_EQ(rich->fontSize(), 30);
    EXPECT_EQ(Eval("rich.fontSize"), "30");
    EXPECT_EQ(Eval("rich.text"), "hello");
}

// The list is shown on the script component, but it is a UI component: the behaviour's members take it,
// the script component's own refuse it with an error instead of treating it as one.
TEST_F(BinderBasesTest, LoopScrollRectTakesBehaviourMembersAndRefusesScriptComponentOnes) {
    LoopScrollRect* list = Global<LoopScrollRect>("list", "List");
    Run("list.enabled = false");
    EXPECT_FALSE(list->enabled());
    EXPECT_THAT(ErrorOf("list:StopAllRoutines()"), HasSubstr("ScriptComponent expected, got LoopScrollRect"));
    EXPECT_EQ(Eval("list.ItemsCount"), "0");
}

// A missing argument is refused like an extra one; an explicit nil is still an argument.
TEST_F(BinderBasesTest, RegisteredFunctionsRefuseMissingArguments) {
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"ComponentTool.GetGoPath()", "bad argument #1 to 'GetGoPath' (value expected)"},
        {"EncryptTool.EncryptString('a')", "bad argument #2 to 'EncryptString' (value expected)"},
        {"UIManager.ShowAsync()", "bad argument #1 to 'ShowAsync' (string expected, got no value)"},
        {"KestroEngine.SceneObject.Find()", "bad argument #1 to 'Find' (string expected, got no value)"},
        {"DebugTool.FormatObj()", "wrong number of arguments to 'FormatObj' (1 expected, got 0)"},
        {"local d = System.Action_KestroEngine_SceneObject(print) d()", "(value expected)"},
        {"UIMsgbox.ShowTipCallback('hi', print)", "bad argument #3 to 'ShowTipCallback' (value expected)"},
    };
    for (const auto& c : cases) EXPECT_THAT(ErrorOf(c.call), HasSubstr(c.error)) << c.call;
    EXPECT_EQ(Eval("ComponentTool.GetGoPath(nil)"), "");
    // A nil sprite name is a missing sprite: the shared done signal, the image left as it is.
    KestroEngine::Image* icon = Global<KestroEngine::Image>("icon", "Icon");
    EXPECT_EQ(Eval("UIManager.SetSpriteAsync(icon, 'common', nil).isDone"), "true");
    EXPECT_EQ(Eval("UIManager.SetNativeSpriteAsync(icon, 'common', nil).isDone"), "true");
    EXPECT_FALSE(icon->sprite());
}

}  // namespace
