/*
 * Puts sprites on images and widgets under parents, taking both from resource packs. Each public
 * call first tries to finish at once through SetSpriteInternal or LoadWidgetInternal without a
 * load operation. If that fails, it starts a routine that loads the pack and calls the same
 * function again with the operation. Internal functions only report true or false, while the
 * routines log failures and decide whether the operation is kept. The returned signal tells
 * callers that the work has ended, not that it succeeded.
 */
#include <exception>

#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleNameCache.h"
#include "resources/AssetBundleReferenceBind.h"
#include "ui/UIManager.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;

namespace {

// An empty error string counts as no error, so callers may dereference downloadingError() once
// this returns true. The operation itself must not be null.
bool Failed(const Ref<AssetBundleLoadOperation>& op) {
    const std::optional<std::string>& error = op->downloadingError();
    return error && !error->empty();
}

// The pack an operation loaded, asked before the operation is bound: a load that cannot deliver must not
// take the place of the operation already bound for the pack.
Ref<KestroEngine::ResourcePack> PackOf(const Ref<AssetBundleLoadOperation>& op) {
    // A missing operation and an already unloaded one both give a null pack, which the loaders
    // below turn into a null asset.
    return op && !op->isUnloaded() ? op->assetBundle() : nullptr;
}

Ref<KestroEngine::Sprite> LoadSprite(const Ref<KestroEngine::ResourcePack>& pack,
                                     std::string_view spriteName) {
    // A null pack gives a null sprite, so callers need one check for both a missing pack and a
    // missing sprite.
    return pack ? pack->LoadAsset<KestroEngine::Sprite>(spriteName) : nullptr;
}

Ref<KestroEngine::Object> LoadWidgetTemplate(const Ref<KestroEngine::ResourcePack>& pack,
                                             std::string_view name) {
    // The result stays a plain Object because the asset may be a TemplateAsset or a SceneObject;
    // BuildWidget tells them apart.
    return pack ? pack->LoadAsset(name, "SceneObject") : nullptr;
}

// The detached tree of a widget asset (a pack template, or a scene object standing for one).
Ref<SceneObject> BuildWidget(const Ref<KestroEngine::Object>& asset) {
    // Building can throw on bad template data. The exception is logged and stopped here, so
    // LoadWidgetInternal sees a null widget instead of an exception passing through the caller or
    // the routine.
    try {
        if (auto templ = KestroEngine::RefCast<KestroEngine::TemplateAsset>(asset))
            return KestroEngine::BuildTemplate(*templ);
        if (auto object = KestroEngine::RefCast<SceneObject>(asset))
            return KestroEngine::CloneDetached(*object);
    } catch (const std::exception& e) {
        UIManager::LogError(std::string("UIManager.LoadWidgetAsync widget template is malformed: ") +
                            e.what());
    }
    // Reached after a caught exception and also for an asset that is neither of the two types; the
    // second case logs nothing here.
    return nullptr;
}

// Scripts name atlases and widgets; the names become pack paths.
bool IsSafeAssetName(std::string_view name) {
    return KestroEngine::PackManifest::IsSafePackName(name);
}

}  // namespace

// Returns false before the image is changed, so a failed first try leaves the old sprite in place
// while the pack loads.
bool UIShare::SetSpriteInternal(KestroEngine::Image* image, std::string_view assetBundleName,
                                std::string_view spriteName, const Ref<AssetBundleLoadOperation>& op,
                                bool nativeSize) {
    if (!image || image->IsDestroyed() || !image->sceneObject()) return false;
    auto* canvas = image->sceneObject()->GetComponentInParent<KestroEngine::Canvas>(true);
    // The pack is bound to the object of the canvas found above the image, so images under one
    // canvas share an owner. Without a canvas, the image's own object is the owner.
    const Ref<SceneObject> owner(canvas ? canvas->sceneObject() : image->sceneObject());
    Ref<KestroEngine::Sprite> sprite;
    if (op) {
        // The sprite is fetched before the operation is bound. If the pack lacks it, the function
        // returns with nothing bound, and the end step of the routine unloads the operation.
        sprite = LoadSprite(PackOf(op), spriteName);
        if (!sprite) return false;
        AssetBundleReferenceBind::Check(owner, assetBundleName, op);
    } else {
        // With no operation to offer, Check is only asked for a pack the owner can already use; a
        // null answer ends in false and leads the caller to start a load.
        sprite = LoadSprite(AssetBundleReferenceBind::Check(owner, assetBundleName, nullptr), spriteName);
        if (!sprite) return false;
    }
    image->setSprite(sprite);
    // Must follow setSprite, since the native size is taken from the sprite now on the image.
    if (nativeSize) image->SetNativeSize();
    return true;
}

