#pragma once

#include <string>

#include "pcsdk/UIBaseWindowsTrelvikSDK.h"

// The SDK's toast: slides up 500 units while fading in (0.3 s), holds 2 s, fades out (0.3 s), hides. A
// new tip while one shows replaces the text and starts the cycle again; there is only one.
class UITipWindowsTrelvikSDK : public UIBaseWindowsTrelvikSDK {
    KESTRO_COMPONENT(UITipWindowsTrelvikSDK)

public:
    UITipWindowsTrelvikSDK() = default;

    static inline std::string tipValue;

    static void Open(const std::string& value);
    // "<product name>：<value>", the form every tip of the SDK takes.
    static void OpenWithProductName(const std::string& value);

    void Reset() override;

    const KestroEngine::Text* tipContent() const { return m_tipContent.get(); }

protected:
    void Awake() override;

private:
    void OnFadeInCallback();
    void OnFadeOutCallback();

    KestroEngine::Ref<KestroEngine::SceneObject> m_frame;
    KestroEngine::Ref<KestroEngine::Text> m_tipContent;
};
