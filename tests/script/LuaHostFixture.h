#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/Bridge.h"
#include "script/LuaFileLoader.h"
#include "script/LuaManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"

namespace ScriptTest {

// The 16 key bytes the fixture's settings name, and their hex text.
extern const LuaFileLoader::ScriptKey kScriptKey;
extern const char* const kScriptKeyHex;

// Bytes of a Lua file as a script pack stores them: enciphered under key.
std::vector<uint8_t> Encipher(std::string_view source, const LuaFileLoader::ScriptKey& key = kScriptKey);

// A fresh app package (settings with the script key, built-in "Lua/" resources written by the test),
// a fresh engine on a manual clock, the script loader installed and, once Start() ran, the Lua host.
class LuaHostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the host through the singleton rule.
    LuaManager& Start();
    // Destroys the host's object now.
    void StopHost();
    lua_State* L() { return host->luaState()->L(); }
    // The chunk's first result, through tostring.
    std::string Eval(const std::string& expression);
    // The message of the LuaError a chunk raises.
    std::string ErrorOf(const std::string& chunk);
    void Run(const std::string& chunk) { host->DoString(chunk, "test"); }
    // A built-in resource file under Resources/.
    void WriteBuiltin(const std::string& path, const std::string& text);

    KestroTest::TempDir dir;
    std::unique_ptr<KestroTest::EngineHarness> harness;
    std::shared_ptr<LuaFileLoader> loader;
    LuaManager* host = nullptr;
    std::unique_ptr<KestroTest::LogRecorder> log;
};

}  // namespace ScriptTest
