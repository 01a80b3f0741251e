/*
 * Keeps the lists of windows and a stack of full-screen ones, and decides which windows are
 * covered. Showing a full-screen window puts it on top of the stack and deactivates the one below;
 * hiding it brings that one back. Both end in RefreshMonopolizeInternal, which covers ordinary
 * managed windows without deactivating them: their canvas moves behind the camera's far plane and
 * their raycaster is switched off. IsVisableInternal reads the same plane distance, so the
 * covering and the visibility test must change together.
 */
#include "ui/UIShare.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Camera.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleNameCache.h"
#include "resources/AssetBundleReferenceBind.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UIShare, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

UIShare::WindowList UIShare::s_listManagedUI;
UIShare::WindowList UIShare::s_listAloneUI;
// The back is the top. A full-screen window appears here at most once, as NotifyShowInternal
// removes it before pushing it.
UIShare::WindowList UIShare::s_stackMonopolizeUI;

namespace {

int SortingOrder(const UIBase& ui) {
    return ui.cacheCanvas() ? ui.cacheCanvas()->sortingOrder() : 0;
}

// Sets a full-screen window's active flag without its own hooks touching the stack.
void SetActiveQuietly(UIBase& ui, bool active) {
    // With the flag down, NotifyShowInternal and NotifyHideInternal return at once, so the stack
    // keeps its order during SetActive. The flag must be restored afterwards, or the window would
    // stop counting as full-screen.
    const bool monopolize = ui.monopolizeShow;
    ui.monopolizeShow = false;
    if (KestroEngine::SceneObject* object = ui.sceneObject()) object->SetActive(active);
    ui.monopolizeShow = monopolize;
}

}  // namespace

