// The Lua host's per-frame pump with an idle script: one update listener that does nothing.
// BM_FrameWithLuaHost against BM_FrameWithoutLuaHost is what the host adds to a frame (update beat,
// collection step, late-update beat); BM_UpdatePump is the update hook's own work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bridge/Bridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "script/LuaFileLoader.h"
#include "script/LuaManager.h"
#include "startup/Main.h"
#include "tests/support/EngineHarness.h"

namespace {

// A configured app, an engine on a manual clock and, when asked, the Lua host with an idle update.
class HostBench {
public:
    explicit HostBench(bool withHost) {
        KestroEngine::Log::SetEcho(false);
        std::filesystem::create_directories(m_dir / "app");
        KestroEngine::Application::Configure({m_dir / "app", m_dir / "data"});
        m_harness = std::make_unique<KestroTest::EngineHarness>(1.0 / 30.0);
        KestroEngine::Time::setFixedDeltaTime(1.0f);  // no fixed steps: update and late update only
        KestroLua::ScriptReader::Install(std::make_shared<LuaFileLoader>(std::nullopt));
        if (withHost) {
            Main::setIsReady(true);
            m_host = LuaManager::instance();
            m_host->DoString("UpdateBeat:Add(function(dt, unscaled) end)", "idle");
        }
        m_harness->Step();
    }
    ~HostBench() {
        m_harness.reset();
        Main::Reset();
        LuaManager::ResetInstance();
        KestroLua::ScriptReader::Install(nullptr);
        KestroEngine::Application::Reset();
    }

    KestroTest::EngineHarness& harness() { return *m_harness; }
    LuaManager& host() { return *m_host; }

private:
    KestroTest::TempDir m_dir;
    std::unique_ptr<KestroTest::EngineHarness> m_harness;
    LuaManager* m_host = nullptr;
};

void BM_FrameWithLuaHost(benchmark::State& state) {
    HostBench bench(true);
    for (auto _ : state) bench.harness().Step();
}

void BM_FrameWithoutLuaHost(benchmark::State& state) {
    HostBench bench(false);
    for (auto _ : state) bench.harness().Step();
}

// What the update hook does each frame: the update beat, popping its handler, the collection step.
void BM_UpdatePump(benchmark::State& state) {
    HostBench bench(true);
    KestroLua::LuaState& lua = *bench.host().luaState();
    for (auto _ : state) {
        if (lua.UpdateBeat(1.0f / 30.0f, 1.0f / 30.0f) != 0) {
            state.SkipWithError("the update beat failed");
            break;
        }
        lua_pop(lua.L(), 1);
        benchmark::DoNotOptimize(lua.Collect());
    }
}

}  // namespace

BENCHMARK(BM_FrameWithLuaHost);
BENCHMARK(BM_FrameWithoutLuaHost);
BENCHMARK(BM_UpdatePump);
