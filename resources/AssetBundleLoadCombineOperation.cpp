/*
 * Builds one skinned object out of several models of a pack. Update splits the combine key and
 * puts a request per part into the shared cache, process and isDone read them from there, and
 * Instantiate turns the finished requests into a hidden template, which it then copies or uses to
 * re-skin an old object. The cache is held weakly, so it is locked before use and may be gone. Its
 * modelRequests, modelNames, matNames and matRequests are parallel lists: one index means the same
 * part in all four.
 */
#include "resources/AssetBundleLoadCombineOperation.h"

#include <exception>

#include "engine/assets/Material.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/StringHolder.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/scene/SkinnedMeshRenderer.h"

using KestroEngine::Ref;
using KestroEngine::SceneObject;
using KestroEngine::SkinnedMeshRenderer;

namespace {

constexpr std::string_view kModelType = "SceneObject";
constexpr std::string_view kMaterialType = "Material";
constexpr std::string_view kRootName = "#root";
constexpr std::string_view kBoneNamesSuffix = "_bonenames";

// Keeps empty pieces and returns at least one element, so that pieces[0] exists for any input:
// "cloak@" split at '@' gives "cloak" and "", and an empty text gives one empty string.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        out.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

void Warn(const std::string& text) {
    KestroEngine::Log::Warning(text);
}

// Null counts as done: a part without a material leaves a null slot, which must not hold up
// isDone.
bool RequestDone(const CombineLoadCache::Request& request) {
    return !request || request->isDone();
}

}  // namespace

// Gathers the sub-meshes, materials and bones of the accepted parts, in part order, until
// BuildTemplate hands them to the renderer.
struct AssetBundleLoadCombineOperation::Scratch {
    std::vector<KestroEngine::CombineInstance> combineInstances;
    std::vector<Ref<KestroEngine::Material>> mats;
    BoneList bones;
};

// Find must read combineKey before it is moved from. Members are initialized in declaration order,
// so m_cache has to stay declared ahead of m_combineKey.
AssetBundleLoadCombineOperation::AssetBundleLoadCombineOperation(std::string assetBundleName,
                                                                 std::string combineKey)
    : AssetBundleLoadOperation(std::move(assetBundleName)),
      m_cache(CombineLoadCache::Find(combineKey)),
      m_combineKey(std::move(combineKey)) {}

bool AssetBundleLoadCombineOperation::Update() {
    const auto cache = m_cache.lock();
    // A set rootRequest marks the cache as filled; going on would append all parts a second time.
    if (!cache || cache->rootRequest) return false;
    LoadedAssetBundle* loaded = Refresh();
    if (!loaded) return true;
    KestroEngine::ResourcePack& pack = *loaded->assetBundle;
    if (!pack.Contains(kRootName)) {
        // This ends the operation, as isDone reports true on an error although rootRequest stays
        // null. It must precede the warning, which dereferences m_downloadingError.
        SetOwnError("not contain model root");
        Warn("AssetBundle " + m_assetBundleName + " " + *m_downloadingError);
        return false;
    }
    cache->rootRequest = pack.LoadAssetAsync(std::string(kRootName), std::string(kModelType));
    // The key "body@mat_a;hair;cloak@" gives three parts: body with mat_a, then hair and cloak
    // without a material.
    for (const std::string& part : Split(m_combineKey, ';')) {
        const std::vector<std::string> pieces = Split(part, '@');
        const std::string& modelName = pieces[0];
        // A part skipped here is added to none of the four lists, which keeps their indexes in
        // step.
        if (!pack.Contains(modelName)) {
            Warn("AssetBundle " + m_assetBundleName + " not contain model " + modelName);
            continue;
        }
        if (!cache->modelRequests) cache->modelRequests.emplace();
        cache->modelRequests->push_back(pack.LoadAssetAsync(modelName, std::string(kModelType)));
        cache->modelNames.push_back(modelName);
        // Each accepted model gets its empty material slots at once, whether or not a material
        // follows.
        cache->matNames.emplace_back();
        cache->matRequests.emplace_back();
        // Anything after a second '@' is not part of the material name.
        if (pieces.size() < 2 || pieces[1].empty()) continue;
        const std::string& matName = pieces[1];
        if (pack.Contains(matName)) {
            cache->matNames.back() = matName;
            cache->matRequests.back() = pack.LoadAssetAsync(matName, std::string(kMaterialType));
        } else {
            Warn("AssetBundle " + m_assetBundleName + " not contain mat " + matName);
        }
    }
    return false;
}

float AssetBundleLoadCombineOperation::process() const {
    float value = m_wwwProcess * 0.5f;
    const auto cache = m_cache.lock();
    if (!cache || !cache->rootRequest) return value;
    // Without any part the root alone fills the second half of the range.
    if (!cache->modelRequests || cache->modelRequests->empty())
        return value + cache->rootRequest->progress() * 0.5f;
    value += cache->rootRequest->progress() * 0.1f;
    // Models and materials use the same share: with two models it is 0.1, so two models and two
    // materials add 0.2 each to the 0.5 of the pack and the 0.1 of the root. A part without a
    // material adds nothing for it, so the sum can end below 1; isDone is the test for completion.
    const float share = 0.2f / static_cast<float>(cache->modelRequests->size());
    for (const auto& request : *cache->modelRequests) value += request->progress() * share;
    for (const auto& request : cache->matRequests)
        if (request) value += request->progress() * share;
    return value;
}