bool UIShare::RemoveFirst(WindowList& list, const UIBase* ui) {
    const auto it =
        std::find_if(list.begin(), list.end(), [ui](const Ref<UIBase>& e) { return e.get() == ui; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool UIShare::Contains(const WindowList& list, const UIBase* ui) {
    return std::any_of(list.begin(), list.end(), [ui](const Ref<UIBase>& e) { return e.get() == ui; });
}

// Also cleans up: entries whose window or object is gone are popped until a live one is on top, so
// even a lookup can shorten the stack.
UIBase* UIShare::currentMonopolizeUI() {
    while (!s_stackMonopolizeUI.empty()) {
        const Ref<UIBase>& top = s_stackMonopolizeUI.back();
        if (top && top->sceneObject()) return top.get();
        s_stackMonopolizeUI.pop_back();
    }
    return nullptr;
}

// Managed windows are searched before the alone ones, each list from the back, so of two windows
// with the same name in one list the later entry wins.
UIBase* UIShare::FindInternal(std::string_view uiName) {
    for (const WindowList* list : {&s_listManagedUI, &s_listAloneUI})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (*it && (*it)->sceneObject() && (*it)->sceneObject()->name() == uiName) return it->get();
    return nullptr;
}

bool UIShare::ShowInternal(std::string_view uiName, const Ref<AssetBundleLoadOperation>& op) {
    UIBase* ui = FindInternal(uiName);
    if (!ui) return false;
    AssetBundleReferenceBind::Check(Ref<KestroEngine::SceneObject>(ui->sceneObject()),
                                    AssetBundleNameCache::GetUiPrefab(uiName), op);
    ui->Show();
    return true;
}

void UIShare::NotifyShowInternal(UIBase& ui) {
    if (!ui.monopolizeShow) return;
    // A window shown again moves to the top instead of being listed twice. The previous top has to
    // be read between this removal and the push, or it would be the window itself.
    RemoveFirst(s_stackMonopolizeUI, &ui);
    UIBase* prev = currentMonopolizeUI();
    s_stackMonopolizeUI.push_back(Ref<UIBase>(&ui));
    // The window below stays in the stack, inactive, until the new top goes.
    if (prev) SetActiveQuietly(*prev, false);
    if (ui.monopolizeShareGroup > 0) {
        ui.setHideOtherShareMonopolizes(false);
        // Hides the other windows of the same group, wherever they are in the stack. With groups
        // 2, 1 and a new 2 on top, the lowest is removed and hidden and the stack becomes 1, 2.
        // Hide may run code that shortens the stack, which is why the index is checked again on
        // each pass.
        for (size_t i = s_stackMonopolizeUI.size(); i-- > 0;) {
            if (i >= s_stackMonopolizeUI.size()) continue;
            // A copy, because the erase below would leave a reference into the list dangling while
            // the window is still needed for Hide.
            const Ref<UIBase> entry = s_stackMonopolizeUI[i];
            if (entry.get() == &ui) continue;
            // A window destroyed while it waited below is only dropped.
            if (!entry || !entry->sceneObject()) {
                s_stackMonopolizeUI.erase(s_stackMonopolizeUI.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (entry->monopolizeShareGroup != ui.monopolizeShareGroup) continue;
            // Erased before Hide, so code run by Hide no longer finds this window in the stack.
            s_stackMonopolizeUI.erase(s_stackMonopolizeUI.begin() + static_cast<std::ptrdiff_t>(i));
            ui.setHideOtherShareMonopolizes(true);
            entry->Hide();
        }
    }
    RefreshMonopolizeInternal();
}

void UIShare::NotifyHideInternal(UIBase& ui) {
    if (!ui.monopolizeShow) return;
    RemoveFirst(s_stackMonopolizeUI, &ui);
    // Wakes the window that now has the top; if the hidden one was lower down, the top is simply
    // set active again.
    if (UIBase* top = currentMonopolizeUI()) SetActiveQuietly(*top, true);
    RefreshMonopolizeInternal();
}

void UIShare::RefreshMonopolizeInternal() {
    if (!UIManager::uiCamera()) return;
    UIBase* top = currentMonopolizeUI();
    // Covering may run window code; walk a copy.
    const WindowList managed = s_listManagedUI;
    // With no full-screen window left, every managed window is uncovered.
    if (!top) {
        for (auto it = managed.rbegin(); it != managed.rend(); ++it)
            if (*it) EnablePanelDistance(**it);
        return;
    }
    EnablePanelDistance(*top);
    const int topOrder = SortingOrder(*top);
    for (auto it = managed.rbegin(); it != managed.rend(); ++it) {
        UIBase* ui = it->get();
        if (!*it || ui == top) continue;
        // A window that ignores full-screen ones is spared only at or above the top's order: with
        // the top at 10, it stays at 10 and is covered at 9.
        if (ui->ignoreMonopolize && SortingOrder(*ui) >= topOrder) continue;
        if (ui->isShow()) DisablePanelDistance(*ui);
    }
}

void UIShare::EnablePanelDistance(UIBase& ui) {
    const KestroEngine::Camera* camera = UIManager::uiCamera();
    if (!camera) return;
    const float far = camera->farClipPlane();
    // Only a canvas at or beyond the far plane is moved, so one already in view keeps its own
    // distance. With a far plane of 100, a covered canvas at 150 comes back at 50, not at the
    // distance it had before covering.
    if (KestroEngine::Canvas* canvas = ui.cacheCanvas(); canvas && canvas->planeDistance() >= far)
        canvas->setPlaneDistance(far * 0.5f);
    if (KestroEngine::GraphicRaycaster* raycaster = ui.cacheGraphicRaycaster();
        raycaster && !raycaster->enabled())
        raycaster->setEnabled(true);
}

void UIShare::DisablePanelDistance(UIBase& ui) {
    const KestroEngine::Camera* camera = UIManager::uiCamera();
    if (!camera) return;
    const float far = camera->farClipPlane();
    // One and a half times the far distance puts the canvas out of the camera's range, and a
    // canvas already beyond the plane is left alone. The raycaster goes off too, so the unseen
    // window takes no pointer input.
    if (KestroEngine::Canvas* canvas = ui.cacheCanvas(); canvas && canvas->planeDistance() <= far)
        canvas->setPlaneDistance(far * 1.5f);
    if (KestroEngine::GraphicRaycaster* raycaster = ui.cacheGraphicRaycaster();
        raycaster && raycaster->enabled())
        raycaster->setEnabled(false);
}

// Settles a single window by sorting order alone; an order equal to the top's leaves it uncovered.
// Full-screen windows are skipped, as the stack governs them through their active flag.
void UIShare::RefreshPanelDistance(UIBase& ui) {
    if (ui.monopolizeShow || !UIManager::uiCamera()) return;
    UIBase* top = currentMonopolizeUI();
    if (top && SortingOrder(ui) < SortingOrder(*top))
        DisablePanelDistance(ui);
    else
        EnablePanelDistance(ui);
}

bool UIShare::IsVisableInternal(const UIBase& ui) {
    const KestroEngine::SceneObject* object = ui.sceneObject();
    if (!object || !object->activeInHierarchy()) return false;
    // Without a UI camera nothing is covered.
    const KestroEngine::Camera* camera = UIManager::uiCamera();
    if (!camera) return true;
    const KestroEngine::Canvas* canvas = ui.cacheCanvas();
    // A distance equal to the far plane still counts as visible, and so does a window without a
    // canvas.
    return !canvas || canvas->planeDistance() <= camera->farClipPlane();
}

void UIShare::ResetStatics() {
    s_listManagedUI.clear();
    s_listAloneUI.clear();
    s_stackMonopolizeUI.clear();
}
