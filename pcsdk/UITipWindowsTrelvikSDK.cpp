#include "pcsdk/UITipWindowsTrelvikSDK.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/native/DeviceInfo.h"
#include "ui/UIManager.h"
#include "widgets/TweenAlpha.h"
#include "widgets/TweenPosition.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UITipWindowsTrelvikSDK, &UIBaseWindowsTrelvikSDK::StaticType(), [](auto&) {})

void UITipWindowsTrelvikSDK::Open(const std::string& value) {
    tipValue = value;
    (void)UIManager::ShowAsync<UITipWindowsTrelvikSDK>();
}

void UITipWindowsTrelvikSDK::OpenWithProductName(const std::string& value) {
    Open(KestroEngine::DeviceInfo::productName() + "：" + value);
}

void UITipWindowsTrelvikSDK::Awake() {
    UIBaseWindowsTrelvikSDK::Awake();
    MakeAlone();
    m_frame = Ref(FindGameObject("Frame"));
    m_tipContent = Ref(FindText("Frame/Text"));
}

void UITipWindowsTrelvikSDK::Reset() {
    UIBaseWindowsTrelvikSDK::Reset();
    if (m_tipContent) m_tipContent->setText(tipValue);
    TweenAlpha::Begin(sceneObject(), 0.0f, 1.0f, 0.3f, 0.0f);
    if (TweenPosition* slide =
            TweenPosition::Begin(m_frame.get(), {0.0f, -500.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.3f, 0.0f))
        slide->SetOnFinished(UIAction(Guard(this, &UITipWindowsTrelvikSDK::OnFadeInCallback)));
}

void UITipWindowsTrelvikSDK::OnFadeInCallback() {
    if (TweenAlpha* fade = TweenAlpha::Begin(sceneObject(), 1.0f, 0.0f, 0.3f, 2.0f))
        fade->SetOnFinished(UIAction(Guard(this, &UITipWindowsTrelvikSDK::OnFadeOutCallback)));
}

void UITipWindowsTrelvikSDK::OnFadeOutCallback() {
    Hide();
}
