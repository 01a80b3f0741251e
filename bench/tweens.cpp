// One frame of many running tweens, per tween, next to a bare ease evaluation: what the tween machinery
// (frame hook, clock, wrapping, sampling, the property write) costs on top of the ease itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineHarness.h"
#include "widgets/EaseTool.h"
#include "widgets/TweenScale.h"

using namespace KestroEngine;

namespace {

constexpr int kTweens = 10000;

// Counters shown as time per tween.
benchmark::Counter PerTween() {
    return benchmark::Counter(kTweens,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TweenFrame(benchmark::State& state) {
    Log::SetEcho(false);
    KestroTest::EngineHarness harness(1.0 / 30.0);
    Time::setFixedDeltaTime(1.0f);  // no fixed steps: the frame is the tweens' Update
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < kTweens; ++i) {
        objects.push_back(SceneObject::Create("tweened"));
        TweenScale* tween =
            TweenScale::Begin(objects.back().get(), Vector3::zero(), Vector3::one(), 1.0f, 0.0f);
        tween->style = EaseTool::LoopType::pingPong;  // runs for ever
        tween->method = EaseTool::EaseType::easeInOutQuad;
    }
    harness.Step(2);  // past the first frame and the tweens' first-frame steps
    for (auto _ : state) harness.Step();
    state.counters["per_tween"] = PerTween();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// The ease alone, on the same number of varying inputs.
void BM_EaseValue(benchmark::State& state) {
    std::vector<float> inputs(kTweens);
    for (int i = 0; i < kTweens; ++i) inputs[i] = static_cast<float>(i) / kTweens;
    for (auto _ : state) {
        for (float v : inputs)
            benchmark::DoNotOptimize(EaseTool::easeValue(EaseTool::EaseType::easeInOutQuad, 0.0f, 1.0f, v));
    }
    state.counters["per_tween"] = PerTween();
}
BENCHMARK(BM_EaseValue)->Unit(benchmark::kMicrosecond);

}  // namespace
