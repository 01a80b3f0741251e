#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/StandaloneInputModule.h"
#include "script/WaitForSignal.h"
#include "ui/UIShare.h"

class UIBase;

// The window manager: opens windows by name (or by class, whose registered name is the window's name),
// hides, finds and clears them, owns the UI cameras and loads sprites and widgets into open windows.
// Opening shows the live window, or clones the built-in template of that name, or loads the window's
// pack ("assets/ui/prefabs/<lower-case name>.kestro3d") in a routine whose signal is done when it ends,
// whatever the outcome. The one instance lives on an object of the first scene with the UI camera, the
// event system and the input module, and survives scene loads. Main thread only.
class UIManager : public UIShare {
    KESTRO_COMPONENT(UIManager)

public:
    UIManager();

    static constexpr float ReferenceWidth = 1280.0f;
    static constexpr float ReferenceHeight = 720.0f;

    static UIManager* instance() { return s_instance ? s_instance.get() : nullptr; }

    static KestroEngine::EventSystem* eventSystem() { return Live(s_eventSystem); }
    static void setEventSystem(KestroEngine::EventSystem* v) { s_eventSystem = KestroEngine::Ref(v); }
    static KestroEngine::StandaloneInputModule* standaloneInputModule() {
        return Live(s_standaloneInputModule);
    }
    static void setStandaloneInputModule(KestroEngine::StandaloneInputModule* v) {
        s_standaloneInputModule = KestroEngine::Ref(v);
    }
    static KestroEngine::Camera* uiCamera() { return Live(s_uiCamera); }
    static void setUiCamera(KestroEngine::Camera* v) { s_uiCamera = KestroEngine::Ref(v); }
    static KestroEngine::Camera* fightCamera() { return Live(s_fightCamera); }
    static void setFightCamera(KestroEngine::Camera* v) { s_fightCamera = KestroEngine::Ref(v); }
    static KestroEngine::Camera* topCameraUI() { return Live(s_topCameraUI); }
    static void setTopCameraUI(KestroEngine::Camera* v) { s_topCameraUI = KestroEngine::Ref(v); }
    static const KestroEngine::Ref<KestroEngine::Font>& defaultFont() { return m_defaultFont; }
    // Stores the font and re-fonts the floating layer and the managed windows (Lua-scripted ones aside).
    static void setDefaultFont(KestroEngine::Ref<KestroEngine::Font> font);
    static bool blurEnable() { return s_blurEnable; }
    static void setBlurEnable(bool v) { s_blurEnable = v; }

    static KestroEngine::Ref<WaitForSignal> ShowAsync(std::string_view uiName);
    static void Hide(std::string_view uiName);
    static UIBase* Find(std::string_view uiName);
    static bool IsShow(std::string_view uiName);
    static bool IsVisable(std::string_view uiName);
    // A load of the window is in flight and was not hidden since.
    static bool IsOpening(std::string_view uiName);
    static UIBase* GetCurrentMonopolize();
    static void HideAllMonopolizes();
    static void Clear(bool keepMonopolizesList);
    static void HideAndDestroyAll(bool keepMonopolizesList);
    static void FixDynamicFont(KestroEngine::SceneObject* rootGo);
    static KestroEngine::Component* FindChildWidget(KestroEngine::Transform* rootTrans,
                                                    std::string_view widgetPath,
                                                    const KestroEngine::TypeInfo* widgetType, bool showLog);

    static KestroEngine::Ref<WaitForSignal> SetSpriteAsync(KestroEngine::Image* image,
                                                           std::string_view atlasName,
                                                           std::string_view spriteName);
    static KestroEngine::Ref<WaitForSignal> SetNativeSpriteAsync(KestroEngine::Image* image,
                                                                 std::string_view atlasName,
                                                                 std::string_view spriteName);
    static bool IsSpriteExistForEditor(std::string_view atlasName, std::string_view spriteName);
    static KestroEngine::Ref<WaitForSignal> LoadWidgetAsync(KestroEngine::Transform* parent,
                                                            std::string_view widgetName);

