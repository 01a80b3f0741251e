/*
 * Runs Lua chunks against the complete binding registry and checks what scripts can do with
 * ImageAnimation and RectSizeFitter. The fixture extends the atlas scene with a started Lua state;
 * tests hand engine objects over as globals, run chunks and then inspect either the C++ objects or
 * the text from Eval and ErrorOf. Members that are not bound read as nil, while wrong calls raise
 * Lua errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/Bridge.h"
#include "script/LuaBinder.h"
#include "tests/widgets/AtlasPackScene.h"
#include "widgets/ImageAnimation.h"
#include "widgets/RectSizeFitter.h"

using namespace KestroEngine;

namespace {

// The pack the first test writes; scripts reach it through the headinfo tag in a sprite name and
// by this path.
const std::string kHeadInfo = "assets/ui/atlas/headinfo.kestro3d";

// The atlas scene with a Lua state brought up as the host brings it up: the whole binding registry.
class WidgetLuaTest : public WidgetTest::AtlasPackScene {
protected:
    WidgetLuaTest() {
        KestroLua::StackGuard::SetChecking(true);
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        // Binding comes before Start, and the stack checks are switched on before both.
        LuaBinder::Bind(state->L());
        state->Start();
    }
    // Closes the state while the scene of the base class still exists.
    ~WidgetLuaTest() override { state.reset(); }

    template <class T>
    void SetGlobal(const char* name, T* value) {
        KestroLua::Push(state->L(), value);
        lua_setglobal(state->L(), name);
    }
    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    std::string Eval(const std::string& expression) {
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        return "<no error>";
    }

    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(WidgetLuaTest, ScriptsLoadAndStopAnimationsFromAtlasPacks) {
    WriteAtlasPack(kHeadInfo, {"hp_1", "hp_2", "hp_3"});
    Image* image = NewImage("hp");
    SetGlobal("image", image);
    Run(R"(ImageAnimation.LoadSpritesAsync(image, "", "<headinfo>hp_", nil, true))");
    ImageAnimation* ani = image->sceneObject()->GetComponent<ImageAnimation>();
    ASSERT_TRUE(ani);
    ASSERT_TRUE(Loaded(ani));
    EXPECT_EQ(FrameNames(*ani), (std::vector<std::string>{"hp_1", "hp_2", "hp_3"}));
    EXPECT_TRUE(ani->autoNativeSize());

    // Stop leaves a single frame of the three.
    Run("ImageAnimation.Stop(image)");
    EXPECT_EQ(ani->spriteCount(), 1);
    SetGlobal("ani", ani);
    // The name hp_2 picks one frame where the prefix hp_ picked three. The result is checked at
    // once, without waiting through Loaded.
    Run(R"(ImageAnimation.LoadSpritesAsyncEx(ani, ")" + kHeadInfo + R"(", "hp_2", nil, false))");
    EXPECT_EQ(FrameNames(*ani), (std::vector<std::string>{"hp_2"}));
    EXPECT_EQ(Shown(image), "hp_2");
    Run("ImageAnimation.Stop(nil)");  // no image, no animation: nothing to stop

    // Only the three statics are visible; wrong calls are Lua errors.
    EXPECT_EQ(Eval("ImageAnimation.Begin == nil and ImageAnimation.SetSprites == nil"), "true");
    EXPECT_NE(ErrorOf("ImageAnimation.LoadSpritesAsync(image)"), "<no error>");
    EXPECT_NE(ErrorOf(R"(ImageAnimation.LoadSpritesAsync(image, 1, {}, nil, true))"), "<no error>");
    // A nil image is an error when loading, though Stop accepts it.
    EXPECT_NE(ErrorOf(R"(ImageAnimation.LoadSpritesAsync(nil, "p", "s", nil, true))").find("image is null"),
              std::string::npos);
    EXPECT_NE(ErrorOf(R"(ImageAnimation.LoadSpritesAsyncEx(nil, "p", "s", nil, true))"), "<no error>");
}

TEST_F(WidgetLuaTest, ScriptsFitARectAndReadItsTransform) {
    objects.push_back(CreateUiObject("box"));
    // Kept as a pointer because objects.back() means the child after the next push.
    SceneObject* box = objects.back().get();
    objects.push_back(CreateUiObject("child", &box->transform()));
    dynamic_cast<RectTransform&>(objects.back()->transform()).setSizeDelta({30, 20});
    auto* fitter = box->AddComponent<RectSizeFitter>();
    SetGlobal("fitter", fitter);
    SetGlobal("rect", dynamic_cast<RectTransform*>(&box->transform()));
    // The child of 30 by 20 plus the arguments 5 and 7 gives 35 by 27.
    Run("fitter:Fitter(5, 7)");
    EXPECT_EQ(dynamic_cast<RectTransform&>(box->transform()).sizeDelta(), Vector2(35, 27));
    // The transform read through the fitter and the one pushed as a global must compare equal in
    // Lua.
    EXPECT_EQ(Eval("fitter.cacheRectTransform == rect"), "true");
    EXPECT_NE(ErrorOf("fitter.cacheRectTransform = rect").find("read-only"), std::string::npos);
    EXPECT_NE(ErrorOf("fitter:Fitter(5)"), "<no error>");
    EXPECT_EQ(Eval("fitter.horizontal"), "nil");  // not visible to scripts
}

}  // namespace
