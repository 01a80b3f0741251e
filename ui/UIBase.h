#pragma once

#include <cstdint>

#include "engine/assets/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIShare.h"

// Base of every window: a component on the window's root object, named after the window. Its creation
// registers it and sets up its canvas (camera space through the UI camera, a 1280 × 720 expand scaler);
// enabling a full-screen window pushes it onto the full-screen stack and disabling pops it. A window is
// created once, then shown and hidden; the window manager destroys it only when clearing.
//
// Subclasses that override a lifecycle hook call the base first; an override of Hide calls the base
// Hide, so the window is inactive when it returns.
class UIBase : public UIShare {
    KESTRO_COMPONENT(UIBase)

public:
    UIBase();

    // Template settings.
    bool dontDestroyOnLoad = false;
    bool monopolizeShow = false;
    bool ignoreMonopolize = false;
    int32_t monopolizeShareGroup = 0;
    bool keepWhenSceneLoad = false;
    KestroEngine::Ref<KestroEngine::AudioClip> m_showAudioClip;

    // Filled at creation from the window's own object.
    KestroEngine::RectTransform* cacheTransform() const { return m_cacheTransform.get(); }
    void setCacheTransform(KestroEngine::RectTransform* v) { m_cacheTransform = KestroEngine::Ref(v); }
    KestroEngine::Canvas* cacheCanvas() const { return m_cacheCanvas.get(); }
    void setCacheCanvas(KestroEngine::Canvas* v) { m_cacheCanvas = KestroEngine::Ref(v); }
    KestroEngine::CanvasScaler* cacheCanvasScaler() const { return m_cacheCanvasScaler.get(); }
    void setCacheCanvasScaler(KestroEngine::CanvasScaler* v) { m_cacheCanvasScaler = KestroEngine::Ref(v); }
    KestroEngine::CanvasGroup* cacheCanvasGroup() const { return m_cacheCanvasGroup.get(); }
    void setCacheCanvasGroup(KestroEngine::CanvasGroup* v) { m_cacheCanvasGroup = KestroEngine::Ref(v); }
    KestroEngine::GraphicRaycaster* cacheGraphicRaycaster() const { return m_cacheGraphicRaycaster.get(); }
    void setCacheGraphicRaycaster(KestroEngine::GraphicRaycaster* v) {
        m_cacheGraphicRaycaster = KestroEngine::Ref(v);
    }

    // The window object's own active flag.
    bool isShow() const;

    // Activates the window, plays its show sound, refreshes its covering, then Reset.
    virtual void Show();
    // Windows read their static inputs here.
    virtual void Reset() {}
    // Deactivates the window; it stays registered for the next Show.
    virtual void Hide();
    virtual bool IsVisable();

    // From the managed list to the alone list, for good.
    void MakeAlone();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override {}
    void Update() override {}

private:
    KestroEngine::Ref<KestroEngine::RectTransform> m_cacheTransform;
    KestroEngine::Ref<KestroEngine::Canvas> m_cacheCanvas;
    KestroEngine::Ref<KestroEngine::CanvasScaler> m_cacheCanvasScaler;
    KestroEngine::Ref<KestroEngine::CanvasGroup> m_cacheCanvasGroup;
    KestroEngine::Ref<KestroEngine::GraphicRaycaster> m_cacheGraphicRaycaster;
};
