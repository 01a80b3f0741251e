/*
 * Resolves effect names to packs, loads their templates and puts copies into the scene. Names come
 * from AddSearchBundle, which has to run before an effect can be cached or built. CacheAsync fills
 * a per-name table of signals, and BuildEffect takes the template from there or loads it on the
 * spot. The window, mask and bone variants all end in Spawn and then adjust its result. An
 * effect's end is a delay on its SM_destroyThis, set by Spawn and changed by Pool.
 */
#include "scene/EffectManager.h"

#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/assets/BuiltinResources.h"
#include "engine/assets/ResourcePackOperations.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "scene/EffectHierarchy.h"
#include "scene/SM_destroyThis.h"
#include "script/WaitForSignal.h"
#include "tools/ComponentTool.h"

using namespace KestroEngine;

// Only hideEffects is described to the type system; the pack table, the load table and the mask
// assets are runtime state that starts empty.
KESTRO_DEFINE_TYPE(EffectManager, &ScriptComponent::StaticType(),
                   [](auto& t) { t.Field("hideEffects", &EffectManager::hideEffects); })

namespace {

// Joins into a new string because string_view has no operator+ with another view, and views need
// not end in a null character.
std::string Text(std::string_view a, std::string_view b) {
    std::string text(a);
    text += b;
    return text;
}

// The live renderers of an effect, inactive objects left out.
std::vector<Renderer*> RenderersOf(const Transform& effect) {
    return ActiveComponentsUnder<Renderer>(*effect.sceneObject());
}

}  // namespace

// The folder part is cut first, so dots in folder names do not count, and only the last extension
// goes: "a.b/fx_hit.v2.prefab" becomes "fx_hit.v2.prefab" and then "fx_hit.v2". A name without
// slash or dot comes back unchanged.
std::string EffectManager::EffectNameOf(std::string_view assetName) {
    const size_t slash = assetName.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? assetName : assetName.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    if (dot != std::string_view::npos) file = file.substr(0, dot);
    return std::string(file);
}

// Each entry holds its own reference to the pack, and no method here removes entries: Clear
// empties loads, not registrations. Two assets that differ only in folder or extension, such as
// "a/fx.prefab" and "b/fx.mat", both reduce to "fx" and collide, even within one pack.
void EffectManager::AddSearchBundle(const Ref<ResourcePack>& bundle) {
    if (!bundle) throw std::invalid_argument("EffectManager.AddSearchBundle: no pack");
    for (const std::string& asset : bundle->GetAllAssetNames()) {
        std::string name = EffectNameOf(asset);
        // A failed emplace leaves the existing entry alone, so the first registration wins. The
        // name is copied in, not moved, because the error text still needs it.
        if (!m_searchBundles.emplace(name, bundle).second)
            throw std::runtime_error("EffectManager.AddSearchBundle: effect already registered: " + name);
    }
}

bool EffectManager::IsExisted(std::string_view effect) const {
    return m_searchBundles.contains(effect);
}

Ref<ResourcePack> EffectManager::FindSearchBundle(std::string_view effect) const {
    auto found = m_searchBundles.find(effect);
    return found == m_searchBundles.end() ? Ref<ResourcePack>() : found->second;
}

// A signal found here may still be loading or may have failed, so callers check isDone and Current
// before using it as a template.
Ref<WaitForSignal> EffectManager::FindCache(std::string_view effect) const {
    auto found = m_effectCaches.find(effect);
    return found == m_effectCaches.end() ? Ref<WaitForSignal>() : found->second;
}

void EffectManager::Clear() {
    for (auto it = m_effectCaches.begin(); it != m_effectCaches.end();) {
        // While loading, Current holds the routine, so only a finished load's asset counts.
        const bool loaded = it->second->isDone() && it->second->Current();
        // erase returns the next valid iterator; advancing an erased one would be undefined.
        // Callers that still hold the signal keep it alive through their own reference.
        it = loaded ? m_effectCaches.erase(it) : std::next(it);
    }
}

