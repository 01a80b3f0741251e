/*
 * Ties a click on the button of the same object to two object lists, subscribing in Start; without
 * a button it logs an error and stays idle.
 */
#include "ui/UIActiveObjects.h"

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"

KESTRO_DEFINE_TYPE(UIActiveObjects, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("active", &UIActiveObjects::active);
    t.Field("deactive", &UIActiveObjects::deactive);
})

void UIActiveObjects::Start() {
    mButton = KestroEngine::Ref(sceneObject()->GetComponent<KestroEngine::Button>());
    if (!mButton) {
        KestroEngine::Log::Error("找不到 Button.");
        return;
    }
    mClick = ListenerHandle(*mButton, mButton->onClick(), std::function<void()>([this] { OnClick(); }));
}

void UIActiveObjects::OnClick(bool state) {
    for (const auto& object : active) Set(object.get(), state);
    // Runs second, so an object in both lists ends up hidden for true.
    for (const auto& object : deactive) Set(object.get(), !state);
}

void UIActiveObjects::Set(KestroEngine::SceneObject* object, bool state) {
    if (object) object->SetActive(state);
}
