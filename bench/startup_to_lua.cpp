// Boot to Lua Main with 200 packs already current, against opening the same packs straight through the
// engine: the cost start-up adds on top of reading the packs (manifest, hash files, windows, routine).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "bridge/ScriptReader.h"
#include "devtools/lib/PackBuilder.h"
#include "devtools/lib/ResourceServer.h"
#include "devtools/lib/ScriptEncipher.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/ResourcePack.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/native/CrashReporter.h"
#include "platform/SDKImpl.h"
#include "resources/AssetBundleManager.h"
#include "scene/AudioManager.h"
#include "scene/EffectManager.h"
#include "scene/InputManager.h"
#include "script/LuaManager.h"
#include "startup/AssetBundleFileInfo.h"
#include "startup/HostTypes.h"
#include "startup/Main.h"
#include "startup/StartupManifest.h"
#include "startup/StartupStats.h"
#include "tests/support/EngineHarness.h"
#include "tools/BuiltinResEncrypt.h"
#include "tools/DebugTool.h"
#include "tools/EncryptTool.h"
#include "tools/TimeSync.h"
#include "ui/ScreenTool.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"

namespace fs = std::filesystem;
using namespace KestroEngine;

namespace {

// The number of generated data packs. The demo content adds its own, so the reported counter uses
// the size of World::packs instead.
constexpr int kPacks = 200;

// Clears the singletons and static state of the host so that one process can boot many times. Boot
// calls it before and after each run; a new host class with static state needs a line here, or a
// boot would start with what the last one left.
void ResetHost() {
    Main::Reset();
    InputManager::ResetInstance();
    AudioManager::ResetInstance();
    EffectManager::ResetInstance();
    LuaManager::ResetInstance();
    SDKImpl::ResetInstance();
    AssetBundleManager::Reset();
    AssetBundleFileInfo::Reset();
    StartupManifest::Clear();
    StartupStats::Reset();
    BuiltinResEncrypt::Reset();
    EncryptTool::Reset();
    UIManager::ResetStatics();
    UIMsgbox::ResetStatics();
    ScreenTool::Reset();
    DebugTool::Reset();
    CrashReporter::Reset();
    TimeSync::Reset();
    KestroLua::ScriptReader::Install(nullptr);
}

// Holds the installed game both benchmarks work on. Members are destroyed in reverse order, so the
// server goes before the folder it serves.
struct World {
    KestroTest::TempDir dir;
    std::unique_ptr<KestroDevtools::ResourceServer> server;
    std::vector<std::string> packs;

    // Stages the content, builds the packs, starts the server and then boots once to install. Each
    // step uses the output of the one before, so the order matters.
    World() {
        const std::string source = KESTRO_BENCH_SOURCE_DIR;
        fs::create_directories(dir / "app");
        fs::copy_file(source + "/demo/app/settings.json", dir / "app/settings.json");
        fs::copy(source + "/demo/app/Resources", dir / "app/Resources", fs::copy_options::recursive);
        std::ifstream in(source + "/demo/app/settings.json");
        KestroDevtools::ScriptEncipher::ScriptKey key{};
        // The key comes from the same settings file that was copied into the app folder, so the
        // scripts are enciphered with the key the booted app is given.
        KestroDevtools::ScriptEncipher::ParseKey(nlohmann::json::parse(in).at("scriptKey"), key);
        std::string error;
        KestroDevtools::ScriptEncipher::Stage(source + "/demo/content", dir / "staged", key, error);
        // Adds the generated packs beside the staged content. Each holds one table of 2,048 equal
        // letters, chosen by i % 26: p0 and p26 both get 'a', p27 gets 'b'.
        for (int i = 0; i < kPacks; ++i)
            KestroTest::WriteFile(dir / ("staged/assets/data/p" + std::to_string(i) + ".kestro3d/table.txt"),
                                  std::string(2048, static_cast<char>('a' + i % 26)));
        KestroDevtools::PackBuildOptions options;
        options.contentDir = dir / "staged";
        // Output and startup manifest both go below the folder that becomes the server's root
        // further down.
        options.outputDir = dir / "server/Ombrel/1";
        options.appPackageDir = dir / "app";
        options.builtinPrefixes = {"assets/audios/"};
        options.startupManifestPath = dir / "server/Ombrel/startup_manifest";
        options.manifestPlatform = "Android_paskin_drevo";
        // Taken from the host itself, so the manifest carries the version of the program that will
        // boot.
        options.mainVersion = Main::MainVersion;
        options.resourceVersion = 1;
        KestroDevtools::PackBuildResult built;
        if (!KestroDevtools::PackBuilder(options).Build(built, error)) throw std::runtime_error(error);
        for (const auto& pack : built.packs) packs.push_back(pack.name);
        KestroDevtools::ResourceServerOptions serverOptions;
        serverOptions.root = dir / "server";
        server = std::make_unique<KestroDevtools::ResourceServer>(serverOptions);
        // Must be started before the first boot, which asks the server for its port.
        server->Start(&error);
        // Installs every pack once (the consent answered in code), so each boot below finds them current.
        Boot(true);
    }

