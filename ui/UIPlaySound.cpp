/*
 * Plays UI sounds through one shared AudioSource, so a new sound cuts off the one before it. The
 * five pointer events lead to Handle, which checks the chosen trigger, the volume and the
 * pointer's position before it calls Play. A direct call to Play skips those checks. Awake records
 * the element's scale, which Handle needs to undo later animation.
 */
#include "ui/UIPlaySound.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "scene/AudioManager.h"
#include "ui/ScreenTool.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UIPlaySound, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("m_audioClip", &UIPlaySound::m_audioClip);
    t.Field("m_trigger", &UIPlaySound::m_trigger);
})

Ref<KestroEngine::AudioSource> UIPlaySound::s_audioSource;

namespace {

constexpr float kDefaultSeVolume = 0.5f;

}  // namespace

UIPlaySound::UIPlaySound() {
    SetFrameHooks(0);
}

float UIPlaySound::seVolume() {
    // Before start-up marks the host ready no sound manager may be made; its default applies.
    const AudioManager* manager = AudioManager::instance();
    return manager ? manager->seVolume() : kDefaultSeVolume;
}

bool UIPlaySound::seEnable() {
    // A volume at or next to zero counts as off; Handle then leaves the shared source untouched.
    return seVolume() > KestroEngine::Mathf::Epsilon;
}

KestroEngine::AudioSource* UIPlaySound::audioSource() {
    if (!s_audioSource) {
        auto object = KestroEngine::SceneObject::Create("se_ui_internal");
        auto* source = object->AddComponent<KestroEngine::AudioSource>();
        source->setPlayOnAwake(false);
        source->setSpatialBlend(0.0f);
        KestroEngine::DontDestroyOnLoad(object.get());
        s_audioSource = Ref(source);
    }
    return s_audioSource.get();
}

void UIPlaySound::Play(const Ref<KestroEngine::AudioClip>& clip) {
    KestroEngine::AudioSource* source = audioSource();
    source->Stop();
    source->setClip(clip);
    // Read afresh for each sound, so a changed volume applies from the next Play.
    source->setVolume(seVolume());
    source->setSpatialBlend(0.0f);
    source->Play();
}

void UIPlaySound::Awake() {
    ScriptComponent::Awake();
    // Done early so that the recorded scale is the element's own, not one an animation has already
    // changed.
    CacheRectTransform();
}

KestroEngine::RectTransform* UIPlaySound::CacheRectTransform() {
    if (!m_cacheRectTrans) {
        // If the transform is not a RectTransform, the cache stays empty and m_oirScale stays at
        // one; Handle then plays nothing.
        m_cacheRectTrans = Ref(dynamic_cast<KestroEngine::RectTransform*>(transform()));
        if (m_cacheRectTrans) m_oirScale = m_cacheRectTrans->localScale();
    }
    return m_cacheRectTrans.get();
}

void UIPlaySound::Handle(Tweener::Trigger trigger, const KestroEngine::PointerEventData& eventData) {
    if (trigger != m_trigger || !seEnable()) return;
    KestroEngine::RectTransform* rect = CacheRectTransform();
    if (!rect) return;
    KestroEngine::Rect area = ScreenTool::ToTopUiLeftBottomRect(*rect, false);
    // Judged at the size as created: undo whatever scale a press animation gave the element since.
    const float current = rect->localScale().x;
    // The x ratio serves both sides, and the area grows about its centre. Created at scale 1 and
    // pressed to 0.8, an area at x 10 with width 80 has ratio 1.25: the width becomes 100, the
    // centre stays at 50 and x becomes 0. A zero scale skips the division.
    if (std::fabs(current) > FLT_MIN) {
        const float ratio = m_oirScale.x / current;
        const KestroEngine::Vector2 centre = area.center();
        area.width *= ratio;
        area.height *= ratio;
        area.x = centre.x - area.width * 0.5f;
        area.y = centre.y - area.height * 0.5f;
    }
    const KestroEngine::Vector2 point = eventData.position * ScreenTool::scaleFactor;
    if (area.Contains(point)) Play(m_audioClip);
}

void UIPlaySound::OnPointerEnter(KestroEngine::PointerEventData& e) {
    Handle(Tweener::Trigger::eOnPointerEnter, e);
}
void UIPlaySound::OnPointerDown(KestroEngine::PointerEventData& e) {
    Handle(Tweener::Trigger::eOnPointerDown, e);
}
void UIPlaySound::OnPointerClick(KestroEngine::PointerEventData& e) {
    Handle(Tweener::Trigger::eOnPointerClick, e);
}
void UIPlaySound::OnPointerUp(KestroEngine::PointerEventData& e) {
    Handle(Tweener::Trigger::eOnPointerUp, e);
}
void UIPlaySound::OnPointerExit(KestroEngine::PointerEventData& e) {
    Handle(Tweener::Trigger::eOnPointerExit, e);
}

void UIPlaySound::ResetStatics() {
    s_audioSource = nullptr;
}
