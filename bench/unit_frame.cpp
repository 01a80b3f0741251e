// One frame of many units doing their frame work: clocks, turning, following, motion requests settled
// against their animators. "Standing" units only run the steps with nothing to do. "Walking" units walk
// on a baked navigation mesh through the crowd, avoiding each other while they move, with capsule
// colliders and a drawn model whose visibility the two cameras decide each frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshBake.h"
#include "engine/scene/NavMeshSoup.h"
#include "scene/MotionHash.h"
#include "scene/Unit.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Every state gets one transition whose condition compares a parameter with that state's own path
// hash. Writing a state's hash into the parameter therefore selects that state.
Ref<AnimatorController> Controller() {
    auto controller = MakeRef<AnimatorController>();
    controller->AddParameter("index");
    const int layer = controller->AddLayer("Base Layer");
    const struct {
        const char* name;
        bool loop;
    } states[] = {{"Idle", true}, {"Run", true}, {"Attacked", false}, {"Die", false}};
    for (const auto& s : states) {
        // The state must be added first: its index is the transition's target, and its hash is
        // read back from the layer for the condition.
        const int index = controller->AddState(layer, s.name, 1.0f, s.loop);
        controller->AddTransition(layer, -1, index, 0.1f)
            .conditions.push_back({MotionHash::CtrlIndexHash, AnimatorController::ConditionMode::Equals,
                                   controller->layers()[0].states[static_cast<size_t>(index)].fullPathHash});
    }
    return controller;
}

// The two lists run in parallel: units[i] is a plain pointer to the component on objects[i], so
// the objects have to be kept as long as the units are used.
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
        // Rows of 20, 3 units apart; the integer division gives the row. Unit 47 is in column 7 of
        // row 2, at (21, 0, 6).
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
    // With frames of 1/30 s, a fixed step of one second comes due at most about once in 30 frames,
    // which keeps physics stepping out of most of the timed frames.
    Time::setFixedDeltaTime(1.0f);
    Crowd crowd = MakeCrowd(static_cast<int>(state.range(0)));
    // Every other unit follows its neighbour from 2 units away; the rest keep turning.
    for (size_t i = 1; i < crowd.units.size(); i += 2) crowd.units[i]->followTarget = Ref(crowd.units[i - 1]);
    // One untimed frame takes the first-frame work of the new objects out of the measurement.
    harness.Step();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < crowd.units.size(); ++i) {
            Unit* unit = crowd.units[i];
            // The requested angle moves on by 7 degrees a frame, so a turning unit gets a new
            // target each time. Unit 0 in frame 52 asks for 364 % 360 = 4.
            if (i % 2 == 0) unit->FaceToAngle(static_cast<float>((frame * 7 + static_cast<int>(i)) % 360));
            // Adding the index staggers the requests: about a fifteenth of the crowd changes
            // motion in one frame. Unit 0 asks for Attacked in frame 15 and for Run in frame 30.
            if ((frame + static_cast<int>(i)) % 15 == 0)
                unit->ChangeMotion(frame % 30 < 15 ? MotionHash::Run : MotionHash::Attacked, -1.0f, false);
        }
        harness.Step();
    }
    // Items are units times frames, so results for different crowd sizes can be compared per unit.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Same crowd and clock settings as the busy case but with no requests, so the difference between
// the two is the cost of following, turning and changing motion.
void BM_UnitFrameStanding(benchmark::State& state) {
    Log::SetEcho(false);
    KestroTest::EngineHarness harness(1.0 / 30.0);
    Time::setFixedDeltaTime(1.0f);
    Crowd crowd = MakeCrowd(static_cast<int>(state.range(0)));
    harness.Step();
    for (auto _ : state) harness.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A flat square floor of `side` metres, baked as the pack builder bakes a level.
Ref<NavMesh> Floor(float side) {
    // Four corners at height 0, split along the diagonal into two triangles whose edge cross
    // products point up (+y).
    const std::string soup = "{\"vertices\": [0,0,0, 0,0," + std::to_string(side) + ", " +
                             std::to_string(side) + ",0," + std::to_string(side) + ", " +
                             std::to_string(side) +
                             ",0,0], \"triangles\": [0,1,2, 0,2,3], \"settings\": {\"cellSize\": 0.3, "
                             "\"cellHeight\": 0.1, \"agentRadius\": 0.3}}";
    std::string error;
    const auto parsed = NavMeshSoup::FromJson(soup, &error);
    // A failed parse skips the bake and a failed bake gives an empty reference, which the caller
    // has to test.
    const auto baked = parsed ? BakeNavMesh(*parsed, &error) : std::nullopt;
    return baked ? NavMesh::Create(*baked, &error) : Ref<NavMesh>();
}

void BM_UnitFrameWalking(benchmark::State& state) {
    Log::SetEcho(false);
    KestroTest::EngineHarness harness(1.0 / 30.0);
    Time::setFixedDeltaTime(1.0f);
    Screen::SetResolution(1280, 720);
    Random::InitState(7);
    const int count = static_cast<int>(state.range(0));
    const float side = 120.0f;
    const Ref<NavMesh> floor = Floor(side);
    // Leaves before the active mesh and the collision mode are changed, so there is nothing to
    // restore on this path.
    if (!floor) {
        state.SkipWithError("no floor");
        return;
    }
    NavMesh::SetActive(floor);
    Unit::navCollisionType = 1;  // avoid while moving
    std::vector<Ref<SceneObject>> cameras;
    // Two cameras on opposite edges, 20 up and pitched by 30 degrees; the yaw of 0 or 180 turns
    // each one inwards over the floor.
    for (const float z : {0.0f, side}) {
        Ref<SceneObject> o = SceneObject::Create("Camera");
        o->transform().setPosition({side / 2, 20, z});
        o->transform().setRotation(Quaternion::Euler(30, z == 0 ? 0 : 180, 0));
        o->AddComponent<Camera>();
        cameras.push_back(o);
    }
    auto body = MakeRef<Mesh>();
    // One triangle spans (-0.5, 0, -0.5) to (0.5, 2, 0.5), so it has the bounds of a 1 x 2 x 1
    // body at little drawing cost.
    body->setVertices({{-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, {0.5f, 0, -0.5f}});
    body->setTriangles({0, 1, 2});
    body->RecalculateBounds();
    Crowd crowd = MakeCrowd(count);
    // Keeps 2 units away from the border, since the bake pulls the walkable area in by the agent
    // radius of 0.3.
    auto anywhere = [&] { return Vector3{Random::Range(2.0f, side - 2), 0, Random::Range(2.0f, side - 2)}; };
    for (Unit* unit : crowd.units) {
        unit->sceneObject()->AddComponent<MeshFilter>()->setSharedMesh(body);
        unit->sceneObject()->AddComponent<MeshRenderer>();
        unit->cachedTransform()->setPosition(anywhere());
        unit->setNavEnable(true);
    }
    harness.Step();
    for (auto _ : state) {
        for (Unit* unit : crowd.units)
            if (!unit->isNavMoving()) unit->MoveTo(anywhere());
        harness.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The crowd is let go and one frame runs while the floor is still active; then the shared mesh
    // and collision mode are reset. Both are static state that the benchmarks registered below
    // would otherwise inherit.
    crowd = {};
    harness.Step();
    NavMesh::ResetActive();
    Unit::navCollisionType = 2;
}

}  // namespace

BENCHMARK(BM_UnitFrameWalking)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitFrameBusy)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(BM_UnitFrameStanding)->Arg(50)->Arg(200)->Arg(1000);
