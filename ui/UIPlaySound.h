#pragma once

#include "engine/assets/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/AudioSource.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "widgets/Tweener.h"

// A click sound on a UI element: on its chosen pointer event, when the pointer lies inside the element's
// rectangle at its size as created (a press animation may have scaled it since), plays its clip on the
// one flat UI audio source that also plays the windows' show sounds, at the sound-effect volume.
class UIPlaySound : public KestroEngine::ScriptComponent,
                    public KestroEngine::IPointerEnterHandler,
                    public KestroEngine::IPointerDownHandler,
                    public KestroEngine::IPointerClickHandler,
                    public KestroEngine::IPointerUpHandler,
                    public KestroEngine::IPointerExitHandler {
    KESTRO_COMPONENT(UIPlaySound)

public:
    UIPlaySound();

    KestroEngine::Ref<KestroEngine::AudioClip> m_audioClip;
    Tweener::Trigger m_trigger = Tweener::Trigger::eOnPointerClick;
    // The element's local scale as created.
    KestroEngine::Vector3 m_oirScale = KestroEngine::Vector3::one();

    // Stops what the shared source plays and plays clip at the sound-effect volume, flat.
    static void Play(const KestroEngine::Ref<KestroEngine::AudioClip>& clip);
    // The sound manager's effect volume, 0 to 1; its default (0.5) while there is no sound manager yet.
    static float seVolume();
    static bool seEnable();
    // The shared source on "se_ui_internal", made when missing and kept across scene loads.
    static KestroEngine::AudioSource* audioSource();

    void OnPointerEnter(KestroEngine::PointerEventData& eventData) override;
    void OnPointerDown(KestroEngine::PointerEventData& eventData) override;
    void OnPointerClick(KestroEngine::PointerEventData& eventData) override;
    void OnPointerUp(KestroEngine::PointerEventData& eventData) override;
    void OnPointerExit(KestroEngine::PointerEventData& eventData) override;

    // Tests: forget the shared source.
    static void ResetStatics();

protected:
    void Awake() override;

private:
    KestroEngine::RectTransform* CacheRectTransform();
    void Handle(Tweener::Trigger trigger, const KestroEngine::PointerEventData& eventData);

    KestroEngine::Ref<KestroEngine::RectTransform> m_cacheRectTrans;
    static KestroEngine::Ref<KestroEngine::AudioSource> s_audioSource;
};