    // The registered name of a window class; "" (logged) for no type.
    static std::string GetNameFromType(const KestroEngine::TypeInfo* type);
    // Error level, with the Lua stack trace while the Lua host runs.
    static void LogError(std::string_view msg);

    // The by-class twins.
    template <class T>
    static KestroEngine::Ref<WaitForSignal> ShowAsync() {
        return ShowAsync(GetNameFromType(&T::StaticType()));
    }
    template <class T>
    static void Hide() {
        Hide(GetNameFromType(&T::StaticType()));
    }
    template <class T>
    static T* Find() {
        return dynamic_cast<T*>(Find(GetNameFromType(&T::StaticType())));
    }
    template <class T>
    static bool IsShow() {
        return IsShow(GetNameFromType(&T::StaticType()));
    }
    template <class T>
    static bool IsVisable() {
        return IsVisable(GetNameFromType(&T::StaticType()));
    }
    template <class T>
    static T* FindChildWidget(KestroEngine::Transform* rootTrans, std::string_view widgetPath, bool showLog) {
        return static_cast<T*>(FindChildWidget(rootTrans, widgetPath, &T::StaticType(), showLog));
    }

    // Clear generation: every Clear makes a new one; a load that started under another is dropped.
    static uint64_t curAsyncHash() { return s_curAsyncHash; }
    static const std::unordered_map<std::string, KestroEngine::Ref<WaitForSignal>>& showSyncSignals() {
        return s_dictShowSyncSignal;
    }
    static const std::vector<std::string>& hideSyncNames() { return s_listHideSync; }

    // Tests: forget the instance, cameras, loads and settings.
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T>
    static T* Live(const KestroEngine::Ref<T>& r) {
        return r ? r.get() : nullptr;
    }
    // Routines run on the instance; without one, on the engine.
    static KestroEngine::Ref<KestroEngine::RoutineState> StartManagerRoutine(KestroEngine::Routine routine);
    static KestroEngine::Routine LoadWindowRoutine(std::string uiName,
                                                   KestroEngine::Ref<WaitForSignal> signal);
    static KestroEngine::Routine LoadSpriteRoutine(std::string assetBundleName,
                                                   KestroEngine::Ref<KestroEngine::Image> image,
                                                   std::string spriteName, bool nativeSize,
                                                   KestroEngine::Ref<WaitForSignal> signal);
    static KestroEngine::Routine LoadWidgetRoutine(std::string assetBundleName,
                                                   KestroEngine::Ref<KestroEngine::Transform> parent,
                                                   std::string widgetName,
                                                   KestroEngine::Ref<WaitForSignal> signal);
    static KestroEngine::Ref<WaitForSignal> SetSpriteAsyncImpl(KestroEngine::Image* image,
                                                               std::string_view atlasName,
                                                               std::string_view spriteName, bool nativeSize);
    // Shows a clone of the built-in template; false when the built-in resources have none of that name.
    static bool ShowBuiltin(const std::string& uiName);
    friend struct WindowLoadEnd;

    static inline KestroEngine::Ref<UIManager> s_instance;
    static inline KestroEngine::Ref<KestroEngine::EventSystem> s_eventSystem;
    static inline KestroEngine::Ref<KestroEngine::StandaloneInputModule> s_standaloneInputModule;
    static inline KestroEngine::Ref<KestroEngine::Camera> s_uiCamera;
    static inline KestroEngine::Ref<KestroEngine::Camera> s_fightCamera;
    static inline KestroEngine::Ref<KestroEngine::Camera> s_topCameraUI;
    static inline KestroEngine::Ref<KestroEngine::Font> m_defaultFont;
    static inline bool s_blurEnable = false;
    static inline uint64_t s_curAsyncHash = 0;
    static inline std::unordered_map<std::string, KestroEngine::Ref<WaitForSignal>> s_dictShowSyncSignal;
    static inline std::vector<std::string> s_listHideSync;
};
