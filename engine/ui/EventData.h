#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace KestroEngine {

class BaseInputModule;
class Camera;
class EventSystem;

// What every UI event carries. A handler that sets `used` tells the sender it took the event.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : m_eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;

    bool used() const noexcept { return m_used; }
    void Use() noexcept { m_used = true; }
    void Reset() noexcept { m_used = false; }
    EventSystem* eventSystem() const noexcept { return m_eventSystem; }
    BaseInputModule* currentInputModule() const;
    SceneObject* selectedObject() const;

private:
    EventSystem* m_eventSystem;
    bool m_used = false;
};

// One pointer (a mouse button or a touch) as the input module tracks it across frames.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

    using BaseEventData::BaseEventData;

    // Scene objects the pointer is over (from the innermost to the outermost that got an enter event).
    std::vector<Ref<SceneObject>> hovered;
    Ref<SceneObject> pointerEnter;
    // The object that got the pointer-down (or would take the click).
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> lastPress;
    // The object under the pointer when it went down, handler or not.
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    int pointerId = -1;
    Vector2 position;
    // Movement since the previous frame, in pixels.
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0;
    int clickCount = 0;
    Vector2 scrollDelta;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    // The camera of the raycaster behind the current hit, or of the press; null for overlay canvases.
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
};

}  // namespace KestroEngine
