#pragma once

#include <map>
#include <memory>

#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventData.h"

namespace KestroEngine {

// Pointer events from the engine's input: touches when there are any, else the mouse's three buttons.
// Per frame and pointer: raycast, press (down, potential drag), release (up, click on the object pressed,
// drop, end drag), enter and exit, drag once the pointer has moved `pixelDragThreshold` from the press,
// scroll. Before them the selected object gets its update event and, unless it used that event (a field
// being edited), Enter submits to it and Escape cancels.
class StandaloneInputModule : public BaseInputModule {
    KESTRO_COMPONENT(StandaloneInputModule)

public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;
    // Presses of the same object closer together than this count as one multi-click.
    static constexpr float kDoubleClickTime = 0.3f;
    static constexpr const char* kSubmitKey = "return";
    static constexpr const char* kSubmitKeypadKey = "enter";
    static constexpr const char* kCancelKey = "escape";

    StandaloneInputModule() = default;

    void Process() override;
    void UpdateModule() override;
    bool IsPointerOverGameObject(int pointerId) const override;
    void DeactivateModule() override;

    // The pointer's current data, or null when the module does not track it.
    PointerEventData* GetPointerData(int pointerId) const;

private:
    PointerEventData& GetOrCreate(int pointerId, bool& created);
    void ProcessTouchEvents();
    void ProcessMouseEvent();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void RaycastFor(PointerEventData& data);
    bool SendUpdateEventToSelectedObject();
    void SendSubmitEventToSelectedObject();
    void DeselectIfSelectionChanged(SceneObject* currentOverGo, PointerEventData& data);
    void ClearSelection();

    std::map<int, std::unique_ptr<PointerEventData>> m_PointerData;
    std::vector<RaycastResult> m_RaycastResultCache;
};

}  // namespace KestroEngine
