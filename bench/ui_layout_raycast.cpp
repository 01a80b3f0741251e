/*
 * Measures how a forced layout rebuild and a pointer raycast grow with the number of images in a
 * grid. Both benchmarks build the same canvas outside the timed loop and pass the child count to
 * the library's linear complexity fit.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;

namespace {

// A canvas with a grid of N images (40 columns of 20 × 20 cells) under one layout group.
struct GridCanvas {
    // Owns the scene; the two raw pointers below are meant for use while it lives.
    KestroTest::UiScene ui;
    RectTransform* grid = nullptr;
    GridLayoutGroup* group = nullptr;

    explicit GridCanvas(int count) {
        auto g = ui.Add("grid", nullptr, {0, 0}, {1200, 700});
        grid = static_cast<RectTransform*>(&g->transform());
        group = g->AddComponent<GridLayoutGroup>();
        group->setCellSize({20, 10});
        group->setSpacing({2, 2});
        group->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        // At 40 columns, 500 images make 13 rows and 2000 make 50, which is 50 x 10 + 49 x 2 = 598
        // high and still fits in 700.
        group->setConstraintCount(40);
        for (int i = 0; i < count; ++i) ui.AddImage("cell", grid, {0, 0}, {5, 5});
        ui.harness().Step();
    }
};

void BM_FullLayoutRebuild(benchmark::State& state) {
    GridCanvas canvas(static_cast<int>(state.range(0)));
    float cell = 20;
    for (auto _ : state) {
        // A new cell size moves and resizes every child.
        cell = cell == 20 ? 21 : 20;
        canvas.group->setCellSize({cell, 10});
        LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas.grid);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FullLayoutRebuild)->Arg(500)->Arg(1000)->Arg(2000)->Complexity(benchmark::oN);

void BM_PointerRaycast(benchmark::State& state) {
    GridCanvas canvas(static_cast<int>(state.range(0)));
    PointerEventData data(&canvas.ui.eventSystem());
    // With the grid centred on the origin its top left corner is (-600, 350), so this point is 10
    // right and 5 down, the middle of a 20 x 10 cell.
    data.position = KestroTest::UiScene::Screen({-590, 345});  // over the first cell
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        canvas.ui.eventSystem().RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
    }
    if (results.empty()) state.SkipWithError("the raycast hit nothing");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PointerRaycast)->Arg(500)->Arg(1000)->Arg(2000)->Complexity(benchmark::oN);

}  // namespace
