/*
 * Drives EffectManager from Lua chunks, through the names the binder registers, and checks results
 * either on the C++ manager or as strings read back from Lua. Setup builds the engine fixture,
 * then a Lua state, binds, starts, and publishes the fixture's resource pack as the global PACK.
 * Globals set by one chunk stay visible to later chunks in the same test, so the steps inside a
 * test depend on their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/Bridge.h"
#include "script/LuaBinder.h"
#include "tests/scene/EffectFixture.h"

using namespace KestroEngine;

namespace EffectTest {
namespace {

// The effect fixture with a Lua state brought up through the host's binder, as the Lua host does it.
class EffectManagerLuaTest : public EffectFixture {
protected:
    void SetUp() override {
        // The fixture comes first because the pack pushed below belongs to it. The stack checks
        // are switched on before the state exists, so an unbalanced stack during binding is
        // reported as a test failure too.
        EffectFixture::SetUp();
        KestroLua::StackGuard::SetChecking(true);
        KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        LuaBinder::Bind(state->L());
        state->Start();
        KestroLua::Stack<Ref<ResourcePack>>::Push(state->L(), pack);
        lua_setglobal(state->L(), "PACK");
    }
    void TearDown() override {
        if (state) {
            // A leftover value here means some binding pushed without popping. The state is closed
            // before the fixture tears down the engine objects its globals may still refer to.
            EXPECT_EQ(lua_gettop(state->L()), 0);
        }
        state.reset();
        KestroLua::StackGuard::SetFailureHandler(nullptr);
        EffectFixture::TearDown();
    }
    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    // tostring lets one helper serve booleans, numbers and objects; expected values are therefore
    // strings, such as "true" or "2".
    std::string Eval(const std::string& expression) {
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            state->DoString(chunk, "test");
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        return "<no error>";
    }

    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(EffectManagerLuaTest, ScriptsSpawnCacheAndPoolThroughTheRegisteredMembers) {
    Run(R"(
        fx = EffectManager.instance
        holder = KestroEngine.SceneObject.New('Holder')
        effect = fx:Spawn('fx_plain', Vector3.New(1, 2, 3), Quaternion.New(0, 0, 0, 1), holder.transform, 0)
        placeholder = fx:Spawn('fx_none', Vector3.New(0, 0, 0), Quaternion.New(0, 0, 0, 1), nil, 0)
        signal = fx:CacheAsync('fx_plain')
    )");
    EXPECT_EQ(Eval("fx == EffectManager.instance"), "true");
    EXPECT_NE(Eval("fx").find("EffectManager"), std::string::npos);
    EXPECT_EQ(Eval("effect.name .. ' ' .. effect.parent.name .. ' ' .. effect.localPosition.y"),
              "fx_plain Holder 2");
    EXPECT_EQ(Eval("placeholder.name"), "fx_none");
    EXPECT_EQ(Eval("fx:IsExisted('fx_plain') and not fx:IsExisted('fx_none')"), "true");
    // No frame has run since the request in the chunk above, so the load cannot have finished yet.
    EXPECT_EQ(Eval("fx:CacheAsync('fx_plain') == signal and not signal.isDone"), "true");
    EXPECT_EQ(Eval("fx:CacheAsync(nil) == fx:CacheAsync('fx_none')"), "true");
    Run("fx.hideEffects = true");
    EXPECT_TRUE(manager->hideEffects);
    // While effects are hidden a spawn still returns an object, but an empty one, hence no
    // children.
    EXPECT_EQ(Eval("fx:SpawnToUI('fx_plain', Vector3.New(0, 0, 0), holder.transform, 0).childCount"), "0");
    Run("fx.hideEffects = false");
    EXPECT_EQ(Eval("fx:SpawnToBone('fx_plain', holder.transform, 'Missing', 0).parent.name"), "Holder");
    EXPECT_EQ(Eval("fx:SpawnToMaskUI('fx_plain', Vector3.New(0, 0, 0), nil, 0).name"), "fx_plain");

    // Clear drops finished loads and keeps running ones, so the wait has to come before it.
    ASSERT_TRUE(StepUntilLoaded([&] { return Eval("signal.isDone") == "true"; }));
    Run("fx:Clear() cleared = fx:CacheAsync('fx_plain') ~= signal");
    EXPECT_EQ(Eval("cleared"), "true");

    Run("fx:Pool(effect, 0)");
    Step();
    // The Lua variable still holds its userdata; IsNull reports that the engine object behind it
    // is gone.
    EXPECT_EQ(Eval("IsNull(effect)"), "true");
}

TEST_F(EffectManagerLuaTest, WrongArgumentsAndFailuresAreLuaErrors) {
    Run("fx = EffectManager.instance");
    EXPECT_NE(ErrorOf("fx:Spawn('fx_plain')"), "<no error>");
    EXPECT_NE(ErrorOf("fx:Pool(nil, 1, 2)"), "<no error>");
    EXPECT_NE(ErrorOf("fx:IsExisted({})"), "<no error>");
    EXPECT_NE(ErrorOf("fx:AddSearchBundle(nil)").find("no pack"), std::string::npos);
    EXPECT_NE(ErrorOf("fx:AddSearchBundle(PACK)").find("already registered"), std::string::npos);
    EXPECT_NE(ErrorOf("EffectManager.instance = fx"), "<no error>");  // read only
}

}  // namespace
}  // namespace EffectTest
