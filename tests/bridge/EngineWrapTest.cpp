/*
 * Checks the core engine classes from both sides: Lua chunks change scene objects, transforms and
 * time, and the C++ objects are then inspected, or the other way round. The fixture registers the
 * core classes in a fresh state for each test. A harness supplies the frame loop, which a test
 * steps by hand, so frame counts and times are exact.
 */
#include <gtest/gtest.h>

#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineHarness.h"

namespace {

using namespace KestroEngine;

class EngineWrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        KestroLua::StackGuard::SetChecking(true);
        KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        KestroLua::Registrar reg(*state);
        KestroLua::RegisterEngineCore(reg);
        state->Start();
    }
    void TearDown() override {
        state.reset();
        KestroLua::StackGuard::SetFailureHandler(nullptr);
    }
    std::string Eval(const std::string& expression) {
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }

    // Every step lasts 0.25 seconds, a value floating point holds exactly, so it can be compared
    // as the text "0.25".
    KestroTest::EngineHarness harness{0.25};
    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(EngineWrapTest, ScriptsDriveSceneObjectsAndTransforms) {
    Ref<SceneObject> root = SceneObject::Create("root");
    lua_State* L = state->L();
    KestroLua::Push(L, root.get());
    lua_setglobal(L, "root");
    // `child` is deliberately global so that later `Eval` calls can see it; `E` is local and ends
    // with the chunk.
    state->DoString(R"(
        local E = KestroEngine
        child = E.SceneObject.New("child")
        child.transform:SetParent(root.transform, false)
        child.transform.localPosition = Vector3(1, 2, 3)
        root.transform.position = Vector3(10, 0, 0)
        root.tag = "Player"
        child:SetActive(false)
    )");
    // Must hold before `GetChild(0)` is dereferenced below.
    ASSERT_EQ(root->transform().childCount(), 1);
    SceneObject& child = *root->transform().GetChild(0)->sceneObject();
    EXPECT_FALSE(child.activeSelf());
    // The parent moved after the child was attached: 10 + 1 gives x = 11, while y and z stay 2 and
    // 3.
    EXPECT_TRUE(ApproxEqual(child.transform().position(), Vector3(11, 2, 3)));
    EXPECT_EQ(Eval("child.transform.position == Vector3(11, 2, 3)"), "true");
    EXPECT_EQ(Eval("root:CompareTag('Player')"), "true");
    EXPECT_EQ(Eval("root:GetComponent('Transform') == root.transform"), "true");
    EXPECT_EQ(Eval("getmetatable(root.transform).class == KestroEngine.Transform"), "true");
    EXPECT_EQ(Eval("root.transform.sceneObject == root"), "true");
    EXPECT_EQ(Eval("root.transform:Find('child') == child.transform"), "true");
    // `pcall` returns false and the message; `select(2, ...)` keeps the message. The method is
    // called with a dot, so the transform is passed by hand.
    EXPECT_NE(state->DoString("return select(2, pcall(root.transform.GetChild, root.transform, 5))")[0]
                  .Get<std::string>()
                  .find("child index out of range"),
              std::string::npos);
}

TEST_F(EngineWrapTest, TimeAndDestroyFollowTheFrameLoop) {
    harness.Step(2);
    EXPECT_EQ(Eval("KestroEngine.Time.deltaTime"), "0.25");
    EXPECT_EQ(Eval("KestroEngine.Time.frameCount"), "2");
    Ref<SceneObject> doomed = SceneObject::Create("doomed");
    lua_State* L = state->L();
    KestroLua::Push(L, doomed.get());
    lua_setglobal(L, "doomed");
    state->DoString("KestroEngine.Object.Destroy(doomed)");
    // Destruction asked for by a script is carried out by the frame loop, so a frame must pass.
    // The `Ref` keeps the memory valid for the check that follows.
    harness.Step();
    EXPECT_TRUE(doomed->IsDestroyed());
    EXPECT_EQ(Eval("IsNull(doomed)"), "true");
    state->DoString("KestroEngine.Time.timeScale = 0.5");
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // The time scale is shared by the process; leaving 0.5 behind would slow later tests.
    Time::setTimeScale(1.0f);
}

}  // namespace
