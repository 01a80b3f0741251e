// Stepping many scene objects with an idle script component, against a plain loop of the same
// virtual calls: the frame pump's own overhead.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

class Idle : public ScriptComponent {
public:
    // The baseline calls the same hooks straight, without the engine.
    void CallUpdate() { Update(); }
    void CallLateUpdate() { LateUpdate(); }

protected:
    void Update() override { benchmark::ClobberMemory(); }
    void LateUpdate() override { benchmark::ClobberMemory(); }
    void FixedUpdate() override { benchmark::ClobberMemory(); }
};

std::vector<Ref<SceneObject>> MakeObjects(int count) {
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(SceneObject::Create("o"));
        objects.back()->AddComponent<Idle>();
    }
    return objects;
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetEcho(false);
    KestroTest::EngineHarness harness(1.0 / 30.0);
    Time::setFixedDeltaTime(1.0f);  // no fixed steps: the comparison is Update + LateUpdate
    auto objects = MakeObjects(static_cast<int>(state.range(0)));
    harness.Step();
    for (auto _ : state) harness.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same components' hooks through a plain loop of virtual calls.
void BM_PlainVirtualLoop(benchmark::State& state) {
    Log::SetEcho(false);
    KestroTest::EngineHarness harness(1.0 / 30.0);
    auto objects = MakeObjects(static_cast<int>(state.range(0)));
    std::vector<Idle*> components;
    for (auto& o : objects) components.push_back(o->GetComponent<Idle>());
    for (auto _ : state) {
        for (Idle* c : components) c->CallUpdate();
        for (Idle* c : components) c->CallLateUpdate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(10000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000);
