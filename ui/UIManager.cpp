/*
 * Hides, finds and clears windows by name and holds the UI cameras and input components that the
 * rest of the UI reaches through static getters. Awake fills those statics and OnDestroy empties
 * them. A window can exist, be loading, or both: live ones are found in the managed list,
 * full-screen ones also sit on a stack, and loads in flight are keyed by name in
 * s_dictShowSyncSignal. Hiding does not stop a load here; it puts the name into s_listHideSync,
 * which makes IsOpening answer false.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "script/LuaManager.h"
#include "tools/ComponentTool.h"
#include "ui/UIBase.h"
#include "ui/UIFloatManager.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UIManager, &UIShare::StaticType(), [](auto&) {})

namespace {

// Lua-scripted windows keep their fonts; their class may be registered later than this code runs.
bool IsScriptedWindow(const UIBase& ui) {
    // A type is named in the registry once its info is first asked for: ask the window's first, so a
    // scripted window is never judged before its own type is known.
    const KestroEngine::TypeInfo* own = ui.typeInfo();
    static const KestroEngine::TypeInfo* scripted = nullptr;
    // Only a successful lookup is cached. While the class is unregistered the pointer stays null,
    // the window counts as not scripted, and the next call looks again.
    if (!scripted) scripted = KestroEngine::TypeRegistry::Find("UIScriptGeneric");
    return scripted && own && own->IsA(*scripted);
}

}  // namespace

UIManager::UIManager() {
    SetFrameHooks(0);
}

void UIManager::Awake() {
    UIShare::Awake();
    KestroEngine::SceneObject* object = sceneObject();
    KestroEngine::DontDestroyOnLoad(object);
    // The latest instance to awake wins. The lookups below overwrite all the statics, even with
    // null when a component is missing.
    s_instance = Ref(this);
    s_eventSystem = Ref(object->GetComponent<KestroEngine::EventSystem>());
    s_standaloneInputModule = Ref(object->GetComponent<KestroEngine::StandaloneInputModule>());
    s_uiCamera = Ref(object->GetComponent<KestroEngine::Camera>());
    s_fightCamera = Ref(FindChildWidget<KestroEngine::Camera>(transform(), "FightCamera", true));
    s_topCameraUI = Ref(FindChildWidget<KestroEngine::Camera>(transform(), "TopCamera", true));
    if (KestroEngine::Camera* camera = uiCamera()) {
        camera->setCullingMask(32);
        camera->setClearFlags(KestroEngine::CameraClearFlags::Depth);
        camera->setOrthographic(true);
        camera->setOrthographicSize(1.7777778f);
        camera->setNearClipPlane(0.0f);
        // Copies the projection from the UI camera, so this has to follow the setters above.
        // Without a UI camera the fight camera keeps its own settings.
        if (KestroEngine::Camera* fight = fightCamera()) {
            fight->setOrthographic(camera->orthographic());
            fight->setOrthographicSize(camera->orthographicSize());
            fight->setNearClipPlane(camera->nearClipPlane());
        }
    }
}

void UIManager::OnDestroy() {
    UIShare::OnDestroy();
    // With two managers A and then B awake, s_instance is B, so destroying A must leave B's
    // cameras and input alone.
    if (s_instance.get() != this) return;
    // The cameras and input pieces lived on this object.
    s_instance = nullptr;
    s_eventSystem = nullptr;
    s_standaloneInputModule = nullptr;
    s_uiCamera = nullptr;
    s_fightCamera = nullptr;
    s_topCameraUI = nullptr;
}

void UIManager::setDefaultFont(Ref<KestroEngine::Font> font) {
    m_defaultFont = std::move(font);
    // The floating layer is made here when it does not exist yet, as on any first use.
    if (UIFloatManager* floating = UIFloatManager::instance()) FixDynamicFont(floating->sceneObject());
    // Walks a copy, so the loop stays valid if the managed list changes meanwhile.
    const WindowList managed = s_listManagedUI;
    for (auto it = managed.rbegin(); it != managed.rend(); ++it)
        if (*it && !IsScriptedWindow(**it)) FixDynamicFont((*it)->sceneObject());
}

// Replaces only a missing font or one named "Arial". A text with any other font keeps it,
// including one given by an earlier default font.
void UIManager::FixDynamicFont(KestroEngine::SceneObject* rootGo) {
    if (!m_defaultFont || !rootGo || rootGo->IsDestroyed()) return;
    for (KestroEngine::Text* text : rootGo->GetComponentsInChildren<KestroEngine::Text>(true))
        if (!text->font() || text->font()->name() == "Arial") text->setFont(m_defaultFont);
}

// The live window and a load of the same name are handled separately, since both can exist at
// once.
void UIManager::Hide(std::string_view uiName) {
    if (UIBase* ui = Find(uiName)) {
        if (ui->isShow()) ui->Hide();
        // Also drops a covered, inactive full-screen window, so hiding the top will not bring it back.
        RemoveFirst(s_stackMonopolizeUI, ui);
    }
    // IsOpening is false once the name is listed, so hiding twice during one load adds a single
    // entry.
    if (IsOpening(uiName)) s_listHideSync.emplace_back(uiName);
}

UIBase* UIManager::Find(std::string_view uiName) {
    return FindInternal(uiName);
}

bool UIManager::IsShow(std::string_view uiName) {
    const UIBase* ui = Find(uiName);
    return ui && ui->isShow();
}

bool UIManager::IsVisable(std::string_view uiName) {
    UIBase* ui = Find(uiName);
    return ui && ui->IsVisable();
}

bool UIManager::IsOpening(std::string_view uiName) {
    if (s_dictShowSyncSignal.find(std::string(uiName)) == s_dictShowSyncSignal.end()) return false;
    return std::find(s_listHideSync.begin(), s_listHideSync.end(), uiName) == s_listHideSync.end();
}

UIBase* UIManager::GetCurrentMonopolize() {
    return currentMonopolizeUI();
}

void UIManager::HideAllMonopolizes() {
    while (UIBase* top = currentMonopolizeUI()) {
        top->Hide();
        // A window that stayed on top (a Hide that left it active, or a window no longer full-screen)
        // would loop for ever; it leaves the stack instead.
        if (!s_stackMonopolizeUI.empty() && s_stackMonopolizeUI.back().get() == top)
            s_stackMonopolizeUI.pop_back();
    }
}

void UIManager::Clear(bool keepMonopolizesList) {
    // Moves on before any window is hidden, so code run by the Hide calls below already sees the
    // new generation.
    ++s_curAsyncHash;
    s_blurEnable = false;
    HideAndDestroyAll(keepMonopolizesList);
    if (KestroEngine::StandaloneInputModule* input = standaloneInputModule()) input->DeactivateModule();
}

// Kept windows stay shown or stacked as they are and remain managed. Those with dontDestroyOnLoad
// are hidden but also remain managed; the others are hidden, unlisted and destroyed.
void UIManager::HideAndDestroyAll(bool keepMonopolizesList) {
    for (size_t i = s_listManagedUI.size(); i-- > 0;) {
        // Hide can shrink the list by more than one entry, so the index may now lie past its end.
        if (i >= s_listManagedUI.size()) continue;
        const Ref<UIBase> ui = s_listManagedUI[i];
        if (!ui || !ui->sceneObject()) continue;
        // A full-screen window on the stack is kept even while inactive, so it can come back
        // later; keepWhenSceneLoad counts only for a shown window.
        const bool kept =
            keepMonopolizesList && ((ui->keepWhenSceneLoad && ui->isShow()) ||
                                    (ui->monopolizeShow && Contains(s_stackMonopolizeUI, ui.get())));
        if (kept) {
            KestroEngine::DontDestroyOnLoad(ui->sceneObject());
            continue;
        }
        if (ui->isShow()) ui->Hide();
        if (ui->dontDestroyOnLoad) continue;
        // Hide may have shifted the entries. With A, B, C and i = 2, if hiding C also removes B, C
        // now sits at 1, so it is searched for instead of erased by index.
        if (i < s_listManagedUI.size() && s_listManagedUI[i] == ui)
            s_listManagedUI.erase(s_listManagedUI.begin() + static_cast<std::ptrdiff_t>(i));
        else
            RemoveFirst(s_listManagedUI, ui.get());
        KestroEngine::Destroy(ui->sceneObject());
    }
    // Marks each load still in flight as hidden, without listing a name twice.
    for (const auto& [name, signal] : s_dictShowSyncSignal)
        if (std::find(s_listHideSync.begin(), s_listHideSync.end(), name) == s_listHideSync.end())
            s_listHideSync.push_back(name);
}

KestroEngine::Component* UIManager::FindChildWidget(KestroEngine::Transform* rootTrans,
                                                    std::string_view widgetPath,
                                                    const KestroEngine::TypeInfo* widgetType, bool showLog) {
    // A null root is treated like a widget not found: null is returned, with a warning if asked
    // for. The template twin static_casts the result, so the component found must be of
    // widgetType.
    if (rootTrans)
        if (KestroEngine::Component* found = ComponentTool::FindFromPath(rootTrans, widgetPath, widgetType))
            return found;
    if (showLog)
        KestroEngine::Log::Warning("FindChildWidget failed: root=[" +
                                   ComponentTool::GetGoPath(rootTrans ? rootTrans->sceneObject() : nullptr) +
                                   "] path=[" + std::string(widgetPath) +
                                   "] type=" + (widgetType ? widgetType->name() : std::string()));
    return nullptr;
}

bool UIManager::IsSpriteExistForEditor(std::string_view, std::string_view) {
    return true;
}

std::string UIManager::GetNameFromType(const KestroEngine::TypeInfo* type) {
    if (type) return type->name();
    LogError("GetNameFromType error: ");
    return {};
}

void UIManager::LogError(std::string_view msg) {
    LuaManager::LogErrorTrace(msg);
}

Ref<KestroEngine::RoutineState> UIManager::StartManagerRoutine(KestroEngine::Routine routine) {
    UIManager* manager = instance();
    // An inactive manager is passed over as well, and the routine then starts on the engine with
    // no owner.
    if (manager && manager->sceneObject() && manager->sceneObject()->activeInHierarchy())
        return manager->StartRoutine(std::move(routine));
    return KestroEngine::Engine::current().routines().Start(nullptr, std::move(routine));
}

// Drops the loads without completing their signals, and leaves the managed list and the
// full-screen stack as they are.
void UIManager::ResetStatics() {
    s_instance = nullptr;
    s_eventSystem = nullptr;
    s_standaloneInputModule = nullptr;
    s_uiCamera = nullptr;
    s_fightCamera = nullptr;
    s_topCameraUI = nullptr;
    m_defaultFont = nullptr;
    s_blurEnable = false;
    s_curAsyncHash = 0;
    s_dictShowSyncSignal.clear();
    s_listHideSync.clear();
}
