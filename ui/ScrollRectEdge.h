#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ListenerHandle.h"

// An indicator that there is more of a scroll view's content past one of its edges: it follows the view's
// normalised position, hides while nothing lies past the edge (autoHide) and can blink.
class ScrollRectEdge : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(ScrollRectEdge)

public:
    enum class Direction { eLeft = 0, eRight = 1, eUp = 2, eDown = 3 };

    ScrollRectEdge() { SetFrameHooks(0); }

    KestroEngine::Ref<KestroEngine::ScrollRect> m_ScrollRect;
    Direction direction = Direction::eRight;
    bool autoHide = true;
    bool blink = true;

    bool isEdge() const noexcept { return m_isEdge; }
    // The scroll view's position changed to the normalised position.
    void OnValueChanged(KestroEngine::Vector2 position);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { mListener.Reset(); }

private:
    bool m_isEdge = false;
    KestroEngine::Ref<KestroEngine::SceneObject> mIndicator;
    ListenerHandle mListener;
};
