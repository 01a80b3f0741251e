// Navigation queries on the test level (two rooms, a corridor, water, a carved block): path
// calculations into the shared corner buffer, the mesh's own surface raycast, and the sampled probe that
// the scene pick (step 0.1) and the area check (step 1) make.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshBake.h"
#include "engine/scene/NavMeshSoup.h"
#include "scene/NavMeshTool.h"

using namespace KestroEngine;

namespace {

// The level of tests/scene/NavTestMesh.h.
Ref<NavMesh> Level() {
    struct Quad {
        float x0, z0, x1, z1;
        int area;
    };
    const Quad quads[] = {{0, 0, 10, 10, 0}, {10, 4, 20, 6, 0}, {20, 0, 30, 10, 0},
                          {40, 0, 44, 4, 0}, {2, 2, 6, 6, 1},   {24, 0, 28, 8, 4}};
    nlohmann::json vertices = nlohmann::json::array(), triangles = nlohmann::json::array(),
                   areas = nlohmann::json::array();
    int base = 0;
    for (const Quad& q : quads) {
        for (auto [x, z] : {std::pair{q.x0, q.z0}, {q.x0, q.z1}, {q.x1, q.z1}, {q.x1, q.z0}})
            vertices.insert(vertices.end(), {x, 0.0f, z});
        for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + i);
        areas.insert(areas.end(), {q.area, q.area});
        base += 4;
    }
    const std::string text =
        nlohmann::json{{"vertices", vertices},
                       {"triangles", triangles},
                       {"areas", areas},
                       {"settings", {{"cellSize", 0.1}, {"cellHeight", 0.05}, {"agentRadius", 0}}}}
            .dump();
    std::string error;
    auto soup = NavMeshSoup::FromJson(text, &error);
    auto baked = soup ? BakeNavMesh(*soup, &error) : std::nullopt;
    auto mesh = baked ? NavMesh::Create(*baked, &error) : Ref<NavMesh>();
    if (!mesh) throw std::runtime_error(error);
    return mesh;
}

struct ActiveLevel {
    ActiveLevel() { NavMesh::SetActive(Level()); }
    ~ActiveLevel() { NavMesh::ResetActive(); }
};

void BM_PathAcrossRooms(benchmark::State& state) {
    ActiveLevel level;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            NavMeshTool::CalculatePathByPoint({2, 0, 8}, {29, 0, 4}, NavMeshTool::areaWalkable));
}
BENCHMARK(BM_PathAcrossRooms);

void BM_PathAroundWaterOnGround(benchmark::State& state) {
    ActiveLevel level;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            NavMeshTool::CalculatePathByPoint({22, 0, 4}, {29, 0, 4}, NavMeshTool::areaWalkableGround));
}
BENCHMARK(BM_PathAroundWaterOnGround);

void BM_PathInsideARoom(benchmark::State& state) {
    ActiveLevel level;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            NavMeshTool::CalculatePathByPoint({1, 0, 8}, {9, 0, 9}, NavMeshTool::areaWalkable));
}
BENCHMARK(BM_PathInsideARoom);

void BM_SurfaceRaycast(benchmark::State& state) {
    ActiveLevel level;
    NavMeshHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::active()->Raycast({1, 0, 5}, {29, 0, 5}, hit, NavMesh::kAllAreas));
}
BENCHMARK(BM_SurfaceRaycast);

// The scene pick: a ray from 10 above down to the floor, sampled every 0.1 (about 100 samples).
void BM_ProbeScenePick(benchmark::State& state) {
    ActiveLevel level;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            NavMeshTool::Raycast({8, 10, 8}, {8, -20, 8}, NavMeshTool::areaWalkable, 0.1f));
}
BENCHMARK(BM_ProbeScenePick);

// A pick that misses: 300 samples of 0.1 over empty ground.
void BM_ProbeScenePickMiss(benchmark::State& state) {
    ActiveLevel level;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            NavMeshTool::Raycast({8, 10, -5}, {8, 10, -35}, NavMeshTool::areaWalkable, 0.1f));
}
BENCHMARK(BM_ProbeScenePickMiss);

// The area check: ten samples of 1 from 5 above.
void BM_CheckNavMeshArea(benchmark::State& state) {
    ActiveLevel level;
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshTool::CheckNavMeshArea({8, 0, 8}, 5));
}
BENCHMARK(BM_CheckNavMeshArea);

}  // namespace
