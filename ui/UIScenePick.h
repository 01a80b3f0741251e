#pragma once

#include "bridge/Delegate.h"
#include "bridge/StackMath.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "ui/UIBase.h"

namespace KestroEngine {
class SceneObject;
}

// A window that turns pointer events on its surface into picks in the 3D scene: the object under the
// pointer by a physics ray that looks past the player, else the navigation-mesh point under it. Drag
// picks repeat while the pointer is held, on real time. Scripts set the static inputs and callbacks.
class UIScenePick : public UIBase,
                    public KestroEngine::IPointerDownHandler,
                    public KestroEngine::IPointerUpHandler,
                    public KestroEngine::IPointerClickHandler,
                    public KestroEngine::IDragHandler {
    KESTRO_COMPONENT(UIScenePick)

public:
    struct PickCallBackTag;
    using PickCallBack =
        KestroLua::Delegate<void(KestroEngine::SceneObject*, KestroEngine::Vector3, KestroEngine::Vector2),
                            PickCallBackTag>;

    UIScenePick();

    static inline float pickMaxDis = 100;
    static inline int pickLayerMask = 256;
    static inline float pickNavMeshMaxDis = 30;
    static inline int pickNavAreaMask = 17;
    static inline float pickNavDragGap = 0.1f;
    static inline float pickDownDragGap = 0.5f;
    static inline PickCallBack callbackDown;
    static inline PickCallBack callbackUp;
    static inline PickCallBack callbackClick;
    static inline PickCallBack callbackDrag;

    static void ResetInput();
    // A physics ray that, when its first hit is tagged "Player", is cast once more from just past it.
    static bool RaycastIgnorePlayer(const KestroEngine::Ray& ray, KestroEngine::RaycastHit& hit,
                                    float maxDistance, int layerMask);

    // The template routes the surface's events here; on the window's own object they arrive directly.
    void OnPointerDown(KestroEngine::PointerEventData& data) override;
    void OnPointerUp(KestroEngine::PointerEventData& data) override;
    void OnPointerClick(KestroEngine::PointerEventData& data) override;
    void OnDrag(KestroEngine::PointerEventData& data) override;

    bool isDraging() const noexcept { return m_isDraging; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class PickKind { Down, UpOrClick, Drag };
    static void Pick(const PickCallBack& callback, const KestroEngine::PointerEventData& data, PickKind kind);

    bool m_isDraging = false;
    float m_nextDragDelay = 0;
    KestroEngine::PointerEventData m_lastPointEventData{nullptr};
};