// Clones the named widget under the parent and resets its placement. Unlike sprites, the pack is
// bound to the parent's own object, not to a canvas above it.
bool UIShare::LoadWidgetInternal(KestroEngine::Transform* parent, std::string_view assetBundleName,
                                 std::string_view widgetName, const Ref<AssetBundleLoadOperation>& op) {
    if (!parent || parent->IsDestroyed() || !parent->sceneObject()) return false;
    const Ref<SceneObject> owner(parent->sceneObject());
    Ref<KestroEngine::Object> asset;
    if (op) {
        asset = LoadWidgetTemplate(PackOf(op), widgetName);
        if (!asset) return false;
        AssetBundleReferenceBind::Check(owner, assetBundleName, op);
    } else {
        asset =
            LoadWidgetTemplate(AssetBundleReferenceBind::Check(owner, assetBundleName, nullptr), widgetName);
        if (!asset) return false;
    }
    Ref<SceneObject> widget = BuildWidget(asset);
    if (!widget) return false;
    // Every clone starts inactive; activating it is the caller's business.
    widget->SetActive(false);
    // The asset name becomes the object name, set while the clone is still detached, as with the
    // inactive state, so both hold when it enters the scene.
    widget->setName(std::string(widgetName));
    KestroEngine::PlaceInScene(*widget, parent, false);
    KestroEngine::Transform& t = widget->transform();
    // A RectTransform is placed by its anchored position, any other transform by its local
    // position; rotation and scale are reset the same way for both.
    if (auto* rect = dynamic_cast<KestroEngine::RectTransform*>(&t))
        rect->setAnchoredPosition3D(KestroEngine::Vector3::zero());
    else
        t.setLocalPosition(KestroEngine::Vector3::zero());
    t.setLocalRotation(KestroEngine::Quaternion::identity());
    t.setLocalScale(KestroEngine::Vector3::one());
    // Each new widget goes to the front of the sibling order, so of two loaded under one parent
    // the later one has the lower index.
    t.SetAsFirstSibling();
    return true;
}

Ref<WaitForSignal> UIManager::SetSpriteAsync(KestroEngine::Image* image, std::string_view atlasName,
                                             std::string_view spriteName) {
    return SetSpriteAsyncImpl(image, atlasName, spriteName, false);
}

Ref<WaitForSignal> UIManager::SetNativeSpriteAsync(KestroEngine::Image* image, std::string_view atlasName,
                                                   std::string_view spriteName) {
    return SetSpriteAsyncImpl(image, atlasName, spriteName, true);
}

Ref<WaitForSignal> UIManager::SetSpriteAsyncImpl(KestroEngine::Image* image, std::string_view atlasName,
                                                 std::string_view spriteName, bool nativeSize) {
    // Tested before the image, so an empty name is a quiet no-op even with a null image: nothing
    // is logged and the sprite stays.
    if (spriteName.empty()) return WaitForSignal::done();
    if (!image || image->IsDestroyed()) {
        LogError("UIManager.SetSpriteAsync image is null, sprite: " + std::string(spriteName));
        return WaitForSignal::done();
    }
    if (!IsSafeAssetName(atlasName)) {
        LogError("UIManager.SetSpriteAsync invalid atlas name: " + std::string(atlasName));
        return WaitForSignal::done();
    }
    const std::string& assetBundleName = AssetBundleNameCache::GetUiAtlas(atlasName);
    // When the sprite can be set right away, the caller gets a finished signal and no routine is
    // started.
    if (SetSpriteInternal(image, assetBundleName, spriteName, nullptr, nativeSize))
        return WaitForSignal::done();
    auto signal = KestroEngine::MakeRef<WaitForSignal>();
    // The routine gets its own strings and a Ref to the image, because the views and the raw
    // pointer passed in need not outlive this call.
    Ref<KestroEngine::RoutineState> routine = StartManagerRoutine(LoadSpriteRoutine(
        assetBundleName, Ref<KestroEngine::Image>(image), std::string(spriteName), nativeSize, signal));
    // A routine whose pack is already there can end inside StartManagerRoutine; its signal is then
    // done and has no running routine to point to.
    if (!signal->isDone()) signal->setCurrent(routine);
    return signal;
}

