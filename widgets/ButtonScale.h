#pragma once

#include "engine/assets/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "script/SystemDelegates.h"
#include "widgets/EaseTool.h"
#include "widgets/TweenScale.h"

// A button that shrinks to `down` while pressed and springs back on release, and reports a click only
// when the pointer is released over the button at its unpressed size. The script binding sets onClick.
class ButtonScale : public KestroEngine::ScriptComponent,
                    public KestroEngine::IPointerDownHandler,
                    public KestroEngine::IPointerUpHandler {
    KESTRO_COMPONENT(ButtonScale)

public:
    ButtonScale();

    // Scaled target; the own rectangle when unset.
    KestroEngine::Ref<KestroEngine::RectTransform> tweenTarget;
    // The absolute local scale while pressed, not a factor of the rest scale.
    KestroEngine::Vector3 down{0.85f, 0.85f, 0.85f};
    float duration = 0.2f;
    EaseTool::EaseType method = EaseTool::EaseType::easeOutBack;
    KestroEngine::Ref<KestroEngine::AudioClip> m_audioClip;
    // Raised with this component's scene object; assignment replaces the handler.
    System::Action_SceneObject onClick;

    // Tweens the target to `to` unless it is there already and no tween runs.
    void Scale(const KestroEngine::Vector3& to);

    bool alreadyDown() const noexcept { return mAlreadyDown; }
    const KestroEngine::Vector3& restScale() const noexcept { return mOirScale; }

    void OnPointerDown(KestroEngine::PointerEventData& eventData) override;
    void OnPointerUp(KestroEngine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    // The target, taken (and its rest scale recorded) on first use.
    KestroEngine::RectTransform* Target();

    bool mAlreadyDown = false;
    KestroEngine::Vector3 mOirScale = KestroEngine::Vector3::one();
    bool mRecorded = false;
    KestroEngine::Ref<TweenScale> mTween;
};
