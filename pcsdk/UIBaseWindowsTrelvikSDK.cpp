#include "pcsdk/UIBaseWindowsTrelvikSDK.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "tools/ComponentTool.h"
#include "widgets/TweenAlpha.h"
#include "widgets/TweenScale.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(UIBaseWindowsTrelvikSDK, &UIBase::StaticType(), [](auto&) {})

Component* UIBaseWindowsTrelvikSDK::FindComponent(std::string_view path, Transform* trans,
                                                  const TypeInfo* comType, bool showLog) {
    Transform* root = trans && !trans->IsDestroyed() ? trans : transform();
    Component* found = ComponentTool::FindFromPath(root, path, comType);
    if (!found && showLog)
        Log::Error("FindComponent failed: root=[" +
                   ComponentTool::GetGoPath(root ? root->sceneObject() : nullptr) + "], path=[" +
                   std::string(path) + "], type=[" + (comType ? comType->name() : "") + "]");
    return found;
}

SceneObject* UIBaseWindowsTrelvikSDK::FindGameObject(std::string_view path, Transform* trans, bool showLog) {
    Component* found = FindComponent(path, trans, &Transform::StaticType(), showLog);
    return found ? found->sceneObject() : nullptr;
}

namespace {

bool Present(SceneObject* obj, const char* what) {
    if (obj && !obj->IsDestroyed()) return true;
    Log::Error(std::string(what) + ": no object to listen to");
    return false;
}

}  // namespace

void UIBaseWindowsTrelvikSDK::ListenButtonClick(SceneObject* obj, std::function<void()> action) {
    if (!Present(obj, "ListenButtonClick")) return;
    auto& click = obj->GetOrAddComponent<Button>()->onClick();
    click.RemoveAllListeners();
    click.AddListener(std::move(action));
}

void UIBaseWindowsTrelvikSDK::ListenToggleChange(SceneObject* obj, std::function<void(bool)> action) {
    if (!Present(obj, "ListenToggleChange")) return;
    auto* toggle = obj->GetComponent<Toggle>();
    if (!toggle) return Log::Error("ListenToggleChange: " + ComponentTool::GetGoPath(obj) + " has no toggle");
    toggle->onValueChanged().RemoveAllListeners();
    toggle->onValueChanged().AddListener(std::move(action));
}

void UIBaseWindowsTrelvikSDK::ListenDropdownClick(SceneObject* obj, std::function<void(int)> action) {
    if (!Present(obj, "ListenDropdownClick")) return;
    auto* dropdown = obj->GetComponent<Dropdown>();
    if (!dropdown)
        return Log::Error("ListenDropdownClick: " + ComponentTool::GetGoPath(obj) + " has no dropdown");
    dropdown->onValueChanged().RemoveAllListeners();
    dropdown->onValueChanged().AddListener(std::move(action));
}

void UIBaseWindowsTrelvikSDK::ListenInputFieldChange(SceneObject* obj,
                                                     std::function<void(std::string)> action) {
    if (!Present(obj, "ListenInputFieldChange")) return;
    auto* input = obj->GetComponent<InputField>();
    if (!input)
        return Log::Error("ListenInputFieldChange: " + ComponentTool::GetGoPath(obj) + " has no input field");
    input->onValueChanged().RemoveAllListeners();
    input->onValueChanged().AddListener(std::move(action));
}

void UIBaseWindowsTrelvikSDK::TweenOpen(SceneObject* obj) {
    if (!obj) return;
    TweenAlpha::Begin(obj, 0.0f, 1.0f, 0.2f, 0.0f);
    if (TweenScale* scale = TweenScale::Begin(obj, {0.8f, 0.8f, 0.8f}, {1.0f, 1.0f, 1.0f}, 0.2f, 0.0f))
        scale->method = EaseTool::EaseType::easeOutBack;
}
