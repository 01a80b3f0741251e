/*
 * Builds a small UI in an engine of its own and drives it with injected mouse input. Each pointer
 * helper places its input first and then steps the engine, so the frame that runs sees it. Typed
 * input is process-wide and is reset at both ends of a scene's life.
 */
#include "tests/support/UiScene.h"

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/TypedInput.h"

namespace KestroTest {

using namespace KestroEngine;

UiScene::UiScene() {
    TypedInput::Reset();
    // Screen() adds half of this size, 640 and 360, so the two must change together.
    Screen::SetResolution(1280, 720);
    m_canvasObject = CreateUiObject("Canvas");
    m_canvas = m_canvasObject->AddComponent<Canvas>();
    m_canvasObject->AddComponent<GraphicRaycaster>();
    m_rootRect = static_cast<RectTransform*>(&m_canvasObject->transform());
    m_eventObject = SceneObject::Create("EventSystem");
    m_eventSystem = m_eventObject->AddComponent<EventSystem>();
    m_eventObject->AddComponent<StandaloneInputModule>();
}

UiScene::~UiScene() {
    TypedInput::Reset();
}

Ref<SceneObject> UiScene::Add(const std::string& name, Transform* parent, Vector2 anchored, Vector2 size) {
    Ref<SceneObject> o = CreateUiObject(name, parent ? parent : m_rootRect);
    auto& rt = static_cast<RectTransform&>(o->transform());
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(anchored);
    return o;
}

Ref<SceneObject> UiScene::AddImage(const std::string& name, Transform* parent, Vector2 anchored,
                                   Vector2 size) {
    Ref<SceneObject> o = Add(name, parent, anchored, size);
    o->AddComponent<Image>();
    return o;
}

// An offset of (10, -20) from the centre becomes the screen point (650, 340).
Vector2 UiScene::Screen(Vector2 fromCentre) {
    return {640.0f + fromCentre.x, 360.0f + fromCentre.y};
}

void UiScene::MoveMouse(Vector2 screen, int frames) {
    Input::InjectMouseMove(screen);
    m_harness.Step(frames);
}

void UiScene::Press(Vector2 screen) {
    Input::InjectMouseMove(screen);
    Input::InjectMouseButton(0, true);
    m_harness.Step();
}

void UiScene::Release(Vector2 screen) {
    Input::InjectMouseMove(screen);
    Input::InjectMouseButton(0, false);
    m_harness.Step();
}

void UiScene::Click(Vector2 screen) {
    // Two frames: the button goes down in the first and up in the second.
    Press(screen);
    Release(screen);
}

}  // namespace KestroTest