// The widget name serves twice: it selects the pack through GetUiPrefab and names the asset inside
// that pack.
Ref<WaitForSignal> UIManager::LoadWidgetAsync(KestroEngine::Transform* parent, std::string_view widgetName) {
    if (!parent || parent->IsDestroyed()) {
        LogError("UIManager.LoadWidgetAsync parent is null, widget: " + std::string(widgetName));
        return WaitForSignal::done();
    }
    if (!IsSafeAssetName(widgetName)) {
        LogError("UIManager.LoadWidgetAsync invalid widget name: " + std::string(widgetName));
        return WaitForSignal::done();
    }
    const std::string& assetBundleName = AssetBundleNameCache::GetUiPrefab(widgetName);
    // False here only means not available yet, so nothing is logged; LoadWidgetRoutine logs if the
    // second try fails as well.
    if (LoadWidgetInternal(parent, assetBundleName, widgetName, nullptr)) return WaitForSignal::done();
    auto signal = KestroEngine::MakeRef<WaitForSignal>();
    Ref<KestroEngine::RoutineState> routine = StartManagerRoutine(LoadWidgetRoutine(
        assetBundleName, Ref<KestroEngine::Transform>(parent), std::string(widgetName), signal));
    if (!signal->isDone()) signal->setCurrent(routine);
    return signal;
}

namespace {

// Marks the signal done however the routine ends, and unloads an operation that was not bound.
struct AssetLoadEnd {
    Ref<WaitForSignal> signal;
    Ref<AssetBundleLoadOperation> op;
    // Starts false so that every early co_return, and a routine destroyed while waiting, unloads
    // the operation. Set it only after the Internal function has returned true.
    bool bound = false;
    AssetLoadEnd(Ref<WaitForSignal> s, Ref<AssetBundleLoadOperation> o)
        : signal(std::move(s)), op(std::move(o)) {}
    // Not copyable, because a second copy would unload the operation and finish the signal too
    // early.
    AssetLoadEnd(const AssetLoadEnd&) = delete;
    AssetLoadEnd& operator=(const AssetLoadEnd&) = delete;
    ~AssetLoadEnd() {
        // Unloading comes before the signal, so whoever is woken by it finds the operation already
        // dealt with.
        if (op && !bound) op->Unload();
        signal->setIsDone(true);
    }
};

}  // namespace

KestroEngine::Routine UIManager::LoadSpriteRoutine(std::string assetBundleName,
                                                   Ref<KestroEngine::Image> image, std::string spriteName,
                                                   bool nativeSize, Ref<WaitForSignal> signal) {
    // Created before the first wait, so the destructor covers each way out from here on.
    AssetLoadEnd end(signal, AssetBundleManager::LoadBundleAsync(assetBundleName));
    const Ref<AssetBundleLoadOperation> op = end.op;
    // A pack that is already there is used in the same step.
    if (!op->isDone()) co_await op;
    if (Failed(op)) {
        LogError("UIManager.SetSpriteAsync load asset bundle failed: " + op->assetBundleName() +
                 " error: " + *op->downloadingError());
        co_return;
    }
    // The image is tested again because the wait may have spanned many frames. An empty reference
    // ends the load without a log line, and the pack is unloaded.
    if (!image) co_return;
    if (!SetSpriteInternal(image.get(), assetBundleName, spriteName, op, nativeSize)) {
        LogError("UIManager.SetSpriteAsync load asset bundle sprite failed: " + op->assetBundleName() +
                 " sprite: " + spriteName);
        co_return;
    }
    // From here the binding made by SetSpriteInternal keeps the operation, and the destructor only
    // finishes the signal.
    end.bound = true;
}

KestroEngine::Routine UIManager::LoadWidgetRoutine(std::string assetBundleName,
                                                   Ref<KestroEngine::Transform> parent,
                                                   std::string widgetName, Ref<WaitForSignal> signal) {
    AssetLoadEnd end(signal, AssetBundleManager::LoadBundleAsync(assetBundleName));
    const Ref<AssetBundleLoadOperation> op = end.op;
    // Always at least one step, also when the pack is already there.
    co_await KestroEngine::NextFrame{};
    co_await op;
    if (Failed(op)) {
        LogError("UIManager.LoadWidgetAsync load asset failed: " + op->assetBundleName() +
                 " error: " + *op->downloadingError());
        co_return;
    }
    // As with sprites, a parent that is gone after the wait is no error: the routine leaves
    // quietly and the operation is unloaded.
    if (!parent) co_return;
    if (!LoadWidgetInternal(parent.get(), assetBundleName, widgetName, op)) {
        LogError("UIManager.LoadWidgetAsync load asset bundle widget failed: " + op->assetBundleName() +
                 " widget: " + widgetName);
        co_return;
    }
    // Skipping this line would unload the pack of a widget that was just placed.
    end.bound = true;
}
