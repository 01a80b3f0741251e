#include <benchmark/benchmark.h>

#include "engine/core/Input.h"
#include "tests/support/WindowTestScene.h"
#include "tests/ui/LoopScrollRectWindow.h"
#include "ui/LoopScrollRect.h"

using namespace KestroEngine;
using KestroTest::WindowTestScene;

namespace {

// A list of 100000 items of 100 in a 500 high view, shown from the middle.
LoopScrollRect* OpenLongList(WindowTestScene& scene) {
    scene.WriteBuiltinWindow(
        "Lists", {.children = LoopScrollTest::ListChildren({.fields = {{"m_ItemsCount", 100000}}})});
    (void)UIManager::ShowAsync("Lists");
    UIBase* window = UIManager::Find("Lists");
    if (!window) return nullptr;
    auto* list = window->transform()->Find("List")->sceneObject()->GetComponent<LoopScrollRect>();
    list->onUpdate = UILoop::UILoopCallBack([](int, SceneObject*) {});
    list->RefillCells(50000);
    scene.Step();
    return list;
}

// One frame of a drag that moves the pointer by `range(0)` pixels, back and forth: the drag event, the
// cells recycled at both edges (a line every 100 pixels), the layout of the content and the after-frame
// update with its scroll-bar and value notifications.
void BM_DragFrame(benchmark::State& state) {
    WindowTestScene scene;
    LoopScrollRect* list = OpenLongList(scene);
    if (!list) {
        state.SkipWithError("the window did not open");
        return;
    }
    const float step = static_cast<float>(state.range(0));
    Input::InjectMouseMove({640, 300});
    Input::InjectMouseButton(0, true);
    scene.Step();
    Input::InjectMouseMove({640, 320});
    scene.Step();
    bool up = true;
    for (auto _ : state) {
        Input::InjectMouseMove({640, up ? 320 + step : 320});
        scene.Step();
        up = !up;
    }
    Input::InjectMouseButton(0, false);
    scene.Step();
    state.SetItemsProcessed(state.iterations());
    state.counters["cells"] = static_cast<double>(list->content()->childCount());
}
BENCHMARK(BM_DragFrame)->Arg(0)->Arg(30)->Arg(150)->Arg(400);

}  // namespace