    // One boot in a fresh engine until Lua Main runs; false when it stopped on a box.
    bool Boot(bool consent) {
        // Steps a new engine until the scripts are ready or 60 seconds have passed. The data
        // folder is the same in each boot, so packs installed by the first are there for the next.
        Log::SetEcho(false);
        auto harness = std::make_unique<KestroTest::EngineHarness>();
        ResetHost();
        Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
        Main::SetResourceHost("127.0.0.1:" + std::to_string(server->port()));
        RegisterHostTypes();
        BuiltinResources::RegisterSceneProvider();
        SceneManager::LoadScene("Boot");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Main::isScriptReady() && std::chrono::steady_clock::now() < deadline) {
            // Without consent a box stays unanswered, and the loop runs to the deadline and
            // returns false. The check on the signal keeps a box from being answered twice.
            if (consent && UIManager::IsShow("UIMsgbox") && !UIMsgbox::clickSignal->isDone()) {
                // The answer is set before the signal is raised, so whoever waits on the signal
                // finds it in place.
                UIMsgbox::clickRet = true;
                UIMsgbox::clickSignal->setIsDone(true);
                UIManager::Hide("UIMsgbox");
            }
            harness->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        // Read before ResetHost, which resets Main and with it the state asked for here.
        const bool ok = Main::isScriptReady();
        // The host lets go of its objects while the engine still exists; then the engine goes, and
        // its configuration last.
        ResetHost();
        harness.reset();
        Application::Reset();
        return ok;
    }
};

// The first call builds the world, including the installing boot. Both benchmarks make it before
// their loop, so that cost is not timed.
World& TheWorld() {
    static World world;
    return world;
}

// Each iteration is a whole boot, with the engine's creation and the teardown in the measured
// time.
void BM_BootToLuaMainWithCurrentPacks(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state)
        if (!world.Boot(false)) state.SkipWithError("start-up did not reach Lua Main");
    state.counters["packs"] = static_cast<double>(world.packs.size());
}
BENCHMARK(BM_BootToLuaMainWithCurrentPacks)->Unit(benchmark::kMillisecond)->Iterations(5);

// Creates an engine in each iteration, as Boot does, so that its cost is on both sides of the
// comparison.
void BM_OpenTheSamePacksDirectly(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        KestroTest::EngineHarness harness;
        size_t assets = 0;
        for (const std::string& name : world.packs) {
            // Opens the file by its full path in the data folder, because Boot has already reset
            // the application's configuration. A name with no pack to open there is passed over.
            auto pack = ResourcePack::LoadFromFile(world.dir / ("data/" + name));
            if (pack) assets += pack->GetAllAssetNames().size();
            if (pack) pack->Unload(true);
        }
        benchmark::DoNotOptimize(assets);
    }
}
BENCHMARK(BM_OpenTheSamePacksDirectly)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
