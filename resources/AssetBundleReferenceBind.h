#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class AssetBundleLoadOperation;
namespace KestroEngine {
class ResourcePack;
}

// Ties a pack's load operation to the scene objects that use the pack's assets, so the pack's reference
// is given back once all of them are destroyed, at the pack manager's unload step. Main thread.
class AssetBundleReferenceBind {
public:
    struct ReferenceBind {
        KestroEngine::Ref<AssetBundleLoadOperation> op;  // owns one load's references
        std::vector<KestroEngine::Ref<KestroEngine::SceneObject>>
            referenceGos;  // each once; kept only as handles
    };

    // With `op`: a different operation already bound for the name is unloaded first, and `op` is bound.
    // Without a bound operation: null, nothing listed. Otherwise lists `go` (once) and returns the
    // operation's pack (null until it and its dependencies are loaded).
    static KestroEngine::Ref<KestroEngine::ResourcePack> Check(
        const KestroEngine::Ref<KestroEngine::SceneObject>& go, std::string_view assetBundleName,
        const KestroEngine::Ref<AssetBundleLoadOperation>& op);
    // Drops destroyed owners; a record left without owners unloads and forgets its operation.
    static void UnloadUnusedAssets();

    static const ReferenceBind* Find(std::string_view assetBundleName);
    static void Reset();  // tests
};