// The checks run from cheapest to dearest: no name, a load already started, then the pack lookup.
// An unknown name is not stored, so it warns on each call and can succeed once its pack has been
// registered.
Ref<WaitForSignal> EffectManager::CacheAsync(std::string_view effect) {
    if (effect.empty()) return WaitForSignal::done();
    if (auto cached = FindCache(effect)) return cached;
    const Ref<ResourcePack> bundle = FindSearchBundle(effect);
    if (!bundle) {
        Log::Warning(Text("CacheAsync failed: ", effect));
        return WaitForSignal::done();
    }
    auto request = bundle->LoadAssetAsync(std::string(effect), "SceneObject");
    auto signal = MakeRef<WaitForSignal>();
    // Stored before the routine starts, so a request for the same name made from then on finds
    // this signal instead of starting a second load.
    m_effectCaches.emplace(std::string(effect), signal);
    Ref<RoutineState> routine = StartRoutine(CacheAsyncCoroutine(request, signal));
    // If the routine has already finished inside StartRoutine, Current holds the loaded asset, and
    // writing the routine over it would lose the template.
    if (!signal->isDone()) signal->setCurrent(routine);
    return signal;
}

// Both Refs are taken by value so that the coroutine frame owns them; references could dangle once
// CacheAsync has returned.
Routine EffectManager::CacheAsyncCoroutine(Ref<AssetLoadOperation> request, Ref<WaitForSignal> signal) {
    co_await request;
    // The finished signal keeps the template referenced, so later spawns find it in memory.
    signal->setCurrent(request->asset());
    if (!request->asset()) signal->setError(request->error());
    // Set last: whoever sees isDone may read Current and the error at once, so both must already
    // be in place.
    signal->setIsDone(true);
}

// Takes the template from a finished preload if there is one. A load that is still running or gave
// no asset falls through to a direct LoadAsset. The asset may be a TemplateAsset, which is built,
// or a SceneObject, which is cloned; anything else leaves the tree null and ends in the warning.
// An exception while building is logged and treated the same way, so it does not reach the caller
// of Spawn.
Ref<SceneObject> EffectManager::BuildEffect(std::string_view effect) {
    const Ref<ResourcePack> bundle = FindSearchBundle(effect);
    if (!bundle) {
        Log::Warning(Text("Spawn effect failed: ", effect));
        return nullptr;
    }
    Ref<Object> asset;
    if (auto cached = FindCache(effect); cached && cached->isDone()) asset = cached->Current();
    if (!asset) asset = bundle->LoadAsset(effect, "SceneObject");
    Ref<SceneObject> tree;
    try {
        if (auto templ = RefCast<TemplateAsset>(asset))
            tree = BuildTemplate(*templ);
        else if (auto object = RefCast<SceneObject>(asset))
            tree = CloneDetached(*object);
    } catch (const std::exception& e) {
        Log::Error(Text("Spawn effect template is malformed: ", e.what()));
        tree = nullptr;
    }
    if (!tree) {
        Log::Warning(Text("Spawn effect unknow error: ", effect));
        return nullptr;
    }
    tree->setName(std::string(effect));
    return tree;
}

// Gives a non-owning pointer, valid only while the effect lives. Null comes back for an empty name
// or when creation hooks have destroyed the effect; a failed build gives the placeholder instead.
// A lifeTime of zero or less schedules nothing here, so the effect stays until Pool, its own
// scripts or its parent end it.
Transform* EffectManager::Spawn(std::string_view effect, const Vector3& pos, const Quaternion& dir,
                                Transform* parent, float lifeTime) {
    if (effect.empty()) return nullptr;
    // A parent already gone cannot take children: the effect goes to the top level.
    if (parent && (parent->IsDestroyed() || !parent->sceneObject())) parent = nullptr;
    // With hideEffects set, BuildEffect is skipped entirely, so nothing is loaded and no warning
    // is logged.
    Ref<SceneObject> object = hideEffects ? nullptr : BuildEffect(effect);
    Transform* trans = nullptr;
    if (object) {
        // Posed before it is placed, so its creation hooks see where it is.
        trans = &object->transform();
        trans->setLocalPosition(pos);
        trans->setLocalRotation(dir);
        trans->setLocalScale(Vector3::one());
        PlaceInScene(*object, parent, false);
    } else {
        object = SceneObject::Create(std::string(effect));
        trans = &object->transform();
        // The placeholder is parented first and posed afterwards, so the local values written
        // below hold whatever SetParent did to them. It replaces the caller's lifeTime with its
        // own, even when that was zero, so empty objects do not pile up.
        trans->SetParent(parent, true);
        trans->setLocalPosition(pos);
        trans->setLocalRotation(dir);
        trans->setLocalScale(Vector3::one());
        lifeTime = kPlaceholderLifeTime;
    }
    if (!object->activeSelf()) object->SetActive(true);
    // Creation hooks may already have removed the effect.
    if (object->IsDestroyed()) return nullptr;
    if (lifeTime > 0.0f) {
        // A template may bring its own SM_destroyThis; its delay is overwritten, so that one
        // component decides the end.
        auto* destroyer = object->GetComponent<SM_destroyThis>();
        if (!destroyer) destroyer = object->AddComponent<SM_destroyThis>();
        destroyer->delayTime = lifeTime;
    }
    return trans;
}

