#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace KestroEngine {

// Base of the assets that resource packs hand out (text, templates, audio clips, materials, sprites,
// manifests). The object name is the asset's short name; `assetKey` is its full name inside the pack.
class Asset : public Object {
public:
    const std::string& assetKey() const noexcept { return m_assetKey; }
    void setAssetKey(std::string key) { m_assetKey = std::move(key); }

    // Marks the asset destroyed and frees its contents, as the engine's DestroyImmediate does; a pack
    // unloaded together with its objects does this, and handles to the asset then test false.
    void DestroyAsset();

    std::string_view typeName() const noexcept override { return "Asset"; }

protected:
    void OnDestroyed() override { ReleaseContents(); }
    // Drops what the asset holds; called once, on destruction.
    virtual void ReleaseContents() {}

private:
    std::string m_assetKey;
};

}  // namespace KestroEngine
