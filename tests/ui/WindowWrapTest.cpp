/*
 * Drives the window framework from Lua chunks and checks the effect from both sides, in the C++
 * statics and in what Lua reads back. The fixture registers the bindings into a fresh Lua state
 * beside a window scene, then starts the state. Tests act through chunks that leave results in Lua
 * globals, and later evaluations read those globals, so the steps within a test depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "script/WaitForSignalWrap.h"
#include "startup/UILoadingWrap.h"
#include "startup/UISmallLoadingWrap.h"
#include "tests/support/WindowTestScene.h"
#include "ui/ScreenToolWrap.h"
#include "ui/UIBaseWrap.h"
#include "ui/UIBlackFadeWrap.h"
#include "ui/UIManagerWrap.h"
#include "ui/UIMsgboxWrap.h"
#include "widgets/ButtonScaleWrap.h"

using namespace KestroEngine;
using KestroTest::WindowTestScene;

namespace {

// The window framework's classes registered as the binding registry places them: the engine module
// first (the window base names its engine base), the global classes, then module "UIMsgbox".
struct WindowWrapTest : ::testing::Test {
    WindowWrapTest() {
        KestroLua::StackGuard::SetChecking(true);
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        // Modules nest: the unnamed one stays open while "UIMsgbox" is opened inside it, so the
        // two EndModule calls close the inner and then the outer. Each BeginModule needs its own
        // EndModule before Start is called.
        KestroLua::Registrar reg(*state);
        KestroLua::RegisterEngineCore(reg);
        reg.BeginModule("");
        UIBaseWrap::Register(reg);
        UIManagerWrap::Register(reg);
        UIMsgboxWrap::Register(reg);
        UILoadingWrap::Register(reg);
        UIBlackFadeWrap::Register(reg);
        UISmallLoadingWrap::Register(reg);
        WaitForSignalWrap::Register(reg);
        ScreenToolWrap::Register(reg);
        ButtonScaleWrap::Register(reg);
        reg.BeginModule("UIMsgbox");
        UIMsgbox_StyleWrap::Register(reg);
        reg.DelegateConstructor<UIMsgbox::MsgboxCallback>("MsgboxCallback");
        reg.EndModule();
        reg.EndModule();
        state->Start();
    }
    // Drops the Lua state in the destructor body, before any member is destroyed, so the scene
    // still exists while Lua releases what it holds.
    ~WindowWrapTest() override { state.reset(); }

    // Wraps the expression in tostring, so numbers, booleans and nil are all compared as text,
    // such as "3" or "false". A Lua error is not caught here and fails the test.
    std::string Eval(const std::string& expression) {
        auto results = state->DoString("return tostring(" + expression + ")", "test");
        return results.empty() ? std::string() : results[0].Get<std::string>();
    }
    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    // Returns an empty string when the chunk runs without a LuaError, so comparing the result with
    // "" tells whether the chunk raised one.
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const KestroLua::LuaError& e) {
            return e.what();
        }
        return {};
    }

    WindowTestScene scene;
    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(WindowWrapTest, MsgboxStaticsStyleAndCallbacksFromLua) {
    EXPECT_EQ(Eval("UIMsgbox.Style.ChooseOK"), "3");
    EXPECT_EQ(Eval("UIMsgbox.Style.Tip"), "0");
    EXPECT_EQ(Eval("UIMsgbox.strBtnOK"), "确 定");
    // A missing argument raises an error, while an explicit nil is accepted and still gives a
    // delegate object.
    EXPECT_NE(ErrorOf("UIMsgbox.MsgboxCallback()").find("function expected"), std::string::npos);
    EXPECT_EQ(Eval("type(UIMsgbox.MsgboxCallback(nil))"), "userdata");

    // The table given after the function comes back as its first argument, self, ahead of the ok
    // flag. Cancelling passes false, so the global reads "owner:false". That global has to be
    // non-local, because a later chunk reads it.
    Run(R"(
        local owner = {name = "owner"}
        UIMsgbox.ShowChoose("sure?", UIMsgbox.MsgboxCallback(function(self, ok, param)
            answered = self.name .. ":" .. tostring(ok)
        end, owner), nil, "title")
        UIMsgbox.strBtnOK = "yes"
    )");
    EXPECT_EQ(UIMsgbox::strContent, "sure?");
    EXPECT_EQ(UIMsgbox::style, UIMsgbox::Style::ChooseCancel);
    EXPECT_EQ(Eval("UIMsgbox.clickSignal.isDone"), "false");
    UIManager::Find<UIMsgbox>()->OnCancel();
    EXPECT_EQ(Eval("answered"), "owner:false");
    EXPECT_EQ(Eval("UIMsgbox.clickSignal.isDone"), "true");
    EXPECT_EQ(Eval("UIMsgbox.clickRet"), "false");

    // A plain function where a callback is taken.
    Run(R"(UIMsgbox.ShowTipCallback("hi", function(ok) tipped = ok end, nil, "t"))");
    // The same delegate parameter also takes a bare function; with no owner table its first
    // argument is the ok flag itself.
    UIManager::Find<UIMsgbox>()->OnOK();
    EXPECT_EQ(Eval("tipped"), "true");
    EXPECT_EQ(Eval("UIMsgbox.IsNeedShow('k')"), "true");
}

TEST_F(WindowWrapTest, ManagerWindowsAndFadeFromLua) {
    // No frame is stepped between this chunk and the checks, so a fade of duration 0 must run its
    // callback and finish its signal within the call. The global opened is read right after
    // ShowAsync, which pins that the window opens at once here.
    Run(R"(
        fadeSignal = UIBlackFade.Play(0, true, function() faded = true end)
        local s = UIManager.ShowAsync("UIMsgbox")
        opened = s.isDone
        box = UIManager.Find("UIMsgbox")
    )");
    EXPECT_EQ(Eval("faded"), "true");
    EXPECT_EQ(Eval("fadeSignal.isDone"), "true");
    EXPECT_EQ(Eval("opened"), "true");
    EXPECT_EQ(Eval("box.isShow"), "true");
    EXPECT_EQ(Eval("box:IsVisable()"), "true");
    EXPECT_EQ(Eval("box.cacheCanvas ~= nil"), "true");
    EXPECT_EQ(Eval("UIManager.IsShow('UIMsgbox')"), "true");
    Run("box.monopolizeShow = false; box:Hide()");
    EXPECT_FALSE(UIManager::IsShow("UIMsgbox"));
    EXPECT_EQ(Eval("UIManager.ReferenceWidth"), "1280");
    EXPECT_EQ(Eval("UIManager.uiCamera ~= nil"), "true");
    // The camera can be read from Lua but not assigned; just the raising of an error is pinned,
    // not its text.
    EXPECT_NE(ErrorOf("UIManager.uiCamera = nil"), "");
    // The flag is set to true first, so that reading false afterwards shows that Clear reset it.
    Run("UIManager.blurEnable = true; UIManager.Clear(false)");
    EXPECT_EQ(Eval("UIManager.blurEnable"), "false");
    EXPECT_EQ(Eval("UIManager.IsOpening('UIMsgbox')"), "false");
}

TEST_F(WindowWrapTest, ScreenToolAndLoadingFromLua) {
    Run("ScreenTool.scaleFactor = 0.5");
    EXPECT_FLOAT_EQ(ScreenTool::scaleFactor, 0.5f);
    // The width follows the factor just set: 1280 * 0.5 = 640. The point at x 1280 in the next
    // check lands at 320, half of that scaled width.
    EXPECT_EQ(Eval("ScreenTool.scaleWidth"), "640");
    EXPECT_EQ(Eval("ScreenTool.ToTopUiCenterPosByPoint(Vector3.New(1280, 720, 0)).x"), "320");
    EXPECT_NE(ErrorOf("ScreenTool.ToTopUiCenterPos(nil)").find("RectTransform expected"), std::string::npos);
    EXPECT_NE(ErrorOf("ScreenTool.WorldToScreenPos(Vector3.New(0, 0, 0))").find("value expected"),
              std::string::npos);

    // The window is shown before its progress is driven, and the tip is assigned after ResetInput.
    // The nil passed as the last text must arrive as an empty label, which is checked below.
    Run(R"(
        UIManager.ShowAsync("UILoading")
        UILoading.ResetInput()
        UILoading.inputTip = "from lua"
        UILoading.StartProcessor(0, 1)
        UILoading.SetProcessor(0.5, 1)
        UILoading.SetSubProcessor(0.25, 0.5, 0.1, "a", nil)
    )");
    UILoading* ui = UILoading::s_instance.get();
    // Stops the test here if no window instance exists, since the lines below dereference it.
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_textTip->text(), "from lua");
    EXPECT_TRUE(ui->m_groupSub->activeSelf());
    EXPECT_EQ(ui->m_textSubCurrent->text(), "a");
    EXPECT_EQ(ui->m_textSubTotal->text(), "");
    EXPECT_EQ(Eval("UILoading.IsShowStatic()"), "true");
    EXPECT_EQ(Eval("UILoading.WaitForEndAsync(0).isDone"), "false");
}

}  // namespace
