#include <benchmark/benchmark.h>

#include "engine/ui/ScrollRect.h"
#include "tests/support/UiScene.h"
#include "ui/UILoop.h"

using namespace KestroEngine;

namespace {

// A vertical grid list of 100000 items in a view of 10 rows of `columns` cells of 40 x 20: 11 lines of
// cells are shown, and each scroll step by one line recycles one line and fills the other.
struct LoopList {
    KestroTest::UiScene ui;
    RectTransform* content = nullptr;
    UILoop* loop = nullptr;
    int filled = 0;

    explicit LoopList(int columns) {
        auto view = ui.Add("view", nullptr, {0, 0}, {float(columns) * 40, 200});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->setMovementType(MovementType::Unrestricted);
        scroll->setInertia(false);
        auto cell = ui.AddImage("cell", &view->transform(), {0, 0}, {40, 20});
        auto list = ui.Add("content", &view->transform(), {0, 0}, {0, 0});
        content = static_cast<RectTransform*>(&list->transform());
        scroll->setContent(Ref(content));
        list->SetActive(false);
        loop = list->AddComponent<UILoop>();
        loop->m_Cell = Ref(static_cast<RectTransform*>(&cell->transform()));
        loop->m_row = 10;
        loop->m_column = columns;
        loop->direction = UILoop::Direction::Vertical;
        loop->onUpdate = UILoop::UILoopCallBack([this](int, SceneObject*) { ++filled; });
        list->SetActive(true);
        loop->setItemsCount(100000);
        ui.harness().Step(12 * columns);  // every cell of the view activated
    }
};

void BM_ScrollOneLine(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    LoopList list(columns);
    int line = 0, step = 1;
    for (auto _ : state) {
        // Down and back up again, so every step moves exactly one line.
        if (line + step < 0 || line + step > 1000) step = -step;
        line += step;
        list.content->setAnchoredPosition({0.01f, float(line) * 20});
        list.ui.harness().Step();
    }
    if (list.loop->shownCount() != 11 * columns) state.SkipWithError("the list shows the wrong cells");
    state.counters["cells"] = double(11 * columns);
    state.counters["fills"] = benchmark::Counter(double(list.filled), benchmark::Counter::kIsRate);
    state.SetComplexityN(11 * columns);
}
BENCHMARK(BM_ScrollOneLine)->Arg(4)->Arg(16)->Arg(64)->Complexity(benchmark::oN);

// The baseline: the same frames with the content standing still.
void BM_FrameAtRest(benchmark::State& state) {
    LoopList list(static_cast<int>(state.range(0)));
    for (auto _ : state) list.ui.harness().Step();
}
BENCHMARK(BM_FrameAtRest)->Arg(4)->Arg(64);

}  // namespace
