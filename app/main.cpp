// The client executable: reads its settings, starts the engine, opens the first scene (whose boot object
// patches the resource packs and hands over to Lua) and runs the frame loop until the game quits, the
// frame budget is spent or a termination signal arrives, then says what start-up did and takes the host
// and the engine down in order.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ClientOptions.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectCount.h"
#include "engine/core/SceneManager.h"
#include "startup/HostShutdown.h"
#include "startup/HostTypes.h"
#include "startup/InputScript.h"
#include "startup/Main.h"
#include "startup/PauseSignals.h"
#include "startup/QuitSignals.h"
#include "startup/StartupStats.h"

using namespace KestroEngine;

namespace {

void PrintSummary(const StartupStats& stats, double processSeconds) {
    std::printf(
        "kestro_client: start-up: %d pack(s) downloaded (%lld bytes), %d unpacked, %d script / %d audio / "
        "%d effect pack(s) registered\n",
        stats.packsDownloaded, static_cast<long long>(stats.bytesDownloaded), stats.packsUnpacked,
        stats.scriptPacks, stats.audioPacks, stats.effectPacks);
    if (stats.handOverSeconds)
        std::printf("kestro_client: Lua Main started %.3f s after process start\n",
                    *stats.handOverSeconds + processSeconds);
    else if (stats.errorCode)
        std::printf("kestro_client: start-up ended with error code %d\n", *stats.errorCode);
    else
        std::printf("kestro_client: start-up did not reach Lua Main\n");
    std::fflush(stdout);
}

// The host's state goes first, then the engine, however the frame loop ended.
struct HostTakeDown {
    HostTakeDown() = default;
    HostTakeDown(const HostTakeDown&) = delete;
    HostTakeDown& operator=(const HostTakeDown&) = delete;
    ~HostTakeDown() { HostShutdown::BeforeEngine(); }
};

int RunClient(const ClientOptions& options, InputScript* input,
              std::chrono::steady_clock::time_point processStart) {
    Application::Configure(
        {options.appPackage, options.persistentData, options.temporaryCache, options.platform});
    if (options.resourceHost) Main::SetResourceHost(options.resourceHost);
    Engine engine;
    QuitSignals quitSignals(engine);
    HostTakeDown takeDown;
    // The engine's clock starts with it; what ran before (settings, folders) counts toward start-up.
    const double engineStart =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
    RegisterHostTypes();
    BuiltinResources::RegisterSceneProvider();
    if (input) input->Attach(engine);
    PauseSignals pauseSignals(engine);
    std::string firstScene = Application::Setting("firstScene", "Boot");
    Log::Info("opening scene " + firstScene + " on " + Application::platform());
    SceneManager::LoadScene(firstScene);
    int64_t frames = engine.Run(options.maxFrames, options.maxSeconds);
    engine.NotifyQuit();
    Log::Info("ran " + std::to_string(frames) + " frames");
    PrintSummary(StartupStats::Current(), engineStart);
    if (input && !input->failure().empty()) {
        std::fprintf(stderr, "kestro_client: %s\n", input->failure().c_str());
        return 3;
    }
    if (options.expectLua && !StartupStats::Current().handOverSeconds) return 3;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    ClientOptions options;
    std::string error;
    if (!ParseClientOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kestro_client: %s\n%s", error.c_str(), ClientUsage());
        return 2;
    }
    std::unique_ptr<InputScript> input;
    if (!options.inputScript.empty()) {
        std::vector<InputScript::Step> steps;
        if (!InputScript::Load(options.inputScript, steps, error)) {
            std::fprintf(stderr, "kestro_client: %s\n", error.c_str());
            return 2;
        }
        input = std::make_unique<InputScript>(std::move(steps));
    }
    int status = 0;
    try {
        status = RunClient(options, input.get(), processStart);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestro_client: %s\n", e.what());
        status = 1;
    }
    HostShutdown::AfterEngine();
    if (const int64_t left = LiveObjectCount(); left > 0)
        std::fprintf(stderr, "kestro_client: %lld engine object(s) outlived the engine\n",
                     static_cast<long long>(left));
    return status;
}