bool AssetBundleLoadCombineOperation::isDone() const {
    if (m_isUnloaded) return true;
    if (m_downloadingError) {
        KestroEngine::Log::Error(*m_downloadingError + ": " + m_assetBundleName);
        return true;
    }
    const auto cache = m_cache.lock();
    // The part lists mean nothing before the root request exists, because Update creates that one
    // first.
    if (!cache || !cache->rootRequest || !cache->rootRequest->isDone()) return false;
    if (cache->modelRequests)
        for (const auto& request : *cache->modelRequests)
            if (!RequestDone(request)) return false;
    for (const auto& request : cache->matRequests)
        if (!RequestDone(request)) return false;
    return true;
}

// The first successful call builds the template and later calls reuse it through the cache. An old
// object is re-skinned only if its skeleton matches; otherwise the call falls through to a new
// copy.
Ref<SceneObject> AssetBundleLoadCombineOperation::Instantiate(const Ref<SceneObject>& old) {
    if (!isDone()) {
        Warn("AssetBundle " + m_assetBundleName + " model " + m_combineKey + " is not load done");
        return nullptr;
    }
    const auto cache = m_cache.lock();
    if (!cache || (!cache->prefab && !BuildTemplate(*cache))) return nullptr;
    cache->lastRefTime = KestroEngine::Time::realtimeSinceStartup();
    auto* templateRenderer = cache->prefab->GetComponent<SkinnedMeshRenderer>();

    if (old) {
        const BoneList lefts = BoneTool::GetAllBones(BoneTool::GetRootBone(&old->transform()));
        const BoneList rights = BoneTool::GetAllBones(cache->rootBone.get());
        auto* renderer = old->GetComponent<SkinnedMeshRenderer>();
        if (renderer && BoneTool::IsSameBoneStruct(lefts, rights)) {
            // The template's bones belong to its own skeleton and have to be matched to those of
            // the old object. This works on a local list, and the renderer is changed only after
            // the match succeeds.
            BoneList bones = templateRenderer->bones();
            if (BoneTool::MatchBones(lefts, bones)) {
                renderer->setSharedMesh(templateRenderer->sharedMesh());
                renderer->setSharedMaterials(templateRenderer->sharedMaterials());
                renderer->setBones(std::move(bones));
                // Erasing first keeps the object in the list once, however often it is re-skinned.
                std::erase(cache->reskinned, old);
                cache->reskinned.push_back(old);
                return old;
            }
            // An unmatched bone would leave the object half re-skinned: a copy is safer.
        }
    }
    Ref<SceneObject> copy = KestroEngine::Instantiate(*cache->prefab);
    // The template is kept inactive, and a copy may take that state over.
    if (!copy->activeSelf()) copy->SetActive(true);
    cache->instances.push_back(copy);
    return copy;
}

// Instantiates the root skeleton and merges the parts onto it. Only a missing or failing root
// returns false; a rejected part is left out, and the template is still made from the rest.
bool AssetBundleLoadCombineOperation::BuildTemplate(CombineLoadCache& cache) {
    // isDone is also true after an error or an unload, so there may be no root request here.
    const auto root = cache.rootRequest
                          ? KestroEngine::RefCast<KestroEngine::TemplateAsset>(cache.rootRequest->asset())
                          : nullptr;
    Ref<SceneObject> prefab;
    if (root) {
        // An exception becomes a warning and leaves prefab null, which then takes the same exit as
        // a missing root.
        try {
            prefab = KestroEngine::InstantiateTemplate(*root);
        } catch (const std::exception& e) {
            Warn("AssetBundle " + m_assetBundleName + " model root: " + e.what());
        }
    }
    if (!prefab) {
        Warn("AssetBundle " + m_assetBundleName + " not contain model root");
        return false;
    }
    // The template stays hidden and outlives scene changes, since later calls copy it.
    prefab->SetActive(false);
    prefab->setName(m_combineKey);
    KestroEngine::DontDestroyOnLoad(prefab.get());
    cache.prefab = prefab;
    cache.rootBone = Ref<KestroEngine::Transform>(BoneTool::GetRootBone(&prefab->transform()));

    Scratch scratch;
    // One list of the root's bones serves all parts, which look up their own bones in it by name.
    const BoneList allBones = BoneTool::GetAllBones(cache.rootBone.get());
    const size_t parts = cache.modelRequests ? cache.modelRequests->size() : 0;
    for (size_t part = 0; part < parts; ++part) CollectSkinnedMeshInfo(cache, part, allBones, scratch);

    auto* renderer = prefab->GetOrAddComponent<SkinnedMeshRenderer>();
    // A lone sub-mesh needs no merging, so the part's mesh is used directly. Any other number,
    // zero included, gets a new mesh.
    if (scratch.combineInstances.size() == 1) {
        renderer->setSharedMesh(scratch.combineInstances.front().mesh);
    } else {
        auto mesh = KestroEngine::MakeRef<KestroEngine::Mesh>();
        mesh->setName(std::string(CombineLoadCache::kCombinedMeshName));
        // Passing false keeps the sub-meshes apart, so that they can have different materials.
        mesh->CombineMeshes(scratch.combineInstances, false);
        renderer->setSharedMesh(std::move(mesh));
    }
    renderer->setSharedMaterials(std::move(scratch.mats));
    renderer->setBones(std::move(scratch.bones));
    renderer->setRootBone(cache.rootBone);
    return true;
}

