#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UIBase.h"

// Base of the PC account SDK's windows: template lookups that log what is missing, control events bound
// once (run-time listeners replaced, template listeners kept) and the shared opening animation.
class UIBaseWindowsTrelvikSDK : public UIBase {
    KESTRO_COMPONENT(UIBaseWindowsTrelvikSDK)

public:
    UIBaseWindowsTrelvikSDK() = default;

protected:
    // The comType component at path below trans (this window when trans is none or destroyed).
    KestroEngine::Component* FindComponent(std::string_view path, KestroEngine::Transform* trans,
                                           const KestroEngine::TypeInfo* comType, bool showLog = true);
    KestroEngine::SceneObject* FindGameObject(std::string_view path, KestroEngine::Transform* trans = nullptr,
                                              bool showLog = true);
    template <class T>
    T* Find(std::string_view path, KestroEngine::Transform* trans = nullptr, bool showLog = true) {
        return dynamic_cast<T*>(FindComponent(path, trans, &T::StaticType(), showLog));
    }
    KestroEngine::RectTransform* FindRectTransform(std::string_view path,
                                                   KestroEngine::Transform* trans = nullptr,
                                                   bool showLog = true) {
        return Find<KestroEngine::RectTransform>(path, trans, showLog);
    }
    KestroEngine::Button* FindButton(std::string_view path, KestroEngine::Transform* trans = nullptr,
                                     bool showLog = true) {
        return Find<KestroEngine::Button>(path, trans, showLog);
    }
    KestroEngine::Image* FindImage(std::string_view path, KestroEngine::Transform* trans = nullptr,
                                   bool showLog = true) {
        return Find<KestroEngine::Image>(path, trans, showLog);
    }
    KestroEngine::Text* FindText(std::string_view path, KestroEngine::Transform* trans = nullptr,
                                 bool showLog = true) {
        return Find<KestroEngine::Text>(path, trans, showLog);
    }
    KestroEngine::InputField* FindInputField(std::string_view path, KestroEngine::Transform* trans = nullptr,
                                             bool showLog = true) {
        return Find<KestroEngine::InputField>(path, trans, showLog);
    }
    KestroEngine::Toggle* FindToggle(std::string_view path, KestroEngine::Transform* trans = nullptr,
                                     bool showLog = true) {
        return Find<KestroEngine::Toggle>(path, trans, showLog);
    }
    KestroEngine::Dropdown* FindDropdown(std::string_view path, KestroEngine::Transform* trans = nullptr,
                                         bool showLog = true) {
        return Find<KestroEngine::Dropdown>(path, trans, showLog);
    }
    KestroEngine::ScrollRect* FindScrollRect(std::string_view path, KestroEngine::Transform* trans = nullptr,
                                             bool showLog = true) {
        return Find<KestroEngine::ScrollRect>(path, trans, showLog);
    }
    KestroEngine::RawImage* FindRawImage(std::string_view path, KestroEngine::Transform* trans = nullptr,
                                         bool showLog = true) {
        return Find<KestroEngine::RawImage>(path, trans, showLog);
    }

    // Each replaces the run-time listeners of the control's event with action. A missing object is
    // logged and nothing is bound.
    void ListenButtonClick(KestroEngine::SceneObject* obj, std::function<void()> action);
    void ListenToggleChange(KestroEngine::SceneObject* obj, std::function<void(bool)> action);
    void ListenDropdownClick(KestroEngine::SceneObject* obj, std::function<void(int)> action);
    void ListenInputFieldChange(KestroEngine::SceneObject* obj, std::function<void(std::string)> action);

    // Fades in and scales up from 0.8 over 0.2 s, the scale with an ease-out-back.
    void TweenOpen(KestroEngine::SceneObject* obj);

    // A handler bound to this window that does nothing once the window is gone.
    template <class Self, class... Args>
    static std::function<void(Args...)> Guard(Self* self, void (Self::*method)(Args...)) {
        return [window = KestroEngine::Ref<Self>(self), method](Args... args) {
            if (window) (window.get()->*method)(std::move(args)...);
        };
    }
};
