// One frame of many units doing their frame work: clocks, turning, following, motion requests settled
// against their animators. "Standing" units only run the steps with nothing to do.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "scene/MotionHash.h"
#include "scene/Unit.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

Ref<AnimatorController> Controller() {
    auto controller = MakeRef<AnimatorController>();
    controller->AddParameter("index");
    const int layer = controller->AddLayer("Base Layer");
    const struct {
        const char* name;
        bool loop;
    } states[] = {{"Idle", true}, {"Run", true}, {"Attacked", false}, {"Die", false}};
    for (const auto& s : states) {
        const int index = controller->AddState(layer, s.name, 1.0f, s.loop);
        controller->AddTransition(layer, -1, index, 0.1f)
            .conditions.push_back({MotionHash::CtrlIndexHash, AnimatorController::ConditionMode::Equals,
                                   controller->layers()[0].states[static_cast<size_t>(index)].fullPathHash});
    }
    return controller;
}

struct Crowd {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Unit*> units;
};

Crowd MakeCrowd(int count) {
    Crowd crowd;
    const Ref<AnimatorController> controller = Controller();
    for (int i = 0; i < count; ++i) {
        Ref<SceneObject> root = SceneObject::Create("Unit");
        Ref<SceneObject> model = SceneObject::Create("Model");
        model->transform().SetParent(&root->transform(), false);
        model->AddComponent<Animator>()->setRuntimeAnimatorController(controller);
        root->AddComponent<CapsuleCollider>();
        root->transform().setPosition(
            {static_cast<float>(i % 20) * 3.0f, 0.0f, static_cast<float>(i / 20) * 3.0f});
        crowd.units.push_back(root->AddComponent<Unit>());
        crowd.objects.push_back(root);
    }
    return crowd;
}

void BM_UnitFrameBusy(benchmark::State& state) {
    Log::SetEcho(false);
    KestroTest::EngineHarness harness(1.0 / 30.0);
    Time::setFixedDeltaTime(1.0f);
    Crowd crowd = MakeCrowd(static_cast<int>(state.range(0)));
    // Every other unit follows its neighbour from 2 units away; the rest keep turning.
    for (size_t i = 1; i < crowd.units.size(); i += 2) crowd.units[i]->followTarget = Ref(crowd.units[i - 1]);
    harness.Step();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < crowd.units.size(); ++i) {
            Unit* unit = crowd.units[i];
            if (i % 2 == 0) unit->FaceToAngle(static_cast<float>((frame * 7 + static_cast<int>(i)) % 360));
            if ((frame + static_cast<int>(i)) % 15 == 0)
                unit->ChangeMotion(frame % 30 < 15 ? MotionHash::Run : MotionHash::Attacked, -1.0f, false);
        }
        harness.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnitFrameStanding(benchmark::State& state) {
    Log::SetEcho(false);
    KestroTest::EngineHarness harness(1.0 / 30.0);
    Time::setFixedDeltaTime(1.0f);
    Crowd crowd = MakeCrowd(static_cast<int>(state.range(0)));
    harness.Step();
    for (auto _ : state) harness.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_UnitFrameBusy)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(BM_UnitFrameStanding)->Arg(50)->Arg(200)->Arg(1000);
