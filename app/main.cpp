// The client executable: reads its settings, starts the engine, opens the first scene and runs the frame
// loop until the game quits or the frame budget is spent.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ClientOptions.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

using namespace KestroEngine;

int main(int argc, char** argv) {
    ClientOptions options;
    std::string error;
    if (!ParseClientOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kestro_client: %s\n%s", error.c_str(), ClientUsage());
        return 2;
    }
    try {
        Application::Configure({options.appPackage, options.persistentData, options.temporaryCache, options.platform});
        Engine engine;
        BuiltinResources::RegisterSceneProvider();
        std::string firstScene = Application::Setting("firstScene", "Boot");
        Log::Info("opening scene " + firstScene + " on " + Application::platform());
        SceneManager::LoadScene(firstScene);
        int64_t frames = engine.Run(options.maxFrames, options.maxSeconds);
        engine.NotifyQuit();
        Log::Info("ran " + std::to_string(frames) + " frames");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestro_client: %s\n", e.what());
        return 1;
    }
    return 0;
}
