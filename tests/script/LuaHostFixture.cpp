/*
 * Builds and removes the world a script test runs in: an app folder with settings, an engine on a
 * manual clock, a keyed script loader and, on request, the Lua host. SetUp leaves the host down,
 * so a test can add packs or swap the reader before Start(). TearDown undoes the process-wide
 * state so that no test sees another's.
 */
#include "tests/script/LuaHostFixture.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "scene/MotionHash.h"
#include "startup/Main.h"
#include "tools/EncryptTool.h"

namespace ScriptTest {

const LuaFileLoader::ScriptKey kScriptKey = {0x3a, 0x91, 0x5c, 0x07, 0xe2, 0x4f, 0xb8, 0x16,
                                             0xd0, 0x6b, 0x29, 0xf3, 0x85, 0x4e, 0xa7, 0x1c};
// Must spell the same bytes as the array above, because tests compare the key parsed from this
// text with it.
const char* const kScriptKeyHex = "3a915c07e24fb816d06b29f3854ea71c";

std::vector<uint8_t> Encipher(std::string_view source, const LuaFileLoader::ScriptKey& key) {
    // TeaEncrypt works in place, so it is given a copy.
    std::vector<uint8_t> bytes(source.begin(), source.end());
    EncryptTool::TeaEncrypt(bytes, key);
    return bytes;
}

void LuaHostFixture::SetUp() {
    KestroEngine::Log::SetEcho(false);
    // The settings must be on disk before Configure points the application at this folder.
    KestroTest::WriteFile(
        dir / "app/settings.json",
        std::string(R"({"identifier": "com.kestro.test", "scriptKey": ")") + kScriptKeyHex + "\"}");
    std::filesystem::create_directories(dir / "app/Resources/Lua");
    KestroEngine::Application::Configure({dir / "app", dir / "data"});
    harness = std::make_unique<KestroTest::EngineHarness>();
    KestroLua::StackGuard::SetChecking(true);
    // These singletons outlive a test, so they are cleared before the new loader goes in.
    Main::Reset();
    LuaManager::ResetInstance();
    MotionHash::Reset();
    loader = std::make_shared<LuaFileLoader>(kScriptKey);
    KestroLua::ScriptReader::Install(loader);
    log = std::make_unique<KestroTest::LogRecorder>();
}

void LuaHostFixture::TearDown() {
    // The host goes first, while the engine that owns its object still exists.
    StopHost();
    log.reset();
    harness.reset();
    Main::Reset();
    LuaManager::ResetInstance();
    MotionHash::Reset();
    KestroLua::ScriptReader::Install(nullptr);
    KestroEngine::Application::Reset();
    KestroEngine::Log::SetEcho(true);
}

LuaManager& LuaHostFixture::Start() {
    // The ready flag is set before the singleton is asked for. The host is stored before the
    // check, so a host without a state is still destroyed by TearDown.
    Main::setIsReady(true);
    host = LuaManager::instance();
    if (!host || !host->luaState()) throw std::runtime_error("the Lua host did not come up");
    return *host;
}

void LuaHostFixture::StopHost() {
    // Start() may never have run, and a test may have stopped the host already.
    if (!host) return;
    KestroEngine::DestroyImmediate(host->sceneObject());
    host = nullptr;
}

std::string LuaHostFixture::Eval(const std::string& expression) {
    // The text is wrapped in tostring(...), so it must be an expression and not a statement. Lua
    // errors pass through to the caller.
    auto results = host->DoString("return tostring(" + expression + ")", "eval");
    return results.empty() ? "<none>" : results[0].Get<std::string>();
}

std::string LuaHostFixture::ErrorOf(const std::string& chunk) {
    try {
        host->DoString(chunk, "test");
    } catch (const KestroLua::LuaError& e) {
        return e.message();
    }
    return "<no error>";
}

void LuaHostFixture::WriteBuiltin(const std::string& path, const std::string& text) {
    // Paths start at Resources, so a script that the loader should find needs the "Lua/" prefix.
    KestroTest::WriteFile(dir / ("app/Resources/" + path), text);
}

}  // namespace ScriptTest
