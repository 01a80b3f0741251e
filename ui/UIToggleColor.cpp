#include "ui/UIToggleColor.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

KESTRO_DEFINE_TYPE(UIToggleColor, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("target", &UIToggleColor::target);
    t.Field("activeColor", &UIToggleColor::activeColor);
    t.Field("deactiveColor", &UIToggleColor::deactiveColor);
})

void UIToggleColor::Start() {
    toggle = KestroEngine::Ref(sceneObject()->GetComponent<KestroEngine::Toggle>());
    if (!toggle) {
        KestroEngine::Log::Error("找不到 Toggle.");
        return;
    }
    mListener = ListenerHandle(*toggle, toggle->onValueChanged(),
                               std::function<void(bool)>([this](bool state) { OnToggle(state); }));
    OnToggle(toggle->isOn());
}

void UIToggleColor::OnToggle(bool state) {
    if (target) target->setColor(state ? activeColor : deactiveColor);
}
