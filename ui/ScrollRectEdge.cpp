/*
 * Switches an indicator object on and off as a scroll view moves. Awake finds the view and
 * subscribes to its value changes, Start begins the optional blinking, and OnValueChanged works
 * out m_isEdge for the chosen direction. Without a view, Awake logs an error and Start does
 * nothing.
 */
#include "ui/ScrollRectEdge.h"

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "widgets/TweenAlpha.h"

KESTRO_DEFINE_TYPE(ScrollRectEdge, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("m_ScrollRect", &ScrollRectEdge::m_ScrollRect);
    t.Field("direction", &ScrollRectEdge::direction);
    t.Field("autoHide", &ScrollRectEdge::autoHide);
    t.Field("blink", &ScrollRectEdge::blink);
})

void ScrollRectEdge::Awake() {
    // The indicator is this component's own object. The subscription below is made here and
    // dropped in OnDestroy, not when autoHide deactivates the object.
    mIndicator = KestroEngine::Ref(sceneObject());
    if (!m_ScrollRect)
        m_ScrollRect = KestroEngine::Ref(sceneObject()->GetComponentInParent<KestroEngine::ScrollRect>());
    if (!m_ScrollRect) {
        KestroEngine::Log::Error("[ScrollRectEdge] need scroll rect.");
        return;
    }
    mListener = ListenerHandle(
        *m_ScrollRect, m_ScrollRect->onValueChanged(),
        std::function<void(KestroEngine::Vector2)>([this](KestroEngine::Vector2 p) { OnValueChanged(p); }));
}

void ScrollRectEdge::Start() {
    if (!m_ScrollRect || !blink) return;
    // Fades in and out for ever.
    if (TweenAlpha* tween = TweenAlpha::Begin(mIndicator.get(), 0.0f, 1.0f, 1.0f, 0.0f))
        tween->style = EaseTool::LoopType::pingPong;
}

void ScrollRectEdge::OnValueChanged(KestroEngine::Vector2 position) {
    const float x = position.x;
    const float y = position.y;
    switch (direction) {
        case Direction::eLeft:
            // An x of 0.3 sets the flag, while exactly 0 or 1 clears it, as does 999 or more.
            m_isEdge = x > 0 && x != 1 && x < 999;
            break;
        case Direction::eRight:
            m_isEdge = x < 1 && x != 0 && x > -999;
            break;
        case Direction::eUp:
            m_isEdge = y < 1 && y != 0 && y > -999;
            break;
        case Direction::eDown:
            m_isEdge = y > 0 && y != 1 && y < 999;
            break;
        default:
            break;
    }
    if (autoHide && mIndicator) mIndicator->SetActive(m_isEdge);
}
