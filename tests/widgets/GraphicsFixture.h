#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WindowTestScene.h"

namespace GraphicsTest {

// A full-screen window (1280 x 720 at scale 1): a child at anchored (x, y) sits at screen (640 + x, 360 + y).
struct GraphicsFixture : ::testing::Test {
    GraphicsFixture() {
        scene.WriteBuiltinWindow("Shapes");
        (void)UIManager::ShowAsync("Shapes");
        window = UIManager::Find("Shapes");
    }
    // A new object of the given size centred on the screen, with a component T.
    template <class T>
    T& Add(const std::string& name, KestroEngine::Vector2 size = {100, 100}, KestroEngine::Vector2 at = {}) {
        objects.push_back(KestroEngine::CreateUiObject(name, window->transform()));
        auto* rt = objects.back()->template GetComponent<KestroEngine::RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(at);
        return *objects.back()->template AddComponent<T>();
    }
    static const KestroEngine::UIMesh& MeshOf(KestroEngine::Graphic& g) {
        g.ForceUpdateGeometry();
        return g.canvasRenderer().mesh();
    }
    // Names of the objects a pointer at the screen point hits, topmost first.
    std::vector<std::string> Hits(KestroEngine::Vector2 screen) {
        scene.Step();  // lets the canvases lay out what the test just added
        KestroEngine::PointerEventData data(KestroEngine::EventSystem::current());
        data.position = screen;
        std::vector<KestroEngine::RaycastResult> results;
        KestroEngine::EventSystem::current()->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const auto& r : results) names.push_back(r.gameObject->name());
        return names;
    }
    std::string TopHit(KestroEngine::Vector2 screen) {
        auto hits = Hits(screen);
        return hits.empty() ? std::string() : hits.front();
    }

    KestroTest::WindowTestScene scene;
    UIBase* window = nullptr;
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> objects;
};

}  // namespace GraphicsTest
