#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "resources/AssetBundleLoadOperation.h"
#include "tests/support/WindowTestScene.h"

using namespace KestroEngine;
using KestroTest::WindowSpec;
using KestroTest::WindowTestScene;

namespace {

// `others` further managed windows are shown, so each full-screen push walks them for covering.
void AddOtherWindows(WindowTestScene& scene, int others) {
    for (int i = 0; i < others; ++i) {
        const std::string name = "Other" + std::to_string(i);
        scene.WriteBuiltinWindow(name, {.sortingOrder = i});
        (void)UIManager::ShowAsync(name);
    }
}

// Opening and hiding a window that is already live: find, bind check, activation hooks, covering.
void BM_ShowHideLiveWindow(benchmark::State& state) {
    WindowTestScene scene;
    const bool fullScreen = state.range(1) != 0;
    scene.WriteBuiltinWindow("Panel", {.sortingOrder = 50, .monopolizeShow = fullScreen});
    AddOtherWindows(scene, static_cast<int>(state.range(0)));
    (void)UIManager::ShowAsync("Panel");
    UIManager::Hide("Panel");
    for (auto _ : state) {
        benchmark::DoNotOptimize(UIManager::ShowAsync("Panel"));
        UIManager::Hide("Panel");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(fullScreen ? "full-screen" : "plain");
}
BENCHMARK(BM_ShowHideLiveWindow)->Args({0, 0})->Args({0, 1})->Args({20, 0})->Args({20, 1});

// Opening a window from a pack that is already loaded: the load routine, the asset request through
// the loader pool, the clone, its creation and the show; the window is destroyed again each time.
void BM_OpenFromWarmPack(benchmark::State& state) {
    WindowTestScene scene;
    const std::string pack = scene.WriteWindowPack("UIWarmPanel");
    Ref<AssetBundleLoadOperation> warm = AssetBundleManager::LoadBundleAsync(pack);
    if (!scene.StepUntil([&] { return warm->isDone(); })) {
        state.SkipWithError("the pack did not load");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        Ref<WaitForSignal> signal = UIManager::ShowAsync("UIWarmPanel");
        while (!signal->isDone()) {
            scene.Step();
            ++frames;
        }
        state.PauseTiming();
        if (UIBase* ui = UIManager::Find("UIWarmPanel")) DestroyImmediate(ui->sceneObject());
        AssetBundleManager::UnloadUnusedAssets();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    warm->Unload();
}
BENCHMARK(BM_OpenFromWarmPack)->Unit(benchmark::kMicrosecond);

}  // namespace