// Adds one part to scratch or leaves scratch untouched: every check that can reject the part comes
// before the first push.
void AssetBundleLoadCombineOperation::CollectSkinnedMeshInfo(CombineLoadCache& cache, size_t part,
                                                             const BoneList& allTrans,
                                                             Scratch& scratch) const {
    const CombineLoadCache::Request& modelReq = (*cache.modelRequests)[part];
    const std::string& partModel = cache.modelNames[part];
    const CombineLoadCache::Request& matReq = cache.matRequests[part];
    const std::string partMat = cache.matNames[part].value_or(std::string());

    const auto model =
        modelReq ? KestroEngine::RefCast<KestroEngine::TemplateAsset>(modelReq->asset()) : nullptr;
    if (!model) {
        Warn("AssetBundle " + m_assetBundleName + " not contain model " + partModel);
        return;
    }
    // The bone list is loaded on the spot rather than through a request, so isDone does not wait
    // for it. For the part "hair" the asset is "hair_bonenames".
    const Ref<KestroEngine::ResourcePack> pack = assetBundle();
    const std::string boneNamesName = partModel + std::string(kBoneNamesSuffix);
    const auto boneNames = pack ? pack->LoadAsset<KestroEngine::StringHolder>(boneNamesName) : nullptr;
    if (!boneNames) {
        Warn("AssetBundle " + PackOwnName() + " not contain bonenames " + boneNamesName);
        return;
    }
    // The part's own tree is only read for its renderer, then dropped.
    Ref<SceneObject> tree;
    try {
        tree = KestroEngine::BuildTemplate(*model);
    } catch (const std::exception& e) {
        Warn("AssetBundle " + m_assetBundleName + " model " + partModel + ": " + e.what());
        return;
    }
    // Destroys the tree on every way out, early returns included, unless the engine is already
    // gone. It refers to the local variable, so it must be declared after tree.
    struct DropTree {
        Ref<SceneObject>& tree;
        ~DropTree() {
            if (tree && KestroEngine::Engine::currentOrNull()) KestroEngine::DestroyImmediate(tree.get());
        }
    } dropTree{tree};
    const auto* renderer = tree ? tree->GetComponent<KestroEngine::Renderer>() : nullptr;
    // The cast gives null both for no renderer and for one of another kind, so a single test
    // covers the two.
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
    if (!skinned) {
        Warn("AssetBundle " + PackOwnName() + " not contain SkinnedMeshRenderer in model " + partModel);
        return;
    }
    const Ref<KestroEngine::Mesh> mesh = skinned->sharedMesh();
    if (!mesh) {
        Warn("AssetBundle " + PackOwnName() + " not contain Mesh in SkinnedMeshRenderer " + partModel);
        return;
    }
    // Bones first: a part whose bones the skeleton lacks is left out whole, so that the combined mesh's
    // bind poses and the bone list stay in step.
    std::optional<BoneList> bones = BoneTool::MatchBonesByName(allTrans, boneNames->content());
    if (!bones) {
        Warn("AssetBundle " + m_assetBundleName + " model " + partModel +
             " skipped: its bones are not in the root");
        return;
    }
    for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh)
        scratch.combineInstances.push_back({mesh, subMesh});
    Ref<KestroEngine::Material> material = skinned->sharedMaterial();
    // The requested material replaces the model's own, which stays in use when the request brought
    // no asset.
    if (matReq) {
        if (!matReq->asset())
            Warn("AssetBundle " + m_assetBundleName + " not contain mat " + partMat);
        else
            material = KestroEngine::RefCast<KestroEngine::Material>(matReq->asset());
    }
    scratch.mats.push_back(std::move(material));
    // Bones are appended without merging duplicates: parts with 20 and 30 bones give 50 entries
    // even if they share some.
    scratch.bones.insert(scratch.bones.end(), bones->begin(), bones->end());
}

// Names the pack in warnings, falling back to the requested name when the pack is gone or has no
// name.
std::string AssetBundleLoadCombineOperation::PackOwnName() const {
    const Ref<KestroEngine::ResourcePack> pack = assetBundle();
    return pack && !pack->name().empty() ? pack->name() : m_assetBundleName;
}
