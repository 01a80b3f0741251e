/*
 * Runs the life of a window. Awake registers it in the managed list, configures its canvas and
 * publishes the resulting scale to ScreenTool; OnEnable and OnDisable report showing and hiding to
 * the UIShare bookkeeping, and OnDestroy takes it off the lists. Show and Hide work through the
 * object's active flag, so those hooks also follow activation done elsewhere.
 */
#include "ui/UIBase.h"

#include <cfloat>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Camera.h"
#include "ui/ScreenTool.h"
#include "ui/UIManager.h"
#include "ui/UIPlaySound.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UIBase, &UIShare::StaticType(), [](auto& t) {
    t.Field("dontDestroyOnLoad", &UIBase::dontDestroyOnLoad);
    t.Field("monopolizeShow", &UIBase::monopolizeShow);
    t.Field("ignoreMonopolize", &UIBase::ignoreMonopolize);
    t.Field("monopolizeShareGroup", &UIBase::monopolizeShareGroup);
    t.Field("keepWhenSceneLoad", &UIBase::keepWhenSceneLoad);
    t.Field("m_showAudioClip", &UIBase::m_showAudioClip);
})

namespace {

void RemoveEvery(std::string& text, std::string_view piece) {
    // The search resumes at the erased position, where the following text has moved up:
    // "Panel(Clone)(Clone)" loses both pieces and becomes "Panel".
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
        text.erase(at, piece.size());
}

}  // namespace

UIBase::UIBase() {
    SetFrameHooks(kUpdate);
}

bool UIBase::isShow() const {
    // Reads only the object's own flag, so a window under an inactive parent still counts as
    // shown.
    return sceneObject() && sceneObject()->activeSelf();
}

void UIBase::Awake() {
    UIShare::Awake();
    s_listManagedUI.push_back(Ref<UIBase>(this));
    KestroEngine::SceneObject& object = *sceneObject();
    if (dontDestroyOnLoad) KestroEngine::DontDestroyOnLoad(&object);
    // Clones of clones carry the suffix more than once.
    if (object.name().find("(Clone)") != std::string::npos) {
        std::string name = object.name();
        RemoveEvery(name, "(Clone)");
        object.setName(std::move(name));
    }

    m_cacheTransform = Ref(dynamic_cast<KestroEngine::RectTransform*>(transform()));
    m_cacheCanvas = Ref(object.GetComponent<KestroEngine::Canvas>());
    m_cacheCanvasScaler = Ref(object.GetComponent<KestroEngine::CanvasScaler>());
    m_cacheCanvasGroup = Ref(object.GetComponent<KestroEngine::CanvasGroup>());
    m_cacheGraphicRaycaster = Ref(object.GetComponent<KestroEngine::GraphicRaycaster>());

    if (m_cacheCanvas) {
        m_cacheCanvas->setRenderMode(KestroEngine::RenderMode::ScreenSpaceCamera);
        if (KestroEngine::Camera* camera = UIManager::uiCamera()) {
            m_cacheCanvas->setWorldCamera(camera);
            // Half the far distance keeps the canvas inside the camera's range: a far plane of 100
            // puts it at 50.
            m_cacheCanvas->setPlaneDistance(camera->farClipPlane() * 0.5f);
        }
    }
    if (m_cacheCanvasScaler) {
        m_cacheCanvasScaler->setUiScaleMode(KestroEngine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        m_cacheCanvasScaler->setReferenceResolution({UIManager::ReferenceWidth, UIManager::ReferenceHeight});
        m_cacheCanvasScaler->setScreenMatchMode(KestroEngine::CanvasScaler::ScreenMatchMode::Expand);
    }
    if (m_cacheCanvas) {
        // The scaler may come later in the component order and not have applied itself yet.
        float canvasScale = m_cacheCanvas->scaleFactor();
        if (m_cacheCanvasScaler)
            canvasScale = m_cacheCanvasScaler->ComputeScaleFactor(
                static_cast<float>(KestroEngine::Screen::width()),
                static_cast<float>(KestroEngine::Screen::height()), KestroEngine::Screen::dpi());
        // The inverse turns pixels into canvas units: a canvas scale of 2 gives 0.5. The value is
        // shared, so the window created last sets it for all; a scale of about zero leaves the
        // earlier value in place.
        if (std::fabs(canvasScale) > FLT_MIN) ScreenTool::scaleFactor = 1.0f / canvasScale;
    }
}

void UIBase::OnEnable() {
    UIShare::OnEnable();
    NotifyShowInternal(*this);
}

void UIBase::OnDisable() {
    UIShare::OnDisable();
    NotifyHideInternal(*this);
}

void UIBase::OnDestroy() {
    UIShare::OnDestroy();
    // The window may be in either list, depending on whether MakeAlone was called, so both are
    // searched.
    RemoveFirst(s_listManagedUI, this);
    RemoveFirst(s_listAloneUI, this);
}

void UIBase::Show() {
    KestroEngine::SceneObject* object = sceneObject();
    if (!object) return;
    // A window that is already active skips activation, but the sound check, the distance refresh
    // and Reset below still run, so Reset must bear repeated calls.
    if (!object->activeSelf()) object->SetActive(true);
    if (m_showAudioClip && !hideOtherShareMonopolizes()) UIPlaySound::Play(m_showAudioClip);
    RefreshPanelDistance(*this);
    Reset();
}

void UIBase::Hide() {
    if (KestroEngine::SceneObject* object = sceneObject()) object->SetActive(false);
}

bool UIBase::IsVisable() {
    return IsVisableInternal(*this);
}

void UIBase::MakeAlone() {
    RemoveFirst(s_listManagedUI, this);
    // The check keeps repeated calls from adding a second entry, of which OnDestroy would remove
    // just one.
    if (!Contains(s_listAloneUI, this)) s_listAloneUI.push_back(Ref<UIBase>(this));
}
