/*
 * Edge cases of the Lua host: object formatting, a refused second manager, a state that fails to
 * come up, object counts, empty results and the traceback in the log file. Most tests start the
 * host through the fixture and compare what a chunk returns with C++ state. One brings up a host
 * with broken settings by hand, since Start() throws when there is no Lua state. DebugTool keeps
 * state between tests, so it is reset around each.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/WaitForSignal.h"
#include "startup/Main.h"
#include "tests/script/LuaHostFixture.h"
#include "tools/DebugTool.h"
#include "tools/EncryptTool.h"
#include "ui/UIManager.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;
using ScriptTest::LuaHostFixture;
using ::testing::HasSubstr;

namespace {

// DebugTool is reset after the base SetUp and before the base TearDown, so both resets run while
// the fixture's engine is up.
class LuaHostEdgesTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        DebugTool::Reset();
    }
    void TearDown() override {
        DebugTool::Reset();
        LuaHostFixture::TearDown();
    }
};

}  // namespace

// FormatObj lists the readable properties the binding knows of any exposed object's class.
TEST_F(LuaHostEdgesTest, FormatObjListsEveryReadableProperty) {
    Start();
    Ref<SceneObject> go = KestroEngine::CreateUiObject("Label");
    auto* text = go->AddComponent<KestroEngine::Text>();
    text->setText("hello");
    text->setFontSize(31);
    KestroLua::Push(L(), text);
    lua_setglobal(L(), "label");
    // The C++ reference is gone after this statement, so from here on the script side alone keeps
    // the signal alive.
    KestroLua::Push(L(), KestroEngine::MakeRef<WaitForSignal>());
    lua_setglobal(L(), "signal");
    const std::string label = Eval("DebugTool.FormatObj(label)");
    // Each property has a line of its own, and the leading newline in the pattern ties the match
    // to a line start. A null value prints as "null", while formatting nil itself gives an empty
    // string.
    EXPECT_THAT(label, HasSubstr("\ntext = hello"));
    EXPECT_THAT(label, HasSubstr("\nfontSize = 31"));
    const std::string signal = Eval("DebugTool.FormatObj(signal)");
    EXPECT_THAT(signal, HasSubstr("\nisDone = false"));
    EXPECT_THAT(signal, HasSubstr("\nerror = null"));
    EXPECT_EQ(Eval("DebugTool.FormatObj(nil)"), "");
}

// A second manager (a script adding one) is refused: one state, the running one untouched.
TEST_F(LuaHostEdgesTest, ASecondLuaManagerIsRefused) {
    Start();
    Ref<SceneObject> other = SceneObject::Create("Other");
    // The script finds the object by its name, "Other", so the object has to exist before the
    // chunk runs.
    Run("second = ComponentTool.SafeAddComponent('Other', 'LuaManager')");
    harness->Step();
    EXPECT_TRUE(log->Contains("a second one is refused"));
    EXPECT_EQ(other->GetComponent<LuaManager>(), nullptr);
    EXPECT_EQ(LuaManager::instance(), host);
    EXPECT_TRUE(LuaManager::IsValid());
    // The script still holds a handle to the refused component, and IsNull has to report it as
    // gone.
    EXPECT_EQ(Eval("IsNull(second)"), "true");
    EXPECT_EQ(Eval("1 + 1"), "2");
}

// A state that failed to come up leaves the host registered but not valid.
TEST_F(LuaHostEdgesTest, IsValidIsFalseWhenTheStateFailedToComeUp) {
    // The key is not valid hex. Configure is called again after the file is rewritten, and the
    // fixture's loader is removed so that the host has to build one from these settings.
    KestroTest::WriteFile(dir / "app/settings.json",
                          R"({"identifier": "com.kestro.test", "scriptKey": "zz"})");
    KestroEngine::Application::Configure({dir / "app", dir / "data"});
    KestroLua::ScriptReader::Install(nullptr);
    Main::setIsReady(true);
    LuaManager* failed = LuaManager::instance();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->luaState(), nullptr);
    EXPECT_FALSE(LuaManager::IsValid());
    // This manager was never stored in the fixture's host pointer, so TearDown would not destroy
    // it.
    KestroEngine::DestroyImmediate(failed->sceneObject());
}

TEST_F(LuaHostEdgesTest, DumpCountsHostComponentsAsEngineObjects) {
    Start();
    // With the collector stopped, no handle can vanish before the dump counts it. The global keeps
    // the manager's handle reachable as well.
    Run("collectgarbage('stop') manager = LuaManager.instance");
    KestroLua::Push(L(), KestroEngine::MakeRef<WaitForSignal>());
    lua_setglobal(L(), "signal");
    const std::string dump = host->Dump();
    // The manager goes into the engine-object count and gets no line under its own class, while
    // the signal is listed by its class name.
    EXPECT_THAT(dump, HasSubstr("Kestro Object Count: 1"));
    EXPECT_THAT(dump, HasSubstr("Kestro AliveObject Count: 1"));
    EXPECT_THAT(dump, ::testing::Not(HasSubstr("LuaManager Count")));
    EXPECT_THAT(dump, HasSubstr("\n WaitForSignal Count: 1"));
}

// Values scripts read where there is nothing: nil, or "" for the ciphers' failures.
TEST_F(LuaHostEdgesTest, NothingReadsAsNilOrEmpty) {
    Start();
    // A chunk without results gives nil, and several results come back as a table indexed from 1.
    // The log path is nil because no test step has called Initializer yet.
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"LuaManager.instance:DoString('local x = 1', 'c')", "nil"},
        {"LuaManager.instance:DoString('return 1, 2', 'c')[2]", "2"},
        {"EncryptTool.EncryptString(nil, 'k')", ""},
        {"EncryptTool.DecryptString(nil, 'k')", ""},
        {"EncryptTool.EncryptString('abc', nil)", ""},
        {"DebugTool.logWritePath", "nil"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.value) << c.expression;
}

// The log file's entry is the text on one line and its stack trace on the next: for a script error
// caught by an engine hook, the traceback.
TEST_F(LuaHostEdgesTest, TheLogFileCarriesAScriptErrorsTraceback) {
    Start();
    // The flag is cleared before the error is raised, so the callback fails in one frame only and
    // the file gets a single such entry.
    Run("DebugTool.Initializer(0) failing = true "
        "UpdateBeat:Add(function() if failing then failing = false error('frame failed') end end)");
    harness->Step();
    const std::optional<std::string> path =
        DebugTool::logWritePath().empty() ? std::nullopt : std::optional(DebugTool::logWritePath());
    ASSERT_TRUE(path);
    EXPECT_EQ(Eval("DebugTool.logWritePath"), *path);
    // The file is read while the host is still running, so the entry must have been written out by
    // the end of the step.
    std::ifstream in(*path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    const size_t at = file.find("frame failed");
    ASSERT_NE(at, std::string::npos) << file;
    const size_t lineEnd = file.find('\n', at);
    ASSERT_NE(lineEnd, std::string::npos);
    // "stack traceback:" is 16 characters long and must start right after the newline that ends
    // the error's line.
    EXPECT_EQ(file.compare(lineEnd + 1, 16, "stack traceback:"), 0) << file;
}
