/*
 * Takes one combination through its whole life from a script: load, wait, copy, reskin and
 * release. The script's globals keep the operation and its copies alive between the steps, while
 * the C++ side steps the engine and checks the cache and the pack's reference count.
 */
#include <gtest/gtest.h>

#include "resources/CombineLoadCache.h"
#include "tests/resources/ModelCombineFixture.h"
#include "tests/support/BinderLuaState.h"

using namespace KestroEngine;

namespace {

class ModelCombineLuaTest : public KestroTest::ModelCombineFixture {
protected:
    void TearDown() override {
        // The script state holds references to operations and scene objects, so it has to close
        // before the cache and the engine beneath it are torn down.
        lua.reset();
        ModelCombineFixture::TearDown();
    }
    std::unique_ptr<KestroTest::BinderLuaState> lua = std::make_unique<KestroTest::BinderLuaState>();
};

TEST_F(ModelCombineLuaTest, ScriptsCombineWaitInstantiateReskinAndRelease) {
    lua->Run(std::string("HERO = '") + kHero + "'");
    lua->Run(R"(
        op = AssetBundleManager.LoadCombineAsync(HERO, 'body@mat_red;hair')
        same = AssetBundleManager.LoadCombineAsync(HERO, 'body@mat_red;hair') == op
    )");
    EXPECT_EQ(lua->Eval("same"), "true");
    EXPECT_EQ(lua->Eval("op"), "AssetBundleLoadCombineOperation");
    ASSERT_TRUE(StepUntil([&] { return lua->Eval("op.isDone") == "true"; }));
    // Passing a copy of the same skeleton reskins that object and returns it, while nil counts as
    // no object and makes a new copy.
    lua->Run(R"(
        first = op:Instantiate()
        again = op:Instantiate(first)
        second = op:Instantiate(nil)
    )");
    EXPECT_EQ(lua->Eval("first.name"), "body@mat_red;hair(Clone)");
    EXPECT_EQ(lua->Eval("again == first"), "true");
    EXPECT_EQ(lua->Eval("second == first"), "false");
    // Hair has no material request, so its material share stays out.
    EXPECT_EQ(lua->Eval("string.format('%.2f', op.process)"), "0.90");
    EXPECT_NE(lua->ErrorOf("op:Instantiate(42)"), "<no error>");

    // The combination was just used and has live copies, so a limit of 60 seconds leaves it; zero
    // then takes it regardless.
    lua->Run("AssetBundleManager.ReleaseCombineCache(60)");
    EXPECT_EQ(CombineLoadCache::count(), 1u);
    lua->Run("AssetBundleManager.ReleaseCombineCache(0)");
    EXPECT_EQ(CombineLoadCache::count(), 0u);
    // The script may still hold the operation after its release, and reading it must keep working.
    EXPECT_EQ(lua->Eval("op.isDone"), "true");
    EXPECT_EQ(LoadedCount(kHero), 0);
}

}  // namespace
