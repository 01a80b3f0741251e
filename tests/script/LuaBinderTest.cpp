#include "tests/script/LuaHostFixture.h"

namespace ScriptTest {

class LuaBinderTest : public LuaHostFixture {};

// The bring-up registers every class that exists, each in the module scripts look in.
TEST_F(LuaBinderTest, ClassesLandInTheirModules) {
    Start();
    const char* present[] = {
        "EncryptTool", "ComponentTool", "DebugTool", "EaseTool", "Tweener", "TweenScale", "TweenAlpha", "PlayTween",
        "ToggleTween", "WaitForSignal", "QuickLZ", "KestroEngine.SceneObject", "KestroEngine.RectTransform",
        "KestroEngine.Canvas", "KestroEngine.CanvasGroup", "KestroEngine.ResourcePack", "KestroEngine.PackManifest",
        "KestroEngine.AsyncOperation", "KestroEngine.Texture2D", "KestroEngine.LegacyDownload",
        "KestroEngine.BuiltinResources", "KestroEngine.UI.Button", "KestroEngine.UI.Text", "KestroEngine.UI.Image",
        "KestroEngine.UI.ScrollRect", "KestroEngine.UI.Dropdown.OptionData", "KestroEngine.Events.UIAction",
        "KestroEngine.Networking.WebRequest", "KestroEngine.RectTransform.ReapplyDrivenProperties", "UIBase",
        "UIManager", "UIMsgbox", "UIMsgbox.Style", "UIMsgbox.MsgboxCallback", "UILoading", "UIBlackFade",
        "UISmallLoading", "ScreenTool", "ButtonScale", "SDKImpl", "UIScriptGeneric",
    };
    for (const char* name : present) EXPECT_EQ(Eval("type(" + std::string(name) + ") ~= 'nil'"), "true") << name;
}

TEST_F(LuaBinderTest, EnumerationsCarryTheirScriptValues) {
    Start();
    EXPECT_EQ(Eval("EaseTool.EaseType.linear"), "21");
    EXPECT_EQ(Eval("EaseTool.EaseType.easeOutBack"), "27");
    EXPECT_EQ(Eval("EaseTool.LoopType.pingPong"), "2");
    EXPECT_EQ(Eval("Tweener.Trigger.eOnPointerClick"), "2");
    EXPECT_EQ(Eval("EaseTool.easeValue(EaseTool.EaseType.linear, 0, 10, 0.5)"), "5");
}

}  // namespace ScriptTest
