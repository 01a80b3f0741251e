#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ResourcePackOperations.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class AssetBundleLoadCombineOperation;

// One combination of model parts under its combine key: the part requests, the combined template once
// built, and the copies made from it. The static table owns the caches; a cache holds its pack
// reference through its operation and gives it back with Unload.
class CombineLoadCache {
public:
    using Request = KestroEngine::Ref<KestroEngine::AssetLoadOperation>;

    static constexpr std::string_view kCombinedMeshName = "dynamic_combine";

    // The cache stored under the key, or null.
    static std::shared_ptr<CombineLoadCache> Find(std::string_view combineKey);
    // A new empty cache stored under the key (replacing none: callers look first).
    static std::shared_ptr<CombineLoadCache> Create(const std::string& combineKey);
    // 0 or less: unloads every combination; else only those CheckObsolete finds idle.
    static void Clear(int obsoleteTime);
    static size_t count();
    // Tests: unloads everything (when an engine runs) and forgets it.
    static void Reset();

    // True when no copy (nor re-skinned object still showing the combined mesh) is alive and the last
    // use lies more than `obsoleteTime` real seconds back. Forgets destroyed copies on the way.
    bool CheckObsolete(int obsoleteTime);
    // Destroys the template and its combined mesh, gives back the pack reference, forgets the copies.
    void Unload();

    KestroEngine::Ref<AssetBundleLoadCombineOperation> abOp;
    Request rootRequest;
    std::optional<std::vector<Request>> modelRequests;
    std::vector<Request> matRequests;  // parallel to modelRequests; null where a part has no material
    std::vector<std::string> modelNames;
    std::vector<std::optional<std::string>> matNames;
    KestroEngine::Ref<KestroEngine::SceneObject> prefab;
    KestroEngine::Ref<KestroEngine::Transform> rootBone;
    float lastRefTime = 0.0f;
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> instances;
    // Objects re-skinned in place; they show the combined mesh without being copies.
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> reskinned;
};