void EffectManager::Pool(Transform* trans, float delay) {
    if (!trans || trans->IsDestroyed() || !trans->sceneObject() || trans->sceneObject()->IsDestroyed())
        return;
    // No delay: a delay no elapsed time can be below, so the next frame's step destroys it.
    const float effective =
        delay > std::numeric_limits<float>::denorm_min() ? delay : -std::numeric_limits<float>::max();
    // An existing destroyer counts from its own start, so the delay is added to the time already
    // elapsed: 3 seconds elapsed and a delay of 2 give delayTime 5. A new one starts at zero and
    // takes the delay as it is. Pooling again replaces the earlier schedule.
    SceneObject& object = *trans->sceneObject();
    if (auto* destroyer = object.GetComponent<SM_destroyThis>())
        destroyer->delayTime = destroyer->timeElapse() + effective;
    else
        object.AddComponent<SM_destroyThis>()->delayTime = effective;
}

Transform* EffectManager::SpawnToUI(std::string_view effect, const Vector3& pos, Transform* parent,
                                    float lifeTime) {
    Transform* result = Spawn(effect, pos, Quaternion::identity(), parent, lifeTime);
    if (!result || !parent) return result;
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
    // Climbs from parent until the first object with a Canvas or a Camera. The canvas is tested
    // first, so it wins when one object has both.
    for (Transform* level = parent; level && !canvas && !camera; level = level->parent()) {
        canvas = level->sceneObject()->GetComponent<Canvas>();
        if (!canvas) camera = level->sceneObject()->GetComponent<Camera>();
    }
    if (canvas) {
        const int layer = canvas->sceneObject()->layer();
        for (Renderer* renderer : RenderersOf(*result)) {
            renderer->sceneObject()->setLayer(layer);
            renderer->setSortingLayerID(canvas->sortingLayerID());
            // One above the canvas: with a canvas order of 10, the effect's renderers all get 11,
            // whatever order they had among themselves.
            renderer->setSortingOrder(canvas->sortingOrder() + 1);
        }
    } else if (camera) {
        const int layer = camera->sceneObject()->layer();
        for (Renderer* renderer : RenderersOf(*result)) renderer->sceneObject()->setLayer(layer);
    }
    return result;
}

// Each asset is kept once found, and one that is still null is looked up again on the next call.
void EffectManager::LoadMaskAssets() {
    if (!m_matImageMask) {
        std::string error;
        m_matImageMask = BuiltinResources::LoadMaterial(kImageMaskMaterial, &error);
        if (!m_matImageMask) Log::Warning("SpawnToMaskUI: " + error);
    }
    if (!m_shaderParticleMask) m_shaderParticleMask = Shader::Find(kParticleMaskShader);
}

Transform* EffectManager::SpawnToMaskUI(std::string_view effect, const Vector3& pos, Transform* parent,
                                        float lifeTime) {
    Transform* result = SpawnToUI(effect, pos, parent, lifeTime);
    if (!result || !parent) return result;
    // The mask is searched from parent, not from the effect, so a mask inside the effect itself is
    // not picked up.
    Mask* mask = parent->sceneObject()->GetComponentInParent<Mask>(true);
    if (!mask) return result;
    LoadMaskAssets();
    if (m_matImageMask)
        if (auto* image = mask->sceneObject()->GetComponent<Image>();
            image && image->material() != m_matImageMask)
            image->setMaterial(m_matImageMask);
    if (m_shaderParticleMask)
        for (Renderer* renderer : RenderersOf(*result))
            if (renderer->sharedMaterial()) renderer->material()->setShader(m_shaderParticleMask);
    return result;
}

Transform* EffectManager::SpawnToBone(std::string_view effect, Transform* objTrans, std::string_view boneName,
                                      float lifeTime) {
    // An empty bone name means objTrans itself and is silent; a name that is not found falls back
    // to objTrans with a warning, so the effect still appears.
    Transform* at = objTrans;
    if (!boneName.empty()) {
        if (auto* bone = ComponentTool::FindFromName<Transform>(objTrans, boneName))
            at = bone;
        else
            Log::Warning(
                Text(Text(Text("Effect spawn to bone failed, effect: ", effect), ", bone: "), boneName));
    }
    return Spawn(effect, Vector3::zero(), Quaternion::identity(), at, lifeTime);
}
