#include <algorithm>
#include <exception>

#include "engine/assets/BuiltinResources.h"
#include "engine/assets/PackManifest.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "resources/AssetBundleLoadAssetOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleNameCache.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/WindowTypes.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;

namespace {

// Names from scripts become pack names and resource paths.
bool IsSafeWindowName(std::string_view name) {
    return KestroEngine::PackManifest::IsSafePackName(name);
}

// A template's copy, named before it is placed and activated, so the window's creation hook sees its name.
Ref<SceneObject> PlaceNamedCopy(const Ref<SceneObject>& detached, const std::string& name) {
    detached->setName(name);
    KestroEngine::PlaceInScene(*detached, nullptr, false);
    if (!detached->activeSelf()) detached->SetActive(true);
    return detached;
}

}  // namespace

// The last step of a window load, however the routine ends (finished, stopped with its owner, or torn
// down with the engine): an operation not bound to a window is unloaded, the name leaves both
// collections and the signal is done.
struct WindowLoadEnd {
    std::string uiName;
    Ref<WaitForSignal> signal;
    Ref<AssetBundleLoadAssetOperation> op;

    WindowLoadEnd(std::string name, Ref<WaitForSignal> s) : uiName(std::move(name)), signal(std::move(s)) {}
    WindowLoadEnd(const WindowLoadEnd&) = delete;
    WindowLoadEnd& operator=(const WindowLoadEnd&) = delete;
    ~WindowLoadEnd() {
        if (op) op->Unload();
        auto& dict = UIManager::s_dictShowSyncSignal;
        if (auto it = dict.find(uiName); it != dict.end() && it->second == signal) dict.erase(it);
        std::erase(UIManager::s_listHideSync, uiName);
        if (signal) signal->setIsDone(true);
    }
};

Ref<WaitForSignal> UIManager::ShowAsync(std::string_view uiNameView) {
    if (!IsSafeWindowName(uiNameView)) {
        LogError("UIManager.ShowAsync invalid window name: " + std::string(uiNameView));
        return WaitForSignal::done();
    }
    const std::string uiName(uiNameView);
    // A new request cancels the hide of a load in flight.
    std::erase(s_listHideSync, uiName);
    if (auto it = s_dictShowSyncSignal.find(uiName); it != s_dictShowSyncSignal.end()) return it->second;
    if (ShowInternal(uiName, nullptr)) return WaitForSignal::done();
    if (ShowBuiltin(uiName)) return WaitForSignal::done();

    auto signal = KestroEngine::MakeRef<WaitForSignal>();
    s_dictShowSyncSignal.emplace(uiName, signal);
    Ref<KestroEngine::RoutineState> routine = StartManagerRoutine(LoadWindowRoutine(uiName, signal));
    if (!signal->isDone()) signal->setCurrent(routine);
    return signal;
}

bool UIManager::ShowBuiltin(const std::string& uiName) {
    // Built-in templates name the window types; they must be known before one is read.
    static const bool registered = (RegisterWindowTypes(), true);
    (void)registered;
    Ref<SceneObject> original;
    try {
        original = KestroEngine::BuiltinResources::LoadTemplate(uiName);
    } catch (const std::exception& e) {
        // The reason on its own line, so the error line stays the one scripts and tools look for.
        KestroEngine::Log::Warning("UIManager.ShowAsync: built-in template " + uiName +
                                   " does not read: " + e.what());
        LogError("UIManager.ShowAsync resource internal prefab is wrong: " + uiName);
        return true;
    }
    if (!original) return false;
    Ref<SceneObject> clone = PlaceNamedCopy(KestroEngine::CloneDetached(*original), uiName);
    FixDynamicFont(clone.get());
    if (!ShowInternal(uiName, nullptr))
        LogError("UIManager.ShowAsync resource internal prefab is wrong: " + uiName);
    return true;
}

KestroEngine::Routine UIManager::LoadWindowRoutine(std::string uiName, Ref<WaitForSignal> signal) {
    WindowLoadEnd end(uiName, signal);
    const std::string assetBundleName = AssetBundleNameCache::GetUiPrefab(uiName);
    const uint64_t generation = s_curAsyncHash;
    end.op = AssetBundleManager::LoadAssetAsync(assetBundleName, uiName, "SceneObject");
    // The load is waited on as a nested step: the earliest resumption is the next frame.
    co_await KestroEngine::NextFrame{};
    co_await end.op;

    const Ref<AssetBundleLoadAssetOperation> op = end.op;
    const std::optional<std::string>& error = op->downloadingError();
    if (error && !error->empty()) {
        LogError("UIManager.ShowAsync load asset bundle failed: " + op->assetBundleName() +
                 " error: " + *error);
        co_return;
    }
    // Cleared or hidden meanwhile: the end step unloads the pack, nothing is logged.
    if (generation != s_curAsyncHash) co_return;
    if (std::find(s_listHideSync.begin(), s_listHideSync.end(), uiName) != s_listHideSync.end()) co_return;

    Ref<SceneObject> detached;
    try {
        const Ref<KestroEngine::Object> asset = op->GetAsset();
        if (auto templ = KestroEngine::RefCast<KestroEngine::TemplateAsset>(asset))
            detached = KestroEngine::BuildTemplate(*templ);
        else if (auto object = KestroEngine::RefCast<SceneObject>(asset))
            detached = KestroEngine::CloneDetached(*object);
    } catch (const std::exception& e) {
        LogError("UIManager.ShowAsync load asset bundle prefab failed: " + op->assetBundleName() + " (" +
                 e.what() + ")");
        co_return;
    }
    if (!detached) {
        LogError("UIManager.ShowAsync load asset bundle prefab failed: " + op->assetBundleName());
        co_return;
    }
    PlaceNamedCopy(detached, uiName);
    if (ShowInternal(uiName, op)) {
        end.op = nullptr;  // bound to the window: the pack stays loaded while it lives
    } else {
        LogError("UIManager.ShowAsync asset bundle prefab is wrong: " + op->assetBundleName());
    }
}
