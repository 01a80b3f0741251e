#pragma once

#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

class ResourcePack;

// An asynchronous pack open. Runs on the loader pool and completes on the main thread; `pack` is null
// when it failed, with `error` naming the pack.
class ResourcePackLoadOperation : public AsyncOperation {
public:
    explicit ResourcePackLoadOperation(std::string packName);
    ~ResourcePackLoadOperation() override;

    const std::string& packName() const noexcept { return m_packName; }
    const Ref<ResourcePack>& pack() const noexcept { return m_pack; }

    std::string_view typeName() const noexcept override { return "ResourcePackLoadOperation"; }

private:
    friend class ResourcePack;
    void Report(float progress) {
        if (!isDone()) SetProgress(progress);
    }
    void Finish(Ref<ResourcePack> pack, std::string error);

    std::string m_packName;
    Ref<ResourcePack> m_pack;
};

// An asynchronous asset load from a pack. `asset` is null for a missing asset, a type mismatch, bad data
// or a pack unloaded before the load finished; `error` then says which.
class AssetLoadOperation : public AsyncOperation {
public:
    explicit AssetLoadOperation(std::string assetName) : m_assetName(std::move(assetName)) {}

    const std::string& assetName() const noexcept { return m_assetName; }
    const Ref<Object>& asset() const noexcept { return m_asset; }

    std::string_view typeName() const noexcept override { return "AssetLoadOperation"; }

private:
    friend class ResourcePack;
    void Finish(Ref<Object> asset, std::string error) {
        m_asset = std::move(asset);
        Complete(std::move(error));
    }

    std::string m_assetName;
    Ref<Object> m_asset;
};

}  // namespace KestroEngine
