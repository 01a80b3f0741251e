#include "ui/UIToggleObjects.h"

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"

KESTRO_DEFINE_TYPE(UIToggleObjects, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("active", &UIToggleObjects::active);
    t.Field("deactive", &UIToggleObjects::deactive);
})

void UIToggleObjects::Start() {
    toggle = KestroEngine::Ref(sceneObject()->GetComponent<KestroEngine::Toggle>());
    if (!toggle) {
        KestroEngine::Log::Error("找不到 Toggle.");
        return;
    }
    mListener = ListenerHandle(*toggle, toggle->onValueChanged(),
                               std::function<void(bool)>([this](bool state) { DoToggle(state); }));
    DoToggle(toggle->isOn());
}

void UIToggleObjects::DoToggle(bool state) {
    for (const auto& object : active) Set(object.get(), state);
    if (!state) return;
    for (const auto& object : deactive) Set(object.get(), false);
}

void UIToggleObjects::Set(KestroEngine::SceneObject* object, bool state) {
    if (object && object->activeSelf() != state) object->SetActive(state);
}
