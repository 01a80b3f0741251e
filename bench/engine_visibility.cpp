// The per-frame visibility pass: every enabled renderer's world bounds against two cameras' view volumes
// and culling masks. A third of the renderers stand in view of the first camera, a third in view of the
// second, the rest of neither; each frame a tenth of them move, so some change and are told.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RendererVisibility.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

void BM_VisibilityPass(benchmark::State& state) {
    KestroTest::EngineHarness harness(1.0 / 30.0);
    Screen::SetResolution(1280, 720);
    std::vector<Ref<SceneObject>> objects;
    for (const float z : {-20.0f, 20.0f}) {
        Ref<SceneObject> o = SceneObject::Create("Camera");
        o->transform().setPosition({0, 5, z});
        o->transform().setRotation(Quaternion::Euler(10, z < 0 ? 0 : 180, 0));
        o->AddComponent<Camera>()->setCullingMask(1 << 8 | 1);
        objects.push_back(o);
    }
    auto mesh = MakeRef<Mesh>();
    mesh->setVertices({{-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, {0.5f, 0, -0.5f}});
    mesh->setTriangles({0, 1, 2});
    mesh->RecalculateBounds();
    const int count = static_cast<int>(state.range(0));
    std::vector<Transform*> transforms;
    for (int i = 0; i < count; ++i) {
        Ref<SceneObject> o = SceneObject::Create("Unit");
        o->setLayer(i % 7 == 0 ? 0 : 8);
        const float x = static_cast<float>(i % 100) * 0.8f - 40.0f;
        const float z = static_cast<float>(i % 3) * 60.0f - 60.0f + static_cast<float>(i / 100) * 0.05f;
        o->transform().setPosition({x, 0, z});
        o->AddComponent<MeshFilter>()->setSharedMesh(mesh);
        o->AddComponent<MeshRenderer>();
        transforms.push_back(&o->transform());
        objects.push_back(o);
    }
    harness.Step();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = static_cast<size_t>(frame % 10); i < transforms.size(); i += 10) {
            Vector3 p = transforms[i]->position();
            p.x += (frame % 20 < 10) ? 3.0f : -3.0f;
            transforms[i]->setPosition(p);
        }
        RendererVisibility::Update();
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}

}  // namespace

BENCHMARK(BM_VisibilityPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
