#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "resources/AssetBundleManager.h"

namespace KestroEngine {
class ResourcePack;
}

// The handle of one load of a resource pack. The pack manager polls it through Update each frame; the
// caller waits until isDone (a routine can await it), reads downloadingError (none on success) and the
// result, and calls Unload once when done with the pack's assets, which gives back the references the
// load took. Also an enumerator: MoveNext advances while the operation is not done.
class AssetBundleLoadOperation : public KestroEngine::Object {
public:
    explicit AssetBundleLoadOperation(std::string assetBundleName);

    virtual KestroEngine::Ref<KestroEngine::Object> Current() const { return {}; }
    virtual bool MoveNext() { return !isDone(); }
    virtual void Reset() {}
    // 0..1.
    virtual float process() const { return m_wwwProcess; }
    // Unloaded, or an error is known (logged on every read), or the pack and its dependencies are loaded.
    virtual bool isDone() const;
    // The manager's poll: true to be polled again.
    virtual bool Update();
    // True for the call that gave the references back; false for every later call.
    virtual bool Unload();

    const std::string& assetBundleName() const noexcept { return m_assetBundleName; }
    // As last seen by a refresh; none while there is none.
    const std::optional<std::string>& downloadingError() const noexcept { return m_downloadingError; }
    // The loaded pack once it and its dependencies are there; null before and after a failure.
    KestroEngine::Ref<KestroEngine::ResourcePack> assetBundle() const;
    bool isUnloaded() const noexcept { return m_isUnloaded; }
    // What this operation holds, for tests and tools.
    const PackReferences& references() const noexcept { return m_references; }

    std::string_view typeName() const noexcept override { return "AssetBundleLoadOperation"; }

protected:
    // Asks the manager for the pack under the tracked name, updating the error and progress fields.
    LoadedAssetBundle* Refresh() const;
    // An error of the operation itself (no such model, no manifest in the pack) that no refresh clears.
    void SetOwnError(std::string error);

    std::string m_assetBundleName;
    mutable std::optional<std::string> m_downloadingError;
    bool m_isUnloaded = false;
    mutable float m_wwwProcess = 0.0f;

private:
    friend class AssetBundleManager;

    std::string m_trackedName;  // the name after variant remapping
    PackReferences m_references;
    std::optional<std::string> m_ownError;
};
