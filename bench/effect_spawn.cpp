// Spawning an effect from a preloaded template against reading it from its pack on every spawn, and the
// frame cost of many live effects counting down their lifetimes.
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "scene/EffectManager.h"
#include "startup/HostTypes.h"
#include "tests/support/EngineHarness.h"

namespace {

using namespace KestroEngine;

// A prefab with an inactive root and three children: each spawn has to produce four objects and
// the seven components listed here.
constexpr const char* kEffect = R"({"name": "fx_hit", "active": false,
    "components": [{"type": "SM_destroyThis", "fields": {"delayTime": 2}}],
    "children": [
      {"name": "Flash", "components": [{"type": "Renderer"}, {"type": "ParticleSystem", "fields": {"duration": 0.5}}]},
      {"name": "Sparks", "components": [{"type": "Renderer"}, {"type": "SM_rotateThis"}]},
      {"name": "Smoke", "components": [{"type": "Renderer"}, {"type": "SM_moveThis"}]}]})";

// An engine with one effect pack in memory and a manager that searches it. The prefab names its
// component types as strings, so the types are registered before anything is spawned.
struct EffectWorld {
    EffectWorld() {
        Log::SetEcho(false);
        RegisterHostTypes();
        harness.Step();
        ResourcePackWriter writer;
        const std::string body = kEffect;
        // The span views these bytes without owning them; body is a local that lives until after
        // Build has run.
        writer.Add("assets/effects/hit/fx_hit.prefab", "Template",
                   std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
        pack = ResourcePack::LoadFromMemory(writer.Build(), "assets/effects/hit.kestro3d");
        object = SceneObject::Create("EffectManager");
        manager = object->AddComponent<EffectManager>();
        manager->AddSearchBundle(pack);
    }
    // Resets the manager while its object, the pack and the harness still exist, since members are
    // destroyed only after this body.
    ~EffectWorld() {
        EffectManager::ResetInstance();
        Log::SetEcho(true);
    }

    KestroTest::EngineHarness harness{1.0 / 30.0};
    Ref<ResourcePack> pack;
    Ref<SceneObject> object;
    EffectManager* manager = nullptr;
};

// Times a spawn together with its destruction, so live effects do not pile up between iterations.
// With preload, the caching request is stepped to completion before timing starts.
void SpawnAndPool(benchmark::State& state, bool preload) {
    EffectWorld world;
    if (preload) {
        auto signal = world.manager->CacheAsync("fx_hit");
        while (!signal->isDone()) world.harness.Step();
    }
    for (auto _ : state) {
        Transform* effect =
            world.manager->Spawn("fx_hit", Vector3::zero(), Quaternion::identity(), nullptr, 2);
        benchmark::DoNotOptimize(effect);
        DestroyImmediate(effect->sceneObject());
    }
}

void BM_SpawnFromPreloadedTemplate(benchmark::State& state) {
    SpawnAndPool(state, true);
}
void BM_SpawnReadingThePack(benchmark::State& state) {
    SpawnAndPool(state, false);
}

// One frame with this many live effects, each with its lifetime and moving parts.
void BM_FrameWithLiveEffects(benchmark::State& state) {
    EffectWorld world;
    // The lifetime passed is 1e9, against 2 in SpawnAndPool, which puts the end of the countdown
    // far beyond the timed frames.
    for (int64_t i = 0; i < state.range(0); ++i)
        world.manager->Spawn("fx_hit", Vector3::zero(), Quaternion::identity(), nullptr, 1e9f);
    // An untimed frame takes the first-frame work of the new objects out of the measurement.
    world.harness.Step();
    for (auto _ : state) world.harness.Step();
    // Counts effects, not frames: 10 frames with 1000 effects are 10000 items, so the two sizes
    // compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_SpawnFromPreloadedTemplate);
BENCHMARK(BM_SpawnReadingThePack);
BENCHMARK(BM_FrameWithLiveEffects)->Arg(100)->Arg(1000);

}  // namespace
