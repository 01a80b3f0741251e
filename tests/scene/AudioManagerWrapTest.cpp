/*
 * Checks what Lua scripts can do with AudioManager. Each test gets a fresh Lua state bound to the
 * same manager that the C++ side sees, so a script acts and the test compares both views. Run
 * executes a chunk, Eval returns an expression as text, and ErrorOf returns the message of a
 * failing chunk. Every call must leave the Lua stack as it found it, which is checked by the stack
 * guard and once more at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/Bridge.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "script/LuaBinder.h"
#include "tests/scene/AudioTestPack.h"

using namespace KestroEngine;
using AudioTest::AudioManagerTest;

namespace {

// The sound manager of the fixture reached from a Lua state brought up through the host's binder.
class AudioManagerWrapTest : public AudioManagerTest {
protected:
    void SetUp() override {
        KestroLua::StackGuard::SetChecking(true);
        // Turns a stack imbalance into a failure of the running test.
        KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        Application::Configure({dir / "app", dir / "data"});
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        LuaBinder::Bind(state->L());
        state->Start();
        // Push leaves the pack on the stack and lua_setglobal takes it off again, so the stack is
        // empty when the test starts. The base fixture must have made packA before this runs.
        KestroLua::Push(state->L(), packA.get());
        lua_setglobal(state->L(), "packA");
    }
    void TearDown() override {
        // Anything left here was put on the stack by a binding or helper that did not clean up
        // after itself.
        EXPECT_EQ(lua_gettop(state->L()), 0);
        // The state closes while the failure handler is still in place, so an imbalance met during
        // closing is reported too.
        state.reset();
        KestroLua::StackGuard::SetFailureHandler(nullptr);
        Application::Reset();
    }

    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    std::string Eval(const std::string& expression) {
        // tostring makes nil and booleans comparable as "nil", "true" and "false". Only the first
        // result is read, so an expression should give one value.
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        // A marker that differs from the expected messages, so tests can tell a chunk that ran
        // through from one that failed.
        return "<no error>";
    }

    KestroTest::TempDir dir;
    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(AudioManagerWrapTest, ScriptsPlayEffectsAndMusicAndSetTheVolumes) {
    // The globals set here stay in the state, and the Eval calls below read them. The second "hit"
    // has the same place and moment as the first and gives nil; a nil name gives nil too and no
    // error.
    Run(R"(
        am = AudioManager.instance
        assert(am == AudioManager.instance)
        AudioManager.minGapSameSe = 0.5
        AudioManager.maxSePoolSize = 4
        first = am:PlaySE("hit", Vector3.New(1, 2, 3), 0)
        again = am:PlaySE("hit", Vector3.New(1, 2, 3), 0)
        missing = am:PlaySE(nil, Vector3.New(0, 0, 0), 0)
        am:PlayUISE("step", 0)
        unique = am:PlayUniqueSE("long", 3, Vector3.New(0, 0, 0), false, 0)
        blocked = am:PlayUniqueSE("hit", 3, Vector3.New(0, 0, 0), false, 0)
        flat = am:PlayUniqueUISE("hit", 3, false, 0.5)
        am.seVolume = 1.7
        am.bgEnable = false
        am.globalEnable = false
        signal = am:PlayBgAsync("theme")
    )");
    // 0.5 has an exact float form, so it comes back from the C++ field with the same text.
    EXPECT_EQ(Eval("AudioManager.minGapSameSe"), "0.5");
    EXPECT_FLOAT_EQ(AudioManager::minGapSameSe, 0.5f);
    // The script's pool size of 4 changes the static only; this manager was made before it.
    EXPECT_EQ(manager->sourceCap(), 32);
    EXPECT_EQ(Eval("IsNull(first)"), "false");
    EXPECT_EQ(Eval("again == nil and missing == nil"), "true");
    EXPECT_EQ(Eval("tostring(unique) .. ' ' .. tostring(blocked) .. ' ' .. tostring(flat)"),
              "true false true");
    // The 3D "hit" and the 2D "step". The refused and the nameless call took no source, and unique
    // effects don't use the pool.
    EXPECT_EQ(manager->handedOutSources().size(), 2u);
    EXPECT_EQ(manager->handedOutSources().front()->transform()->position(), (Vector3{1, 2, 3}));
    // The volume of 1.7 was clamped to 1, and switching the music off shows as a music volume of
    // 0.
    EXPECT_EQ(Eval("am.seVolume .. ' ' .. tostring(am.seEnable) .. ' ' .. am.bgVolume"), "1 true 0");
    EXPECT_EQ(Eval("am.globalEnable"), "false");
    EXPECT_EQ(Eval("tostring(am):find('AudioManager') ~= nil"), "true");

    ASSERT_TRUE(StepUntilLoaded([&] { return Eval("signal.isDone") == "true"; }));
    EXPECT_EQ(manager->bgSource()->sceneObject()->name(), "theme");
    // The music was switched off before it was loaded, so it starts all the same, but silent.
    EXPECT_FLOAT_EQ(manager->bgSource()->volume(), 0.0f);

    Run("am:Clear() am:AddSearchBundle(packA)");
    // Clear keeps the two registered packs, and adding packA again appends it without a check for
    // duplicates.
    EXPECT_EQ(manager->searchBundles().size(), 3u);
    EXPECT_TRUE(manager->handedOutSources().empty());
}

TEST_F(AudioManagerWrapTest, AnyVolumeAboveTheSmallestPositiveFloatCountsAsOn) {
    struct Case {
        const char* volume;
        const char* enabled;
    };
    // 1e-39 is below the smallest normal float but above the smallest positive one; 1e-45 rounds to
    // the smallest positive float itself.
    const Case cases[] = {{"0", "false"}, {"1e-45", "false"}, {"1e-39", "true"}, {"0.25", "true"}};
    Run("am = AudioManager.instance");
    for (const Case& c : cases) {
        // The number is written into the chunk as text, so it takes the same way as in a script:
        // Lua reads it as a double and the binding narrows it to float. Only there does 1e-45
        // round to the smallest positive float.
        Run(std::string("am.seVolume = ") + c.volume + " am.bgVolume = " + c.volume);
        EXPECT_EQ(Eval("am.seEnable"), c.enabled) << c.volume;
        EXPECT_EQ(Eval("am.bgEnable"), c.enabled) << c.volume;
    }
    // An effect at such a volume still plays.
    Run("am.seVolume = 1e-39");
    EXPECT_EQ(Eval("am:PlaySE('hit', Vector3.New(0, 0, 0), 0) ~= nil"), "true");
}

// Missing or wrong arguments raise an error, unlike a nil or empty name, which is a valid request
// that plays nothing.
TEST_F(AudioManagerWrapTest, WrongArgumentsAreLuaErrors) {
    Run("am = AudioManager.instance");
    EXPECT_NE(ErrorOf("am:PlaySE('hit', Vector3.New(0, 0, 0))"), "<no error>");
    EXPECT_NE(ErrorOf("am:PlayUISE({}, 0)"), "<no error>");
    EXPECT_NE(ErrorOf("am:PlayBgAsync()"), "<no error>");
    EXPECT_NE(ErrorOf("am:AddSearchBundle(nil)").find("no pack"), std::string::npos);
    EXPECT_NE(ErrorOf("am:GetSE('hit')"), "<no error>") << "host only";
    // Reading a member that is not bound gives nil, while calling one, as with GetSE above, is an
    // error.
    EXPECT_EQ(Eval("am.bgSource"), "nil") << "host only";
    // The refused nil pack was not added: the list still has the fixture's two.
    EXPECT_EQ(manager->searchBundles().size(), 2u);
}

}  // namespace
