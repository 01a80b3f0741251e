#include "startup/UISmallLoading.h"

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "ui/UIManager.h"

KESTRO_DEFINE_TYPE(UISmallLoading, &UIBase::StaticType(),
                   [](auto& t) { t.Field("m_rotateTarget", &UISmallLoading::m_rotateTarget); })

void UISmallLoading::Begin() {
    BeginWithAction(UIAction(), 25.0f);
}

void UISmallLoading::BeginWithAction(UIAction finished, float time) {
    onFinished = std::move(finished);
    showTime = time;
    if (!UIManager::IsShow<UISmallLoading>()) (void)UIManager::ShowAsync<UISmallLoading>();
}

void UISmallLoading::End() {
    UIManager::Hide<UISmallLoading>();
}

void UISmallLoading::SetOpacity(float alpha) {
    if (KestroEngine::CanvasGroup* group = cacheCanvasGroup()) group->setAlpha(alpha);
}

void UISmallLoading::Reset() {
    UIBase::Reset();
    m_elapsedTime = 0.0f;
    SetOpacity(0.0f);
}

void UISmallLoading::Hide() {
    UIBase::Hide();
    if (onFinished) onFinished();
}

void UISmallLoading::Update() {
    UIBase::Update();
    const float dt = KestroEngine::Time::unscaledDeltaTime();
    m_elapsedTime += dt;
    SetOpacity(m_elapsedTime < DelayShowTime ? 0.0f : 1.0f);
    if (m_elapsedTime > showTime) {
        Hide();
        return;
    }
    if (m_rotateTarget) m_rotateTarget->Rotate({0.0f, 0.0f, RotateSpeed * dt});
}

void UISmallLoading::ResetStatics() {
    onFinished.Clear();
    showTime = 25.0f;
}
