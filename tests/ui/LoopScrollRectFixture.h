#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "tests/support/WindowTestScene.h"
#include "tests/ui/LoopScrollRectWindow.h"
#include "ui/LoopScrollRect.h"

namespace LoopScrollTest {

// A full-screen window (1280 x 720 at scale 1) with the list centred: a 500 high view spans screen y 110
// to 610, and its local y runs from -250 to 250.
struct LoopScrollFixture : ::testing::Test {
    // A window of its own for each name, so a test may open several lists one after the other.
    LoopScrollRect& Open(const ListSpec& spec = {}, const std::string& name = "Lists") {
        scene.WriteBuiltinWindow(name, {.children = ListChildren(spec)});
        (void)UIManager::ShowAsync(name);
        window = UIManager::Find(name);
        EXPECT_NE(window, nullptr);
        SceneObject* listObject = window->transform()->Find("List")->sceneObject();
        list = listObject->GetComponent<LoopScrollRect>();
        content = list->content();
        view = list->viewRect();
        list->onCreate = UILoop::UILoopCallBack([this](int n, SceneObject*) { created.push_back(n); });
        list->onUpdate = UILoop::UILoopCallBack([this](int i, SceneObject*) { updated.push_back(i); });
        return *list;
    }

    // The names of the content's children, in sibling order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (int i = 0; i < content->childCount(); ++i)
            out.push_back(content->GetChild(i)->sceneObject()->name());
        return out;
    }
    static std::vector<std::string> Range(int first, int end) {
        std::vector<std::string> out;
        for (int i = first; i < end; ++i) out.push_back(std::to_string(i));
        return out;
    }
    // A cell's top (vertical list) or left edge (horizontal list) in the view's space.
    KestroEngine::RectTransform* Cell(int child) const {
        return dynamic_cast<KestroEngine::RectTransform*>(content->GetChild(child));
    }
    float Edge(int child, bool vertical = true) const {
        const auto corners = Cell(child)->GetWorldCorners();
        const KestroEngine::Vector3 p = view->InverseTransformPoint(corners[vertical ? 1 : 0]);
        return vertical ? p.y : p.x;
    }

    // The content's children are the cells of itemTypeStart .. itemTypeEnd - 1, active, named by item,
    // and item k has its top at `item0` - k * line in the view (vertical), or its left edge at
    // `item0` + k * line (horizontal).
    void ExpectConsistent(float item0, float line = 100, bool vertical = true) const {
        ASSERT_EQ(Names(), Range(list->itemTypeStart, list->itemTypeEnd));
        const float step = vertical ? -line : line;
        for (int i = 0; i < content->childCount(); ++i) {
            EXPECT_TRUE(content->GetChild(i)->sceneObject()->activeSelf());
            EXPECT_NEAR(Edge(i, vertical), item0 + float(list->itemTypeStart + i) * step, 0.05f)
                << "child " << i;
        }
    }
    // Where item 0 would have its top, judged from the first cell shown.
    float TopOfItem0(float line = 100) const { return Edge(0) + float(list->itemTypeStart) * line; }
    // The cells cover the view (view y from -h/2 to h/2) unless an end of the list is shown.
    void ExpectCovered(float viewHeight = 500, float line = 100) const {
        ASSERT_GT(content->childCount(), 0);
        if (list->itemTypeStart > 0) {
            EXPECT_GE(Edge(0), viewHeight / 2 - 0.05f);
        }
        if (list->itemTypeEnd < list->ItemsCount()) {
            EXPECT_LE(Edge(content->childCount() - 1) - line, -viewHeight / 2 + 0.05f);
        }
    }

    // A left-button drag: press at `from`, pass the drag threshold with a 20 pixel move along `by` (where
    // the drag begins), move by `by` in `steps` frames, nudge the pointer off and back (a drag event that
    // finds the cells of the last move in place) and release, unless `release` is false.
    void Drag(KestroEngine::Vector2 from, KestroEngine::Vector2 by, int steps = 10, bool release = true) {
        using KestroEngine::Input;
        const KestroEngine::Vector2 start = from + by.normalized() * 20.0f;
        Input::InjectMouseMove(from);
        Input::InjectMouseButton(0, true);
        scene.Step();
        for (int i = 0; i <= steps; ++i) {
            Input::InjectMouseMove(start + by * (float(i) / float(steps)));
            scene.Step();
        }
        Input::InjectMouseMove(start + by + by.normalized() * 0.5f);
        scene.Step();
        Input::InjectMouseMove(start + by);
        scene.Step();
        if (release) {
            Input::InjectMouseButton(0, false);
            scene.Step();
        }
    }

    using SceneObject = KestroEngine::SceneObject;
    KestroTest::WindowTestScene scene;
    UIBase* window = nullptr;
    LoopScrollRect* list = nullptr;
    KestroEngine::RectTransform* content = nullptr;
    KestroEngine::RectTransform* view = nullptr;
    std::vector<int> created;
    std::vector<int> updated;
};

}  // namespace LoopScrollTest
