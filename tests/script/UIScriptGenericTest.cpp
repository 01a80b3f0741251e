/*
 * Checks a window component that finds a Lua module by its object's name, makes an instance
 * through the module's New and passes window calls on to it. The fixture starts a Lua host, opens
 * windows by activating an inactive object and reads back what the scripts left in the globals
 * trail and panel. A module has to be written before its window is switched on, because activation
 * is when Awake runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/ScriptTypes.h"
#include "script/UIScriptGeneric.h"
#include "tests/script/LuaHostFixture.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UIShare.h"

using KestroEngine::LogType;
using KestroEngine::Ref;
using KestroEngine::SceneObject;
using ScriptTest::LuaHostFixture;
using ::testing::HasSubstr;

namespace {

// A window module as the scripts write them: a class whose New makes the instance, methods inherited
// through the metatable. It records every call with what the host handed it.
const char* const kLoginPanel = R"(
local LoginPanel = {}
LoginPanel.__index = LoginPanel
function LoginPanel:New()
    assert(self == LoginPanel, 'New is called on the class')
    return setmetatable({}, self)
end
function LoginPanel:Awake()
    trail[#trail + 1] = 'Awake ' .. self.gameObject.name .. ' ' .. self.component.scriptFullPath .. ' '
        .. tostring(self.rectTransform ~= nil) .. ' ' .. tostring(self.canvas ~= nil) .. ' '
        .. tostring(self.canvasGroup ~= nil)
    panel = self
end
function LoginPanel:Show() trail[#trail + 1] = 'Show ' .. tostring(self == panel) end
function LoginPanel:OnDestroy() trail[#trail + 1] = 'OnDestroy' end
return LoginPanel
)";

// Holds one window at a time, so teardown can still destroy it when a test stops at a failed
// assertion. Tests that destroy the window themselves set the member to null.
class UIScriptGenericTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        // Static state survives from one test to the next in the same process, so it is reset on
        // both sides of a test.
        UIShare::ResetStatics();
        WriteBuiltin("Lua/UI/LoginPanel.lua", kLoginPanel);
        Start();
        // Awake appends to trail, so the table has to exist before a window opens; indexing a nil
        // trail would raise a Lua error.
        Run("trail = {}");
    }
    void TearDown() override {
        // Goes before the base teardown, while the Lua host is normally still running, so that
        // OnDestroy can reach its script.
        if (window) KestroEngine::DestroyImmediate(window.get());
        UIShare::ResetStatics();
        LuaHostFixture::TearDown();
    }
    // A window object as the window manager activates it: stored inactive, named, then switched on.
    UIScriptGeneric* Open(const std::string& name) {
        window = KestroEngine::CreateUiObject(name);
        window->SetActive(false);
        // Both components are added while the object is inactive, so Awake finds them when it runs
        // on activation.
        window->AddComponent<KestroEngine::Canvas>();
        window->AddComponent<KestroEngine::CanvasGroup>();
        auto* script = window->AddComponent<UIScriptGeneric>();
        window->SetActive(true);
        return script;
    }
    std::string Trail() { return Eval("table.concat(trail, ' | ')"); }

    Ref<SceneObject> window;
};

}  // namespace

TEST_F(UIScriptGenericTest, CreationLoadsTheModuleNamedAfterTheWindowAndForwardsItsLife) {
    UIScriptGeneric* script = Open("LoginPanel");
    EXPECT_EQ(script->scriptFullPath(), "UI.LoginPanel");
    ASSERT_TRUE(script->luaTable().valid());
    // package.loaded holds the class table itself, so a different table in panel shows that New
    // was called to make an instance.
    EXPECT_EQ(Eval("panel == package.loaded['UI.LoginPanel'] and 'class' or 'instance'"), "instance");
    script->Show();
    // Hide is missing from the module: the window hides and the miss is logged.
    script->Hide();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(log->Has("LoginPanel (UIScriptGeneric) CallLuaFunction falied: Hide", LogType::Error));
    EXPECT_EQ(Eval("panel.component"), "LoginPanel (UIScriptGeneric)");
    Run("panel.component:CallLuaFunction('Nowhere')");
    EXPECT_TRUE(log->Has("LoginPanel (UIScriptGeneric) CallLuaFunction falied: Nowhere", LogType::Error));
    KestroEngine::DestroyImmediate(window.get());
    window = nullptr;
    // Hide and Nowhere leave no entry because the module lacks them. "Show true" means that Show
    // got the same self table that Awake stored in panel.
    EXPECT_EQ(Trail(), "Awake LoginPanel UI.LoginPanel true true true | Show true | OnDestroy");
}

TEST_F(UIScriptGenericTest, AWindowTemplateNamesTheClassAndItsCloneFindsTheModule) {
    // The template text names its components by type name, so the types are registered before it
    // is loaded.
    RegisterScriptTypes();
    // Stored inactive, as window templates are; the clone is named "LoginPanel(Clone)" until created.
    const Ref<SceneObject> tmpl = KestroEngine::LoadTemplateText(
        R"({"name": "LoginPanel", "active": false, "components": [{"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "CanvasGroup"}, {"type": "UIScriptGeneric"}]})",
        "loginpanel.json");
    window = KestroEngine::Instantiate(*tmpl);
    // The clone is inactive like its template, so no script has run yet.
    EXPECT_EQ(Trail(), "");
    window->SetActive(true);
    EXPECT_EQ(Trail(), "Awake LoginPanel UI.LoginPanel true true true");
}

TEST_F(UIScriptGenericTest, AModuleThatFailsOrGivesNoTableLeavesAWindowWithoutInstance) {
    WriteBuiltin("Lua/UI/NoTable.lua",
                 "return {New = function() return 42 end, Awake = function() awoke = true end}");
    UIScriptGeneric* script = Open("NoTable");
    EXPECT_FALSE(script->luaTable().valid());
    EXPECT_TRUE(log->Contains("UI.NoTable: New did not return a table"));
    // The module does have an Awake, but with no instance to hand it the call is not made and the
    // global stays nil.
    EXPECT_EQ(Eval("awoke"), "nil");
    script->Show();  // only the base window work
    EXPECT_TRUE(window->activeSelf());
    KestroEngine::DestroyImmediate(window.get());  // nothing to release, nothing logged
    window = nullptr;

    // No module file has this name. The load fails inside Lua and is logged, while opening the
    // window raises nothing to C++.
    Open("Missing");
    // Run under the module's name as the chunk name.
    EXPECT_TRUE(log->Contains("UI.Missing:1: module 'UI.Missing' not found"));
    EXPECT_FALSE(window->GetComponent<UIScriptGeneric>()->luaTable().valid());
}

TEST_F(UIScriptGenericTest, AnErrorInAMethodLeavesTheWindowOperation) {
    WriteBuiltin("Lua/UI/Broken.lua",
                 "local B = {} B.__index = B function B:New() return setmetatable({}, self) end "
                 "function B:Awake() end function B:Show() error('show failed') end return B");
    UIScriptGeneric* script = Open("Broken");
    try {
        // The Lua error comes back as a C++ exception; FAIL catches the case where Show returns
        // normally.
        script->Show();
        FAIL() << "the method's error was swallowed";
    } catch (const KestroLua::LuaError& e) {
        EXPECT_THAT(e.message(), HasSubstr("show failed"));
    }
    EXPECT_TRUE(window->activeSelf());  // the base Show ran first
    // An empty stack shows that the failed call left no function or error value behind; leftovers
    // would pile up over repeated calls.
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(UIScriptGenericTest, AWindowNameNeverBecomesSourceText) {
    // The name holds a quote and a closing bracket. Pasted into a quoted argument in Lua source,
    // it would end the string and run error as code; here it has to come through as plain data.
    Open("x\") error(\"injected");
    // In the expected message a quote follows the word, so a line break right after it would point
    // to an error raised by the name's own text.
    EXPECT_FALSE(log->Contains("injected\n"));
    EXPECT_TRUE(log->Contains("module 'UI.x\") error(\"injected' not found"));
}

TEST_F(UIScriptGenericTest, DestructionAfterTheLuaHostIsGoneCallsNoLua) {
    UIScriptGeneric* script = Open("LoginPanel");
    ASSERT_TRUE(script->luaTable().valid());
    // This turns the usual teardown order round: the component still holds a reference to a table
    // whose Lua host has stopped.
    StopHost();
    const size_t logged = log->entries.size();
    KestroEngine::DestroyImmediate(window.get());
    window = nullptr;
    EXPECT_EQ(log->entries.size(), logged);
}

// The window manager's default font re-fonts managed windows but passes Lua-scripted ones by: their
// scripts choose their own fonts.
TEST_F(UIScriptGenericTest, TheDefaultFontPassesLuaScriptedWindowsBy) {
    // Builds an Arial label below root. The label's object owns the returned Text, so the pointer
    // is good while that object lives.
    auto arialLabel = [](SceneObject* root) {
        Ref<SceneObject> label = KestroEngine::CreateUiObject("Label", &root->transform());
        auto* text = label->AddComponent<KestroEngine::Text>();
        text->setFont(KestroEngine::Font::Named("Arial"));
        return text;
    };
    Open("LoginPanel");
    KestroEngine::Text* scripted = arialLabel(window.get());
    // Built by hand in the same order as Open, with UIBase as the script, so the two windows
    // differ in their window component. Open would also replace the window member.
    Ref<SceneObject> plain = KestroEngine::CreateUiObject("Plain");
    plain->SetActive(false);
    plain->AddComponent<KestroEngine::Canvas>();
    plain->AddComponent<KestroEngine::CanvasGroup>();
    plain->AddComponent<UIBase>();
    plain->SetActive(true);
    KestroEngine::Text* hosted = arialLabel(plain.get());

    const Ref<KestroEngine::Font> font = KestroEngine::Font::Named("GameFont");
    // The labels exist before this call, so the default has to reach windows that are already
    // open.
    UIManager::setDefaultFont(font);
    EXPECT_EQ(hosted->font(), font);
    EXPECT_EQ(scripted->font()->name(), "Arial");
    // The default font is static and the fixture's own code resets UIShare, so it is cleared here
    // for the tests that follow.
    UIManager::ResetStatics();
    KestroEngine::DestroyImmediate(plain.get());
}
