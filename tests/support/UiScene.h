#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "tests/support/EngineHarness.h"

namespace KestroTest {

// An engine with a 1280 × 720 screen, an overlay canvas with a raycaster at its root, and an event system
// with the standard input module; pointer helpers inject mouse input and step frames.
class UiScene {
public:
    UiScene();
    ~UiScene();

    EngineHarness& harness() { return m_harness; }
    KestroEngine::Canvas& canvas() { return *m_canvas; }
    KestroEngine::RectTransform& root() { return *m_rootRect; }
    KestroEngine::EventSystem& eventSystem() { return *m_eventSystem; }

    // A UI object under `parent` (the canvas when null) at an anchored position with a size.
    KestroEngine::Ref<KestroEngine::SceneObject> Add(const std::string& name, KestroEngine::Transform* parent,
                                                     KestroEngine::Vector2 anchored,
                                                     KestroEngine::Vector2 size);
    // The same with an image (a raycast target) on it.
    KestroEngine::Ref<KestroEngine::SceneObject> AddImage(const std::string& name,
                                                          KestroEngine::Transform* parent,
                                                          KestroEngine::Vector2 anchored,
                                                          KestroEngine::Vector2 size);

    // Screen point of a canvas position (canvas units from the screen centre).
    static KestroEngine::Vector2 Screen(KestroEngine::Vector2 fromCentre);
    void MoveMouse(KestroEngine::Vector2 screen, int frames = 1);
    void Press(KestroEngine::Vector2 screen);
    void Release(KestroEngine::Vector2 screen);
    void Click(KestroEngine::Vector2 screen);

private:
    EngineHarness m_harness;
    KestroEngine::Ref<KestroEngine::SceneObject> m_canvasObject;
    KestroEngine::Ref<KestroEngine::SceneObject> m_eventObject;
    KestroEngine::Canvas* m_canvas = nullptr;
    KestroEngine::RectTransform* m_rootRect = nullptr;
    KestroEngine::EventSystem* m_eventSystem = nullptr;
};

}  // namespace KestroTest
